// Cost of the end of one drag in a column-sorting level with 6 kinds: the drop resolved
// (the item taken from its column, put on top of the column it touched, both columns
// relaid and the glide started) and the win tested over every column. The aim is under
// 20 microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/column_sort/minigame04.h"
#include "platform/headless/silent_audio_output.h"

namespace {

constexpr int kKinds = 6;
constexpr int kCapacity = 4;
constexpr int kColumns = kKinds + 2;

struct SortLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  piecewise::Minigame04* controller = nullptr;
  std::vector<piecewise::MG04_DropZone*> columns;

  SortLevel() {
    engine::Log::SetEcho(false);
    engine::Content::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                             "content");
    rt.SetService<engine::AudioOutput>(std::make_shared<platform::SilentAudioOutput>());
    auto& world = rt.world();
    auto& root = world.CreateObject("Minigame04");
    root.AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({10.8f, 19.2f});
    controller = root.AddComponent<piecewise::Minigame04>();
    for (int c = 0; c < kColumns; ++c) columns.push_back(MakeColumn(root, c));
    // Kinds interleaved so that no column is sorted: the win test walks them all.
    for (int i = 0; i < kKinds * kCapacity; ++i)
      MakeItem(*columns[static_cast<std::size_t>(i % kKinds)], i % (kKinds - 1) + 1);
    for (auto* column : columns) column->SaveInitPosition();
    rt.Tick();
  }

  piecewise::MG04_DropZone* MakeColumn(engine::GameObject& root, int c) {
    auto& o = rt.world().CreateObject("Column" + std::to_string(c), &root);
    o.SetTag("DropZone");
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1.2f, 0.3f});
    o.SetPosition({-4.5f + 1.25f * static_cast<float>(c), -4, 0});
    auto* trigger = o.AddComponent<engine::BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {1.1f, 5};
    auto* zone = o.AddComponent<piecewise::MG04_DropZone>();
    zone->rootTransform = rect;
    zone->spaceY = 1;
    zone->count = kCapacity;
    rt.world().CreateObject("Base", &o).AddComponent<engine::RectTransform>();
    return zone;
  }

  void MakeItem(piecewise::MG04_DropZone& column, int kind) {
    auto& o = rt.world().CreateObject("Item", &column.gameObject());
    o.AddComponent<engine::RectTransform>()->SetSizeDelta({0.9f, 0.9f});
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
    o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    o.AddComponent<piecewise::MG04_DraggeableItem>()->type = kind;
  }
};

void BM_ColumnSortDropAndWinTest(benchmark::State& state) {
  SortLevel level;
  // The top of the first column goes to the spare column and back, over and over.
  piecewise::MG04_DropZone* a = level.columns.front();
  piecewise::MG04_DropZone* b = level.columns.back();
  bool won = false;
  int drops = 0;
  for (auto _ : state) {
    piecewise::MG04_DropZone* from = a->ListChildren.size() == kCapacity ? a : b;
    piecewise::MG04_DropZone* to = from == a ? b : a;
    piecewise::MG04_DraggeableItem* item = from->ListChildren.back().get();
    item->DropZoneCollided = to;
    item->RebuildUI();
    item->DropZoneCollided.Reset(nullptr);
    won = level.controller->IsWin();
    benchmark::DoNotOptimize(won);
    // The game runs frames between drops: let the tweens of the stopped glides be cleared
    // now and then, outside the measure.
    if ((++drops & 63) == 0) {
      state.PauseTiming();
      level.rt.Tick();
      state.ResumeTiming();
    }
  }
  state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_ColumnSortDropAndWinTest)->Unit(benchmark::kMicrosecond);

}  // namespace
