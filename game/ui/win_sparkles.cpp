#include "game/ui/win_sparkles.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/play_area.h"
#include "game/util/smart_pool.h"

namespace piecewise {

namespace {

// A little in from the screen's sides, so that no sparkle is cut at an edge.
constexpr float kSideMargin = 0.06f;

// Where sparkles may go: the play area, which the camera shows between the gameplay bars.
engine::Rect SparkleArea() {
  const engine::Rect area = PlayArea::World();
  const float inset = area.w * kSideMargin;
  return {area.x + inset, area.y, area.w - 2 * inset, area.h};
}

}  // namespace

engine::Rect WinSparkles::BoardArea() {
  const engine::Rect play = SparkleArea();
  std::optional<engine::Rect> drawn;
  if (engine::Scene* scene = engine::World::Current().activeScene()) {
    for (const auto& root : scene->roots()) {
      if (root->IsDestroyed() || !root->activeInHierarchy()) continue;
      for (const engine::SpriteRenderer* r :
           root->GetComponentsInChildren<engine::SpriteRenderer>())
        if (r->enabled()) drawn = drawn ? engine::Union(*drawn, r->WorldBounds()) : r->WorldBounds();
    }
  }
  if (!drawn) return play;
  // A little past the pictures' edges, so that the sparkles frame the solved picture.
  const engine::Rect& p = *drawn;
  const float grow = 0.2f * std::max(p.w, p.h);
  const std::optional<engine::Rect> board =
      engine::Intersection({p.x - grow, p.y - grow, p.w + 2 * grow, p.h + 2 * grow}, play);
  // A level of a few small pictures still gets a celebration the size of a board.
  if (!board || board->w < play.w * 0.5f || board->h < play.h * 0.3f) return play;
  return *board;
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
