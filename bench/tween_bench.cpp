// Cost of a frame of tweens. A busy screen runs a few dozen tweens at once; the aim is that
// 1,000 running tweens advance in under 100 microseconds per frame (release build).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

using engine::Ease;
using engine::Tween;

constexpr Ease kEases[] = {Ease::OutQuad,   Ease::Linear,    Ease::InOutBack,
                           Ease::OutBounce, Ease::InOutSine, Ease::OutElastic};

// Endless loops, so the same tweens keep running for as long as the benchmark measures: a
// mix of moves, turns, scales and value tweens over `objects` objects.
std::vector<float> StartEndlessTweens(engine::Runtime& rt, int count, int objects) {
  std::vector<engine::GameObject*> pieces;
  for (int i = 0; i < objects; ++i) pieces.push_back(&rt.world().CreateObject("Piece"));
  std::vector<float> values(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = *pieces[i % objects];
    const float seconds = 0.5f + 0.01f * (i % 50);
    Tween t;
    switch (i % 4) {
      case 0:
        t = Tween::Move(o, {1.0f * i, 2, 0}, seconds);
        break;
      case 1:
        t = Tween::RotateZ(o, 170, seconds);
        break;
      case 2:
        t = Tween::Scale(o, 2, seconds);
        break;
      default: {
        float* v = &values[i];
        t = Tween::Value(0.0f, 1.0f, seconds, [v](const float& x) { *v = x; }).SetTarget(o);
      }
    }
    t.SetEase(kEases[i % 6]).SetLoops(-1).SetDelay(i % 3 == 0 ? 0.05f : 0);
  }
  return values;
}

// The tween pass alone: what the system adds to a frame.
void BM_TweenPass(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime rt{engine::RuntimeOptions{}};
  const int count = static_cast<int>(state.range(0));
  auto values = StartEndlessTweens(rt, count, count / 4);
  rt.Tick();  // sets the frame length; every later pass advances the tweens by it
  auto* system = rt.system<engine::TweenSystem>();
  for (auto _ : state) {
    system->Update();
    benchmark::ClobberMemory();
  }
  if (system->activeCount() != count) state.SkipWithError("tweens stopped running");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same tweens, for scale.
void BM_FrameWithTweens(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime rt{engine::RuntimeOptions{}};
  const int count = static_cast<int>(state.range(0));
  auto values = StartEndlessTweens(rt, count, count / 4);
  for (auto _ : state) rt.Tick();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Short tweens made and finished all the time: 1,000 new 0.1 s moves per frame, each with a
// completion callback, so the pass also makes, completes and drops tweens.
void BM_TweenChurn(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime rt{engine::RuntimeOptions{}};
  std::vector<engine::GameObject*> pieces;
  for (int i = 0; i < 250; ++i) pieces.push_back(&rt.world().CreateObject("Piece"));
  rt.Tick();
  auto* system = rt.system<engine::TweenSystem>();
  int completed = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      Tween::MoveX(*pieces[i % 250], 1.0f * i, 0.1f).OnComplete([&completed] { ++completed; });
    system->Update();
  }
  benchmark::DoNotOptimize(completed);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
