#include "game/ui/win_sparkles.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/util/smart_pool.h"

namespace piecewise {

namespace {

// The bars of the gameplay screen take about this share of the view at the top and bottom.
constexpr float kBarShare = 0.14f;
constexpr float kSideMargin = 0.06f;

engine::Rect Intersect(engine::Rect a, engine::Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

engine::Rect Union(engine::Rect a, engine::Rect b) {
  if (a.w <= 0 || a.h <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The part of the camera's view between the gameplay screen's bars.
engine::Rect PlayArea() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {-4, -5, 8, 10};
  const float h = camera->orthographicSize * 2;
  const float w = h * camera->aspect();
  const engine::Vec3 eye = camera->gameObject().position();
  return {eye.x - w / 2 + w * kSideMargin, eye.y - h / 2 + h * kBarShare, w * (1 - 2 * kSideMargin),
          h * (1 - 2 * kBarShare)};
}

}  // namespace

engine::Rect WinSparkles::BoardArea() {
  const engine::Rect play = PlayArea();
  engine::Rect pictures;
  if (engine::Scene* scene = engine::World::Current().activeScene()) {
    for (const auto& root : scene->roots()) {
      if (root->IsDestroyed() || !root->activeInHierarchy()) continue;
      for (const engine::SpriteRenderer* r :
           root->GetComponentsInChildren<engine::SpriteRenderer>())
        if (r->enabled()) pictures = Union(pictures, r->WorldBounds());
    }
  }
  // A little past the pictures' edges, so that the sparkles frame the solved picture.
  const float grow = 0.2f * std::max(pictures.w, pictures.h);
  pictures = {pictures.x - grow, pictures.y - grow, pictures.w + 2 * grow, pictures.h + 2 * grow};
  const engine::Rect board = Intersect(pictures, play);
  // A level of a few small pictures still gets a celebration the size of a board.
  if (board.w < play.w * 0.5f || board.h < play.h * 0.3f) return play;
  return board;
}

bool WinSparkles::Spread(engine::Rect area, float seconds) {
  Clear();
  auto* pools = Core::Pool::SmartPool::Instance();
  if (!pools) {
    engine::Log::Warning("WinSparkles: no pools; the win shows no sparkles");
    return false;
  }
  // A sunflower spiral: even cover of the area, the first ones near its middle.
  constexpr float kGoldenAngle = 2.39996323f;
  const float popIn = std::max(0.1f, seconds * 0.6f) / kCount;
  for (int i = 0; i < kCount; ++i) {
    const float radius = std::sqrt((i + 0.5f) / kCount);
    const float angle = i * kGoldenAngle;
    const engine::Vec3 at{area.x + area.w * (0.5f + 0.5f * radius * std::cos(angle)),
                          area.y + area.h * (0.5f + 0.5f * radius * std::sin(angle)), 0};
    const bool star = i % 3 == 0;
    engine::GameObject* fx = pools->Spawn(star ? kStarTemplate : kSparkleTemplate, at,
                                          static_cast<float>((i * 37) % 90), {0, 0, 1});
    if (!fx) continue;
    sparkles_.emplace_back(fx);
    const float size =
        star ? 0.6f + 0.1f * static_cast<float>(i % 4) : 0.3f + 0.06f * static_cast<float>(i % 5);
    const float delay = popIn * static_cast<float>(i);
    const float stay = std::max(0.2f, seconds - delay);
    engine::Tween::KillAll(*fx);
    engine::Tween::Scale(*fx, size, 0.28f).SetEase(engine::Ease::OutBack).SetDelay(delay);
    engine::Tween::RotateZ(*fx, (i % 2 ? 1.0f : -1.0f) * 160.0f, stay + 0.3f).SetDelay(delay);
    engine::Tween::Scale(*fx, size * 0.6f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(delay + 0.28f)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  return !sparkles_.empty();
}

void WinSparkles::Clear() {
  auto* pools = Core::Pool::SmartPool::Instance();
  for (const auto& fx : sparkles_) {
    if (!fx) continue;
    engine::Tween::KillAll(*fx);
    fx->SetLocalScale({1, 1, 1});
    if (pools)
      pools->Despawn(*fx);
    else
      fx->SetActive(false);
  }
  sparkles_.clear();
}

int WinSparkles::Count() const {
  return static_cast<int>(std::count_if(sparkles_.begin(), sparkles_.end(), [](const auto& fx) {
    return fx && fx->activeInHierarchy();
  }));
}

}  // namespace piecewise
