// Cost of one fixed step of the 2D physics world at the size of a busy level: 100 pieces
// with rigid bodies sliding over 100 trigger zones, so that every step delivers enters,
// stays and exits to both sides. The step runs inside a 1/60 s frame next to everything
// else: the aim is under 300 microseconds. Also the cost of picking what a press hits.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"

namespace {

class ContactCounter : public engine::Component {
 public:
  long calls = 0;
  void OnTriggerEnter2D(engine::Collider2D&) override { ++calls; }
  void OnTriggerStay2D(engine::Collider2D&) override { ++calls; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++calls; }
};

constexpr int kSide = 10;  // 10 x 10 zones and as many pieces
constexpr float kSpacing = 1.5f;

struct Level {
  engine::Runtime rt{engine::RuntimeOptions{}};
  std::vector<engine::GameObject*> pieces;
  std::vector<ContactCounter*> counters;

  Level() {
    auto& world = rt.world();
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col < kSide; ++col) {
        engine::Vec3 at{col * kSpacing, row * kSpacing, 0};
        auto& zone = world.CreateObject("Zone");
        zone.SetLocalPosition(at);
        zone.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        counters.push_back(zone.AddComponent<ContactCounter>());
        auto& piece = world.CreateObject("Piece");
        piece.SetLocalPosition(at);
        piece.AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        piece.AddComponent<engine::Rigidbody2D>();
        counters.push_back(piece.AddComponent<ContactCounter>());
        pieces.push_back(&piece);
      }
  }

  // Slides every piece to the step's place: on its zone, across to the next, between two.
  void Move(int step) {
    static constexpr float kShifts[] = {0, 0.4f, 0.75f, 1.1f, 1.5f, 0.75f};
    float shift = kShifts[step % 6];
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
      pieces[static_cast<std::size_t>(i)]->SetLocalPosition(
          {(i % kSide) * kSpacing + shift, (i / kSide) * kSpacing, 0});
  }

  long Calls() const {
    long total = 0;
    for (auto* c : counters) total += c->calls;
    return total;
  }
};

void BM_FixedStep200CollidersWithTriggerContacts(benchmark::State& state) {
  engine::Log::SetEcho(false);
  Level level;
  auto* physics = level.rt.system<engine::PhysicsSystem>();
  int step = 0;
  for (auto _ : state) {
    level.Move(step++);
    physics->FixedStep(1.0f / 60.0f);
  }
  state.counters["calls_per_step"] =
      benchmark::Counter(static_cast<double>(level.Calls()) / static_cast<double>(step));
}
BENCHMARK(BM_FixedStep200CollidersWithTriggerContacts)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointAmong200Colliders(benchmark::State& state) {
  engine::Log::SetEcho(false);
  Level level;
  level.Move(1);  // each probe lands on a zone and a piece
  int i = 0;
  for (auto _ : state) {
    engine::Vec2 p{(i % kSide) * kSpacing + 0.2f, ((i / kSide) % kSide) * kSpacing};
    benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint(p));
    ++i;
  }
}
BENCHMARK(BM_OverlapPointAmong200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
