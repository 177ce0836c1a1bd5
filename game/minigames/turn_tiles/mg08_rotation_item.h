#pragma once
// One tile of the turning-tiles grid: a square piece of the picture (sprite renderer and box
// collider on the same object). A tap turns it a quarter turn counter-clockwise; a tile that
// comes to rest upright is done and chimes. A tile is turned by one turn at a time: a tap
// while it turns queues one more quarter turn (at most kMostQueuedTurns waiting), which
// starts when the current one ends, so the tile always stops on a quarter and every tap
// counts. Done means resting upright (or, for a tile that looks the same half turned,
// resting upside down too); turning a done tile away makes it not done. A tile whose picture
// looks the same at every quarter turn is always done (isAlwayDone), set by the level tool.

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class Minigame08;

class MG08RotationItem : public engine::Component {
 public:
  static constexpr float kDefaultRotationSeconds = 0.5f;
  static constexpr int kMostQueuedTurns = 3;
  // How far from a quarter a resting tile may read and still count as on it (degrees).
  static constexpr float kUprightTolerance = 0.5f;
  // A turning tile's corners sweep over its neighbours: it is drawn above them until it rests.
  static constexpr int kTurningSortingOrder = 1;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("rotationDuration", &Self::rotationDuration)
        .Add("spriteRenderer", &Self::spriteRenderer)
        .Add("boxCollider", &Self::boxCollider)
        .Add("isAlwayDone", &Self::isAlwayDone)
        .Add("isHalfTurnDone", &Self::isHalfTurnDone)
        .Add("InitRotation", &Self::InitRotation)
        .Add("isDone", &Self::isDone);
  }

  // Takes a random quarter turn away from upright (90, 180 or 270 degrees) and finds the
  // controller.
  void Awake() override;

  void OnPointerDown() override;

  // The hint: turns the tile upright the shortest way; it takes no taps until it is there.
  void RotationToRight();

  // Level building: draws `sprite` at size x size world units; the collider takes that size.
  void Setup(float size, const engine::Sprite& sprite);
  // Level building: the collider takes the drawn size.
  void ResetCollider();
  // Forwards to the controller's win check.
  void CheckWin();

  bool IsDone() const { return isDone; }
  // Done, or done in any orientation.
  bool CountsDone() const { return isDone || isAlwayDone; }
  bool IsTurning() const { return turning_; }
  int QueuedTurns() const { return queued_; }
  // Whether the tile's orientation now reads as upright (for this tile's looks).
  bool LooksUpright() const;
  // Drops any quarter turns still waiting (the level is over).
  void ForgetQueuedTurns() { queued_ = 0; }

  float rotationDuration = kDefaultRotationSeconds;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  bool isAlwayDone = false;
  // Half turned, the tile looks as it does upright: resting upside down counts as upright.
  bool isHalfTurnDone = false;
  // The angle the tile is turning to (or rests at), degrees about z.
  float InitRotation = 0;

 private:
  void StartQuarterTurn();
  void TurnEnded();
  void HintEnded();
  void DrawnAboveNeighbours(bool above);
  Minigame08* Controller() const;
  std::string Where() const;

  bool isDone = false;
  bool turning_ = false;
  int queued_ = 0;
  engine::Ref<piecewise::Minigame08> minigame08;
};

}  // namespace piecewise
