#pragma once
// One sliding strip behind a fixed frame. The frame object carries the box collider that
// catches the finger, a RectMask of the frame's size and this component; its child strip is
// a sprite drawn in tiled mode, whole copies (tiles) of one picture side by side. The strip
// follows one sixth of the finger's horizontal travel, so it can be set finely. Released
// with a tile's centre closer than distCheck to rightPosition.x, it glides so that this
// tile is centred there, and the cover is done.
//
// The strip has a fixed number of tiles, enough to cover the frame with room to spare on
// both sides. When a drag takes it past its range it jumps back by whole tiles, which looks
// exactly alike, so no drag ever runs out of picture and the strip never grows.
//
// Every length here is in world units and takes the frame's scale into account: a frame
// drawn at half size has tiles of half the width, and its snap distance stays in world
// units.
//
// Scene layout (what the level tool writes):
//   frame object: BoxCollider2D {size: the window}, RectMask {rect: the window},
//                 SpriteRenderer (the frame's border, drawn above the strip),
//                 CoverDragable {cover: {"ref": strip}, rightPosition, min: {"ref": marker},
//                 distCheck}
//     child "Strip": SpriteRenderer {drawMode "tiled", size: ONE tile}, at its start offset
//     child "Min": an empty marker that follows the strip's left edge

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace piecewise {

class Minigame03;

class CoverDragable : public engine::Component {
 public:
  // The strip moves this many times slower than the finger.
  static constexpr float kDragDivisor = 6;
  static constexpr float kSnapSeconds = 0.7f;
  static constexpr float kHintSeconds = 2.0f;
  // Tiles beyond those that cover the window: a tile and a half of room on each side.
  static constexpr int kSpareTiles = 3;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("cover", &Self::cover)
        .Add("rightPosition", &Self::rightPosition)
        .Add("min", &Self::min)
        .Add("distCheck", &Self::distCheck)
        .Add("minigame03", &Self::minigame03)
        .Add("offset", &Self::offset)
        .Add("_isDone", &Self::_isDone)
        .Add("maxPosX", &Self::maxPosX)
        .Add("minPosX", &Self::minPosX)
        .Add("coverNormalSize", &Self::coverNormalSize)
        .Add("count", &Self::count)
        .Add("offsetX", &Self::offsetX)
        .Add("mouseDownPos", &Self::mouseDownPos);
  }

  // Lays the strip out: its tiles, its range, and the frame's size. Reports a broken cover.
  void Awake() override;
  // Finds the controller when the level did not name it.
  void Start() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // Whether a tile's centre lies closer than distCheck to rightPosition.x. The left edge is
  // read from the strip itself, never from the marker. Sets offsetX to the nearest tile's
  // distance (its centre minus the right x).
  bool IsRightPosition();
  // The hint's glide: the nearest tile glides to the right x. The cover is taken by the hint
  // from the start (no other hint picks it), and done when the glide ends.
  engine::Tween MoveToRightPos();

  // Level building, with the strip laid in its solved place (one tile, the picture's band
  // centred in the window): records the strip's x as the right x.
  void SaveRightPosition();
  // Level building: the frame's box collider and window (RectMask) take one tile's size.
  void FitFrame();

  bool IsDone() const { return _isDone; }
  // Done, or being glided into place by a hint.
  bool IsTaken() const { return _isDone || hintTaken_; }
  // A cover whose data cannot work (no strip, no tile width, a flat frame) takes no input
  // and counts as done, so that the level stays winnable; its problem is logged at start.
  bool broken() const { return broken_; }
  // The pointer in world units; none (with one warning) without a camera.
  std::optional<engine::Vec2> MousePos();

  // World x of the strip's left edge and its world width, read from the strip.
  float StripLeft() const;
  float StripWidth() const;
  // Centre of tile `k` (from 0, left to right), world x.
  float TileCentre(int k) const;
  // The strip's x that would centre its nearest tile on the right x.
  float RightStripX();

  engine::Ref<engine::SpriteRenderer> cover;
  engine::Vec2 rightPosition{};
  engine::Ref<engine::GameObject> min;
  float distCheck = 0.5f;
  engine::Ref<piecewise::Minigame03> minigame03;
  engine::Vec2 offset{};
  bool _isDone = false;
  float maxPosX = 0, minPosX = 0;
  float coverNormalSize = 0;
  int count = 2;
  float offsetX = 0;
  engine::Vec2 mouseDownPos{};

 private:
  std::string Where() const;
  bool Takes() const;
  // Brings the strip back into its range by whole tiles; the drag's anchor follows.
  void Wrap();
  void PlaceMarker();
  float FrameX() const;
  void Arrived();
  void HintArrived();

  engine::BoxCollider2D* box_ = nullptr;
  bool broken_ = false;
  bool held_ = false;
  bool hintTaken_ = false;
  bool warnedNoCamera_ = false;
  float localTile_ = 0;  // one tile's width in the strip's own units
};

}  // namespace piecewise
