/*
 * Turns drawing requests into a flat list of items in canvas pixels. Each Add method drops
 * invisible input, cuts the local rectangle into pieces where needed and maps each piece through
 * QuadItem, so repeated and sliced images end up as plain quads. Items keep the order of the
 * calls. Texts and clip windows sit in side arrays that items refer to by index, which is why
 * Clear empties all three together.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

DrawItem QuadItem(const TextureInfo* texture, Rect source, const Affine2& m, Rect local,
                  Color color) {
  DrawItem item;
  item.texture = texture;
  item.source = source;
  // The corner takes the translation and the edges do not. A negative width or height gives a
  // reversed axis, which is how mirroring is carried.
  item.origin = m.Apply({local.x, local.y});
  item.axisX = m.ApplyVector({local.w, 0});
  item.axisY = m.ApplyVector({0, local.h});
  item.color = color;
  return item;
}

// Splits [lo, hi] at whole numbers: calls piece(k, from, to) with from/to in [k, k + 1].
template <class F>
int ForEachRepeat(float lo, float hi, int budget, F piece) {
  // From 0.5 to 2.25 the pieces are (0, 0.5, 1), (1, 1, 2) and (2, 2, 2.25), and 3 is returned,
  // which the caller takes off its budget.
  int first = static_cast<int>(std::floor(lo));
  int count = 0;
  for (int k = first; k < hi && count < budget; ++k, ++count) {
    float from = std::max(lo, static_cast<float>(k)), to = std::min(hi, static_cast<float>(k + 1));
    if (to > from) piece(k, from, to);
  }
  return count;
}

// The part of the texture range `range` (from, to) that a rectangle edge running from
// `start` over `size` local units shows between `seenFrom` and `seenTo`, widened to whole
// copies.
Vec2 OnCanvas(Vec2 range, float start, float size, float seenFrom, float seenTo) {
  float span = range.y - range.x;
  // Range 0 to 10 over 1000 units from 0, seen from 200 to 450, gives 2 and 4.5, widened to 2 and
  // 5. A negative size swaps the two ends, hence the min and max below.
  float a = range.x + (seenFrom - start) / size * span;
  float b = range.x + (seenTo - start) / size * span;
  // Without finite ends nothing can be ruled out, so the full range is kept.
  if (!std::isfinite(a) || !std::isfinite(b)) return range;
  return {std::max(range.x, std::floor(std::min(a, b))),
          std::min(range.y, std::ceil(std::max(a, b)))};
}

}  // namespace

// The flag is not reset by Clear, so each DrawList logs this once in its lifetime rather than once
// per frame.
void DrawList::NoteRepeatCap(const TextureInfo* texture, double needed) {
  if (repeatCapLogged_) return;
  repeatCapLogged_ = true;
  char count[32];
  std::snprintf(count, sizeof count, "%.0f", needed);
  Log::Warning("A tiled drawing of " +
               (texture ? "\"" + texture->name + "\"" : std::string("a solid colour")) + " needs " +
               count + " repeats; only the first " + std::to_string(kMaxRepeats) +
               " are drawn (further capped drawings are not logged)");
}

// Canvas size and background are kept for the next frame.
void DrawList::Clear() {
  items.clear();
  texts.clear();
  clips.clear();
}

std::uint32_t DrawList::AddClip(Rect canvasRect) {
  canvasRect.w = std::max(0.0f, canvasRect.w);
  canvasRect.h = std::max(0.0f, canvasRect.h);
  clips.push_back(canvasRect);
  // The size after the push is the index plus one: the first window answers 1, leaving 0 to mean
  // unclipped.
  return static_cast<std::uint32_t>(clips.size());
}

// Overwrites any window these items already had; windows are not intersected here.
void DrawList::ClipFrom(std::size_t firstItem, std::uint32_t clip) {
  for (std::size_t i = firstItem; i < items.size(); ++i) items[i].clip = clip;
}

void DrawList::AddQuad(const TextureInfo* texture, Rect source, const Affine2& toCanvas, Rect local,
                       Color color) {
  if (color.a <= 0) return;
  items.push_back(QuadItem(texture, source, toCanvas, local, color));
}

void DrawList::AddRepeated(const TextureInfo* texture, Rect source, const Affine2& toCanvas,
                           Rect local, Vec2 uvMin, Vec2 uvMax, Color color) {
  if (color.a <= 0) return;
  // A backwards range is the forward range drawn mirrored.
  if (uvMax.x < uvMin.x) {
    // Coordinates 2 to 0 over x 0, width 100 become 0 to 2 over x 100, width -100: the same
    // picture, with an ascending range for the cutting below.
    std::swap(uvMin.x, uvMax.x);
    local.x += local.w;
    local.w = -local.w;
  }
  if (uvMax.y < uvMin.y) {
    std::swap(uvMin.y, uvMax.y);
    local.y += local.h;
    local.h = -local.h;
  }
  float du = uvMax.x - uvMin.x, dv = uvMax.y - uvMin.y;
  if (du <= 0 || dv <= 0 || !std::isfinite(du) || !std::isfinite(dv)) return;
  // Only copies that can land on the canvas are cut, so a strip far longer than the limit
  // still shows wherever it is on screen.
  Vec2 us{uvMin.x, uvMax.x}, vs{uvMin.y, uvMax.y};
  Affine2 back;
  // OnCanvas divides by the local size and needs the canvas in local space, so with a zero size or
  // a map that has no inverse the whole range is kept.
  if (local.w != 0 && local.h != 0 && toCanvas.Invert(back)) {
    Rect seen = back.BoundsOf({0, 0, canvasSize.x, canvasSize.y});
    us = OnCanvas(us, local.x, local.w, seen.x, seen.x + seen.w);
    vs = OnCanvas(vs, local.y, local.h, seen.y, seen.y + seen.h);
    if (us.y <= us.x || vs.y <= vs.x) return;
  }
  // Counts whole cells touched: 0.5 to 3.2 across touches 4 columns.
  double needed = (std::ceil(us.y) - std::floor(us.x)) * (std::ceil(vs.y) - std::floor(vs.x));
  if (needed > kMaxRepeats) NoteRepeatCap(texture, needed);
  // One budget is shared by all rows. With 100 columns, 40 rows use 4000 and the next row gets the
  // last 96; rows after that add nothing.
  int budget = kMaxRepeats;
  ForEachRepeat(vs.x, vs.y, kMaxRepeats, [&](int row, float v0, float v1) {
    budget -= ForEachRepeat(us.x, us.y, budget, [&](int col, float u0, float u1) {
      float fu0 = u0 - col, fu1 = u1 - col, fv0 = v0 - row, fv1 = v1 - row;
      // Texture rows run down from the top; v runs up.
      Rect src{source.x + fu0 * source.w, source.y + (1 - fv1) * source.h, (fu1 - fu0) * source.w,
               (fv1 - fv0) * source.h};
      // Measured from uvMin over the full du and dv, not from the trimmed range, so leaving out
      // unseen copies does not shift the rest.
      Rect dst{local.x + (u0 - uvMin.x) / du * local.w, local.y + (v0 - uvMin.y) / dv * local.h,
               (u1 - u0) / du * local.w, (v1 - v0) / dv * local.h};
      items.push_back(QuadItem(texture, src, toCanvas, dst, color));
    });
  });
}

void DrawList::AddSliced(const TextureInfo* texture, Rect source, Slices s, const Affine2& toCanvas,
                         Rect local, Color color, bool fillCenter) {
  if (color.a <= 0) return;
  // The layout is done in positive sizes; sx and sy put the mirroring back when `dst` is made.
  float w = std::fabs(local.w), h = std::fabs(local.h);
  float left = s.left * s.scale, right = s.right * s.scale, bottom = s.bottom * s.scale,
        top = s.top * s.scale;
  // Borders wider than the rectangle shrink together so that the corners still meet.
  float fitX = left + right > w && left + right > 0 ? w / (left + right) : 1.0f;
  float fitY = bottom + top > h && bottom + top > 0 ? h / (bottom + top) : 1.0f;
  left *= fitX, right *= fitX, bottom *= fitY, top *= fitY;
  float sx = local.w < 0 ? -1.0f : 1.0f, sy = local.h < 0 ? -1.0f : 1.0f;
  const float dx[4] = {0, left, w - right, w};
  const float dy[4] = {0, bottom, h - top, h};
  // Source cuts use the unscaled borders, so a shrunken corner still shows its whole source
  // corner.
  const float tx[4] = {source.x, source.x + s.left, source.x + source.w - s.right,
                       source.x + source.w};
  // Source rows from the top: the bottom slice is the last one.
  const float ty[4] = {source.y + source.h, source.y + source.h - s.bottom, source.y + s.top,
                       source.y};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      // Slices without extent are skipped, such as the columns of a zero border.
      if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) continue;
      Rect src{tx[col], ty[row + 1], tx[col + 1] - tx[col], ty[row] - ty[row + 1]};
      if (src.w <= 0 || src.h <= 0) continue;
      Rect dst{local.x + sx * dx[col], local.y + sy * dy[row], sx * (dx[col + 1] - dx[col]),
               sy * (dy[row + 1] - dy[row])};
      items.push_back(QuadItem(texture, src, toCanvas, dst, color));
    }
}

void DrawList::AddText(DrawText text, const Affine2& toCanvas, Rect local, Color color) {
  // Text that could not show anything adds neither an item nor an entry in `texts`.
  if (color.a <= 0 || text.text.empty() || !text.font || text.pixelSize <= 0) return;
  DrawItem item = QuadItem(nullptr, {}, toCanvas, local, color);
  item.kind = DrawKind::Text;
  // Taken before the push, so it is the index the new text is about to get.
  item.text = static_cast<std::uint32_t>(texts.size());
  texts.push_back(std::move(text));
  items.push_back(item);
}

}  // namespace engine
