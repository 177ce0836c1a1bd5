/*
 * Cuts an outline into triangles by removing one corner at a time. Useless corners go first, then
 * the outline is turned counter-clockwise, because the clipper reads a positive Cross as a convex
 * corner. It works on a ring of indices that loses one entry per triangle, so a simple outline
 * with n corners left yields n - 2 triangles.
 */
#include "engine/physics/triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of o, a, b, positive for a counter-clockwise turn: (0, 0), (1, 0), (0, 1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Collinear within float noise, relative to the lengths of the two edges.
bool NearlyStraight(Vec2 o, Vec2 a, Vec2 b) {
  float scale = (a - o).Length() * (b - o).Length();
  return std::fabs(Cross(o, a, b)) <= 1e-6f * scale;
}

float SignedArea(const std::vector<Vec2>& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice * 0.5);
}

// Restarts after each removal, since the neighbours now meet at new angles and may have become
// removable. It can stop with two corners, which the caller must check for.
void DropRepeatsAndStraights(std::vector<Vec2>& p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
      if (cur == prev || cur == next || NearlyStraight(cur, prev, next)) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
}

// Points on an edge count as inside and block the ear, but a point equal to a corner does not, so
// an outline that touches itself at a corner can still be clipped.
bool Inside(Vec2 p, const Triangle& t) {
  if (p == t[0] || p == t[1] || p == t[2]) return false;
  return Cross(t[0], t[1], p) >= 0 && Cross(t[1], t[2], p) >= 0 && Cross(t[2], t[0], p) >= 0;
}

class EarClipper {
 public:
  explicit EarClipper(const std::vector<Vec2>& points) : p_(points) {
    for (std::size_t i = 0; i < p_.size(); ++i) ring_.push_back(i);
  }

  std::vector<Triangle> Run() {
    while (ring_.size() > 3) {
      // The loose pass runs only when no proper ear is left. Each success shortens the ring, so
      // the loop ends.
      if (!ClipOne(true) && !ClipOne(false)) break;  // nothing convex left: give up cleanly
    }
    if (ring_.size() == 3 && Cross(At(0), At(1), At(2)) > 0) out_.push_back({At(0), At(1), At(2)});
    return std::move(out_);
  }

 private:
  Vec2 At(std::size_t k) const { return p_[ring_[k % ring_.size()]]; }

  // Clips the first proper ear; with `strict` off, the first convex corner at all, which
  // only happens for outlines that cross themselves.
  bool ClipOne(bool strict) {
    const std::size_t m = ring_.size();
    for (std::size_t k = 0; k < m; ++k) {
      Triangle t{At(k + m - 1), At(k), At(k + 1)};
      if (Cross(t[0], t[1], t[2]) <= 0) continue;
      if (strict && !IsEar(k, t)) continue;
      out_.push_back(t);
      ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(k));
      return true;
    }
    return false;
  }

  bool IsEar(std::size_t k, const Triangle& t) const {
    const std::size_t m = ring_.size();
    for (std::size_t j = 0; j < m; ++j) {
      if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
      if (Inside(At(j), t)) return false;
    }
    return true;
  }

  // A reference, so the outline must outlive the clipper.
  const std::vector<Vec2>& p_;
  std::vector<std::size_t> ring_;
  std::vector<Triangle> out_;
};

}  // namespace

std::vector<Triangle> Triangulate(std::vector<Vec2> outline) {
  DropRepeatsAndStraights(outline);
  if (outline.size() < 3) return {};
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  return EarClipper(outline).Run();
}

}  // namespace engine
