// Cost of handing out and taking back a pooled copy. Pools exist so that effects can be
// spawned many times a frame without making objects: the aim is under 2 microseconds for
// a Spawn and for a Despawn of a copy that is already in the pool.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "game/util/smart_pool.h"

namespace {

using piecewise::Core::Pool::SmartPool;

// The shipped star effect, preloaded the way the start-up controller does it.
struct PoolRun {
  PoolRun() {
    engine::Log::SetEcho(false);
    engine::Content::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                             "content");
    engine::TemplateLibrary::ClearCache();
    engine::GameObject& holder = rt.world().CreateObject("SmartPool");
    holder.AddComponent<SmartPool>();
    pools = SmartPool::Instance();
    pools->Preload("fx_star", 8);
  }
  engine::Runtime rt{engine::RuntimeOptions{}};
  SmartPool* pools = nullptr;
};

void BM_SmartPoolSpawn(benchmark::State& state) {
  PoolRun run;
  float x = 0;
  for (auto _ : state) {
    engine::GameObject* copy = run.pools->Spawn("fx_star", {x, 1, 0}, 0);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    run.pools->Despawn(*copy);
    x += 0.01f;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SmartPoolSpawn);

void BM_SmartPoolDespawn(benchmark::State& state) {
  PoolRun run;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* copy = run.pools->Spawn("fx_star", {0, 1, 0}, 0);
    state.ResumeTiming();
    run.pools->Despawn(*copy);
  }
}
BENCHMARK(BM_SmartPoolDespawn);

// The pair, untimed pauses aside: what an effect costs per use.
void BM_SmartPoolSpawnAndDespawn(benchmark::State& state) {
  PoolRun run;
  for (auto _ : state) {
    engine::GameObject* copy = run.pools->Spawn("fx_star", {0, 1, 0}, 0);
    run.pools->Despawn(*copy);
  }
}
BENCHMARK(BM_SmartPoolSpawnAndDespawn);

}  // namespace
