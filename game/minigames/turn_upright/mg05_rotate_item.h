#pragma once
// One round part of a picture that lies turned away from upright. The player grabs it and
// circles the pointer around it: the part follows the pointer's angle about its centre with
// a smoothing lag (`fric`, per second). Let go within kUprightDegrees of upright, it turns
// the rest of the way on its own, counts as complete and the controller tests for the win.
//
// Upright is the rotation 0 about z; the start rotation is the level's. In the level scene
// the part carries a BoxCollider2D (sized by ResizeCol to its child "Image"), this
// component, and a child "Image" with the SpriteRenderer of its picture.

#include <string>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace piecewise {

class Minigame05;

class MG05_RotateItem : public engine::Component {
 public:
  // A part let go closer to upright than this (strictly) turns upright on its own.
  static constexpr float kUprightDegrees = 30.0f;
  static constexpr float kUprightSeconds = 0.5f;
  static constexpr const char* kImageChild = "Image";
  // A held part lifts a little off the board and settles back when let go.
  static constexpr float kLiftScale = 1.06f;
  static constexpr float kLiftSeconds = 0.12f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("Minigame05", &Self::Minigame05)
        .Add("isComplete", &Self::isComplete)
        .Add("screenPos", &Self::screenPos)
        .Add("angleOffset", &Self::angleOffset)
        .Add("fric", &Self::fric);
  }

  // Finds the level's controller.
  void Awake() override;
  // Takes the main camera, and reports authored data that spoils the part.
  void Start() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // Marks the part complete and turns it upright the short way; when it is there the
  // controller tests for the win and CORRECT plays. Any turn still under way stops first.
  // Answers the turn.
  engine::Tween RotationToRightPos();

  // Level building: a BoxCollider2D (added if missing) of the size of the child image's
  // sprite rectangle. False, with a message, when the part has no image with a sprite.
  bool ResizeCol();

  // The turn of one drag frame: the normalised linear blend of the rotations `from` and
  // `to` (degrees about z) by `t` (capped to 0..1), the short way round.
  static float BlendRotation(float from, float to, float t);
  // The part's rotation read as a signed angle in [-180, 180).
  float UprightOffset() const;
  // The turn upright last started (inactive once it is there or stopped).
  engine::Tween uprightTurn() const { return uprightTurn_; }

  engine::Ref<piecewise::Minigame05> Minigame05;
  bool isComplete = false;
  engine::Ref<engine::Camera> myCam;
  engine::Vec3 screenPos{};
  float angleOffset = 0;
  float fric = 10;

 private:
  std::string Where() const;
  float PointerAngle() const;
  void Settled();

  bool held_ = false;  // the press under way belongs to this part
  engine::Tween uprightTurn_;
};

}  // namespace piecewise
