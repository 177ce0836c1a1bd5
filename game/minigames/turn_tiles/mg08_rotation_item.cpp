/*
 * Runs one tile of the turning grid through a small state machine of resting, turning and turning
 * with taps queued. A tap enters at OnPointerDown, which starts a tween or adds to the queue; the
 * tween's completion calls TurnEnded, which either starts the next queued turn or settles the tile
 * and asks the controller for a win check. A hint enters at RotationToRight and ends in HintEnded
 * instead, bypassing the queue. Both paths share isDone, turning_ and InitRotation, and isDone
 * stays false from the start of a turn until the tile has come to rest.
 */
#include "game/minigames/turn_tiles/mg08_rotation_item.h"

#include <cmath>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/turn_tiles/minigame08.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG08RotationItem)

namespace {

void Play(SoundName sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayAudioClip(sound);
}

// Compares along the circle, so a tile reading 359.8 is 0.2 degrees from 0 and passes a tolerance
// of 0.5.
bool Near(float degrees, float target, float tolerance) {
  return std::fabs(engine::DeltaAngle(degrees, target)) <= tolerance;
}

}  // namespace

void MG08RotationItem::Awake() {
  // Written as a negated range so that a NaN duration is replaced too, along with zero, negative
  // values and 60 or more.
  if (!(rotationDuration > 0 && rotationDuration < 60)) {
    engine::Log::Warning(Where() + ": rotationDuration " + std::to_string(rotationDuration) +
                         " is not a turn's length in seconds; the tile turns in " +
                         std::to_string(kDefaultRotationSeconds));
    rotationDuration = kDefaultRotationSeconds;
  }
  InitRotation = 90.0f * static_cast<float>(engine::Random::Range(1, 4));
  gameObject().SetRotation(InitRotation);
  minigame08 = engine::World::Current().FindObjectOfType<piecewise::Minigame08>();
}

std::string MG08RotationItem::Where() const {
  return "MG08RotationItem on " + engine::World::PathOf(gameObject());
}

Minigame08* MG08RotationItem::Controller() const {
  return minigame08.get();
}

bool MG08RotationItem::LooksUpright() const {
  const float angle = gameObject().rotation();
  if (Near(angle, 0, kUprightTolerance)) return true;
  return isHalfTurnDone && Near(angle, 180, kUprightTolerance);
}

void MG08RotationItem::OnPointerDown() {
  Minigame08* controller = Controller();
  // A tile that a hint is turning upright is the hint's until it gets there.
  if (controller && controller->IsHintMoving(gameObject())) return;
  if (controller) controller->PlayerTapped();
  if (turning_) {
    // With three turns waiting, a further tap is dropped.
    if (queued_ < kMostQueuedTurns) ++queued_;
    return;
  }
  StartQuarterTurn();
}

void MG08RotationItem::StartQuarterTurn() {
  engine::GameObject& tile = gameObject();
  Minigame::StartMove(tile);
  // Keep the target within one turn of upright so that it never drifts with many taps.
  InitRotation = engine::NormalizeAngle360(InitRotation + 90.0f);
  // Cleared before the tween starts, so a win check set off by another tile in the meantime does
  // not count this one by its old resting place.
  isDone = false;
  turning_ = true;
  DrawnAboveNeighbours(true);
  // From wherever the tile rests, the turn is a quarter counter-clockwise.
  const float to = tile.rotation() + engine::DeltaAngle(tile.rotation(), InitRotation);
  // The target is given relative to the current angle: a tile resting at 270 has InitRotation
  // wrapped to 0, the difference is +90, and the tween is sent to 360 and not back down to 0. The
  // callback holds a ref and tests it, because the tile may be gone when the turn completes.
  engine::Tween::RotateZ(tile, to, rotationDuration).OnComplete([self = ref<MG08RotationItem>()] {
    if (MG08RotationItem* t = self.get()) t->TurnEnded();
  });
}

void MG08RotationItem::TurnEnded() {
  turning_ = false;
  // A queued turn starts before any test for upright, so a tile that only passes through upright
  // neither chimes nor counts as done, and it stays drawn above its neighbours until the last turn
  // ends.
  if (queued_ > 0) {
    --queued_;
    StartQuarterTurn();
    return;
  }
  DrawnAboveNeighbours(false);
  if (LooksUpright()) {
    isDone = true;
    Play(SoundName::CORRECT);
  }
  CheckWin();
}

void MG08RotationItem::RotationToRight() {
  engine::GameObject& tile = gameObject();
  Minigame::StartMove(tile);
  // HintEnded does not look at the queue, so taps left in it would surface as extra turns after
  // the player's next tap.
  queued_ = 0;
  isDone = false;
  turning_ = true;
  DrawnAboveNeighbours(true);
  const float from = tile.rotation();
  // The short way may be clockwise, unlike a tap: from 90 the difference is -90 and the tile goes
  // to 0, while from 270 it is +90 and the tile goes to 360.
  const float to = from + engine::DeltaAngle(from, 0);
  // The next tap turns on from upright.
  InitRotation = 0;
  engine::Tween turn = engine::Tween::RotateZ(tile, to, rotationDuration)
                           .OnComplete([self = ref<MG08RotationItem>()] {
                             if (MG08RotationItem* t = self.get()) t->HintEnded();
                           });
  // OnPointerDown asks the controller, through IsHintMoving, whether to refuse a tap, so the
  // hint's turn has to be made known to it here.
  if (Minigame08* controller = Controller()) controller->HintMove(tile, turn);
}

// Needs no LooksUpright test, since the hint's target is upright itself.
void MG08RotationItem::HintEnded() {
  turning_ = false;
  DrawnAboveNeighbours(false);
  isDone = true;
  Play(SoundName::CORRECT);
  CheckWin();
}

void MG08RotationItem::DrawnAboveNeighbours(bool above) {
  if (engine::SpriteRenderer* renderer = spriteRenderer.get())
    renderer->sortingOrder = above ? kTurningSortingOrder : 0;
}

// Refs that are already set are kept; empty ones are looked up on the tile's own object. The
// collider comes last because ResetCollider reads the size just given to the renderer.
void MG08RotationItem::Setup(float size, const engine::Sprite& sprite) {
  if (!spriteRenderer)
    spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
  if (!boxCollider)
    boxCollider =
        engine::Ref<engine::BoxCollider2D>(gameObject().GetComponent<engine::BoxCollider2D>());
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) {
    engine::Log::Error(Where() + ": no sprite renderer to draw the tile's picture");
    return;
  }
  renderer->sprite = sprite;
  renderer->drawMode = engine::SpriteDrawMode::Simple;
  renderer->size = {size, size};
  ResetCollider();
}

void MG08RotationItem::ResetCollider() {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  engine::BoxCollider2D* collider = boxCollider.get();
  if (!renderer || !collider) {
    engine::Log::Error(Where() +
                       ": needs its sprite renderer and box collider to size the collider");
    return;
  }
  // A negative drawn size still gives a collider with positive sides.
  collider->size = {std::fabs(renderer->size.x), std::fabs(renderer->size.y)};
}

void MG08RotationItem::CheckWin() {
  if (Minigame08* controller = Controller()) controller->CheckWin();
}

}  // namespace piecewise
