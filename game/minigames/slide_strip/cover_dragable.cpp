/*
 * Slides a tiled strip behind a frame and decides when it rests in its right place. Awake lays the
 * strip out and derives the tile width, tile count and range that the other methods rely on; a bad
 * setup marks the cover broken and done. A press stores an anchor, a drag step works out the
 * strip's x from it and wraps, and the release measures the nearest tile and glides the rest of
 * the way. A hint uses the same measurement but sets the done flag only on arrival. Both glides
 * end by asking the controller for the win check.
 */
#include "game/minigames/slide_strip/cover_dragable.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/input/input.h"
#include "engine/input/pointer_in_world.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/rect_mask.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/slide_strip/minigame03.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(CoverDragable)

namespace {

void Play(SoundName sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayAudioClip(sound);
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

std::string CoverDragable::Where() const {
  return "CoverDragable on " + engine::World::PathOf(gameObject());
}

float CoverDragable::FrameX() const {
  return gameObject().position().x;
}

void CoverDragable::Awake() {
  box_ = gameObject().GetComponent<engine::BoxCollider2D>();
  engine::SpriteRenderer* strip = cover.get();
  auto fail = [&](const std::string& why) {
    engine::Log::Warning(Where() + ": " + why +
                         "; the cover takes no touch and counts as in place");
    // Both flags are needed: broken_ keeps Wrap and the hint glide away from a cover that may have
    // no strip, and _isDone lets the win check pass.
    broken_ = true;
    _isDone = true;
  };
  if (!strip) return fail("cover is not a sprite renderer");
  if (!strip->sprite) return fail("the strip \"" + strip->gameObject().name() + "\" has no sprite");
  if (strip->drawMode != engine::SpriteDrawMode::Tiled)
    engine::Log::Warning(Where() + ": the strip \"" + strip->gameObject().name() +
                         "\" is not drawn tiled; it is drawn tiled from now on");
  strip->drawMode = engine::SpriteDrawMode::Tiled;
  if (!box_) return fail("the frame has no BoxCollider2D");
  const float scale = strip->gameObject().lossyScale().x;
  if (!(scale > 0) || !std::isfinite(scale))
    return fail("the strip's x scale is " + Number(scale) + ", not above 0");
  // The strip as authored is one tile (its drawn size, or the sprite's own).
  const engine::Vec2 one = strip->DrawSize();
  // The negated comparison also rejects NaN, which a test written as one.x <= 0 would let through.
  // The window and distCheck tests below use the same form.
  if (!(one.x > 0) || !(one.y > 0)) return fail("the strip has no size");
  localTile_ = one.x;
  coverNormalSize = localTile_ * scale;
  const float authoredX = strip->gameObject().position().x;
  const float window = box_->size.x * gameObject().lossyScale().x;
  if (!(window > 0)) return fail("the frame's box is " + Number(window) + " wide");
  if (!(distCheck > 0))
    return fail("distCheck is " + Number(distCheck) + "; no position would ever be right");
  if (distCheck >= coverNormalSize / 2)
    engine::Log::Warning(Where() + ": distCheck " + Number(distCheck) +
                         " reaches half a tile (" + Number(coverNormalSize / 2) +
                         "); every release snaps");
  // Enough whole tiles to cover the window wherever the strip rests in its range.
  count = static_cast<int>(std::ceil(window / coverNormalSize - 1e-4f)) + kSpareTiles;
  // For example, a window 5 wide over tiles 2 wide needs ceil(2.5) = 3 tiles plus 3 spare: count
  // is 6 and the strip 12 wide. The 1e-4 taken off before rounding up keeps float error from
  // adding a tile when the window is a whole number of tiles. The size is in the strip's own
  // units, hence localTile_ and not coverNormalSize.
  strip->size = {localTile_ * static_cast<float>(count), one.y};
  // The authored tile stays where it was: with an even count the strip's middle is a
  // border between two tiles, half a tile right of the authored tile's centre.
  {
    engine::GameObject& o = strip->gameObject();
    const engine::Vec3 at = o.position();
    // With 6 tiles 2 wide, the third tile's centre lies 1 left of the strip's middle, so moving
    // the middle 1 right puts that centre on authoredX.
    const float x = authoredX + (count % 2 == 0 ? coverNormalSize / 2 : 0);
    o.SetPosition({x, at.y, at.z});
  }
  // Must follow the resize, because StripWidth reads the strip's present bounds. In the same
  // example the room is (12 - 5) / 2 = 3.5 a side, and a tile of margin leaves 1.5 either way. The
  // spare tiles make this range about a tile wide or more, which Wrap needs to land inside it with
  // whole-tile steps.
  const float room = (StripWidth() - window) / 2;
  // A tile of margin is kept on each side, so a glide after a release never shows an edge.
  minPosX = FrameX() - room + coverNormalSize;
  maxPosX = FrameX() + room - coverNormalSize;
  // Wrap comes first, as the authored start may lie outside the range and the marker must take the
  // final left edge.
  Wrap();
  PlaceMarker();
}

void CoverDragable::SaveRightPosition() {
  if (const engine::SpriteRenderer* strip = cover.get())
    rightPosition = strip->gameObject().position().xy();
  else
    engine::Log::Error(Where() + ": cover is not a sprite renderer; the right position is kept");
}

void CoverDragable::FitFrame() {
  const engine::SpriteRenderer* strip = cover.get();
  if (!strip) {
    engine::Log::Error(Where() + ": cover is not a sprite renderer; the frame keeps its size");
    return;
  }
  const engine::Vec2 one = strip->DrawSize();
  const engine::Vec3 s = gameObject().lossyScale();
  const engine::Vec3 t = strip->gameObject().lossyScale();
  // The strip's scale turns its size into world units, and dividing by the frame's scale turns
  // that into the frame's own units, in which box and mask are set. The frame's scale must not be
  // 0 on either axis.
  const engine::Vec2 window{one.x * t.x / s.x, one.y * t.y / s.y};
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->size = window;
  if (auto* mask = gameObject().GetComponent<engine::RectMask>())
    mask->rect = {-window.x / 2, -window.y / 2, window.x, window.y};
}

void CoverDragable::Start() {
  if (!minigame03) minigame03 = engine::World::Current().FindObjectOfType<piecewise::Minigame03>();
  if (!minigame03)
    engine::Log::Warning(Where() + ": no Minigame03 in the level; the cover never wins it");
}

bool CoverDragable::Takes() const {
  // This test must stay ahead of the next one, which dereferences cover: on a broken cover it may
  // be empty.
  if (_isDone || broken_ || hintTaken_) return false;
  if (const Minigame03* controller = minigame03.get(); controller && controller->IsHintMoving(cover->gameObject()))
    return false;
  return true;
}

void CoverDragable::OnPointerDown() {
  if (!Takes()) return;
  std::optional<engine::Vec2> pointer = MousePos();
  if (!pointer) return;
  held_ = true;
  Minigame::StartMove(cover->gameObject());
  mouseDownPos = *pointer;
  offset = *pointer - cover->gameObject().position().xy();
  Play(SoundName::PAPERTOUCH);
  if (Minigame03* controller = minigame03.get()) controller->PlayerMoved();
}

void CoverDragable::OnPointerDrag() {
  if (!held_ || !Takes()) return;
  std::optional<engine::Vec2> pointer = MousePos();
  if (!pointer) return;
  engine::GameObject& strip = cover->gameObject();
  // Worked out from the press and not from the last step, so small errors do not add up. Pressed
  // at 3 with the strip at 1, offset.x is 2; a finger at 9 gives 3 + 6 / 6 - 2 = 2, one unit of
  // strip for six of finger.
  const float x = mouseDownPos.x + (pointer->x - mouseDownPos.x) / kDragDivisor - offset.x;
  const engine::Vec3 at = strip.position();
  strip.SetPosition({x, at.y, at.z});
  Wrap();
  PlaceMarker();
  Play(SoundName::PAPERMOVEMENT);
}

void CoverDragable::OnPointerUp() {
  if (!held_) return;
  // Cleared before the next check, so the press ends even when the strip no longer takes input.
  held_ = false;
  if (!Takes()) return;
  if (IsRightPosition()) {
    // Set before the glide: from here Takes refuses a new press and hints pass the cover over,
    // while its own call for the win check waits for Arrived.
    _isDone = true;
    engine::GameObject& strip = cover->gameObject();
    Minigame::StartMove(strip);
    // IsRightPosition has just set offsetX. With the nearest tile centred at 4.3 and the right x
    // at 4 it is 0.3, so the strip glides 0.3 to the left.
    engine::Tween::MoveX(strip, strip.position().x - offsetX, kSnapSeconds)
        .OnComplete([self = ref<CoverDragable>()] {
          if (CoverDragable* c = self.get()) c->Arrived();
        });
  }
  Play(SoundName::PAPERDOWN);
}

void CoverDragable::Arrived() {
  PlaceMarker();
  if (Minigame03* controller = minigame03.get()) controller->CheckWin();
  Play(SoundName::CORRECT);
}

float CoverDragable::StripLeft() const {
  const engine::SpriteRenderer* strip = cover.get();
  return strip ? strip->WorldBounds().x : 0;
}

float CoverDragable::StripWidth() const {
  const engine::SpriteRenderer* strip = cover.get();
  return strip ? strip->WorldBounds().w : 0;
}

float CoverDragable::TileCentre(int k) const {
  // With the left edge at -6 and tiles 2 wide, tile 2 is centred at -6 + 2 * 2.5 = -1.
  return StripLeft() + coverNormalSize * (static_cast<float>(k) + 0.5f);
}

bool CoverDragable::IsRightPosition() {
  if (broken_ || count <= 0) return false;
  // Every tile is a candidate; the nearest one decides.
  float best = std::numeric_limits<float>::infinity();
  for (int k = 0; k < count; ++k) {
    const float d = TileCentre(k) - rightPosition.x;
    // Sizes are compared but the sign is kept, because the glides subtract offsetX to move the
    // strip the right way. On a tie the tile further left stays chosen.
    if (std::abs(d) < std::abs(best)) best = d;
  }
  offsetX = best;
  return std::abs(best) < distCheck;
}

float CoverDragable::RightStripX() {
  // Called to refresh offsetX; its answer is ignored, since a hint works from any distance.
  IsRightPosition();
  return cover ? cover->gameObject().position().x - offsetX : 0;
}

engine::Tween CoverDragable::MoveToRightPos() {
  if (broken_ || _isDone) return {};
  engine::GameObject& strip = cover->gameObject();
  // Ends a drag in progress, so the finger's next move or release does not disturb the glide.
  held_ = false;
  Minigame::StartMove(strip);
  // Kept apart from _isDone so that the win check does not count a cover still on its way, while
  // IsTaken already hides it from the next hint.
  hintTaken_ = true;
  return engine::Tween::MoveX(strip, RightStripX(), kHintSeconds)
      .OnComplete([self = ref<CoverDragable>()] {
        if (CoverDragable* c = self.get()) c->HintArrived();
      });
}

void CoverDragable::HintArrived() {
  _isDone = true;
  hintTaken_ = false;
  PlaceMarker();
  if (Minigame03* controller = minigame03.get()) controller->CheckWin();
}

void CoverDragable::Wrap() {
  if (broken_ || coverNormalSize <= 0) return;
  engine::GameObject& strip = cover->gameObject();
  const engine::Vec3 at = strip.position();
  if (at.x >= minPosX && at.x <= maxPosX) return;
  // Whole tiles towards the frame's middle: the picture under the window stays the same.
  const float tiles = std::round((FrameX() - at.x) / coverNormalSize);
  // With the frame at 0, tiles 2 wide and a range of -1.5 to 1.5, a strip at 1.8 gives round(-0.9)
  // = -1 tile, a shift of -2 and a new x of -0.2.
  const float shift = tiles * coverNormalSize;
  strip.SetPosition({at.x + shift, at.y, at.z});
  // The drag subtracts offset.x, so this carries the jump into its next step; otherwise that step
  // would put the strip back out of range.
  offset.x -= shift;
}

void CoverDragable::PlaceMarker() {
  if (engine::GameObject* marker = min.get())
    marker->SetPosition({StripLeft(), gameObject().position().y, 0});
}

std::optional<engine::Vec2> CoverDragable::MousePos() {
  std::optional<engine::Vec2> pointer = engine::PointerInWorld();
  if (!pointer) {
    if (!warnedNoCamera_)
      engine::Log::Warning(Where() + ": no camera to place the pointer in the world; the strip stays put");
    warnedNoCamera_ = true;
    return std::nullopt;
  }
  return pointer;
}

}  // namespace piecewise
