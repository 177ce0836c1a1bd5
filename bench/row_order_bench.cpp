// Cost of one frame of the heaviest row-order level while the player drags a picture: six
// pictures on a world-space canvas over their slot cards, the held one following the
// pointer back and forth across the whole row, so that the gap moves and the other pictures
// glide aside every few frames. Update and draw list: the aim is under 100 microseconds.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/row_order/minigame02.h"
#include "platform/headless/silent_audio_output.h"

namespace {

constexpr int kPictures = 6;
constexpr float kSpacing = 1.62f;

struct RowLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::MG02_DropZone* row = nullptr;

  RowLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    auto& root = world.CreateObject("Minigame02");
    root.AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({10.8f, 19.2f});
    auto* controller = root.AddComponent<piecewise::Minigame02>();
    auto& slots = world.CreateObject("Slots", &root);
    slots.AddComponent<engine::RectTransform>()->SetSizeDelta({10.8f, 19.2f});
    auto& rowObject = world.CreateObject("Row", &root);
    rowObject.AddComponent<engine::RectTransform>()->SetSizeDelta({10, 2});
    row = rowObject.AddComponent<piecewise::MG02_DropZone>();
    controller->MG02_DropZone = row;
    row->Minigame02 = controller;
    for (int k = 0; k < kPictures; ++k) {
      const engine::Vec3 at = {SlotX(k), 0.5f, 0};
      auto& slot = world.CreateObject("Slot", &slots);
      slot.AddComponent<engine::RectTransform>()->SetSizeDelta({1.7f, 2.1f});
      slot.SetPosition(at);
      slot.AddComponent<engine::Image>()->raycastTarget = false;
      auto& picture = world.CreateObject("Picture" + std::to_string(k), &rowObject);
      picture.AddComponent<engine::RectTransform>()->SetSizeDelta({1.5f, 1.9f});
      picture.SetPosition(at);
      auto& face = world.CreateObject("Image", &picture);
      face.AddComponent<engine::RectTransform>()->SetSizeDelta({1.5f, 1.9f});
      face.AddComponent<engine::Image>();
      picture.AddComponent<piecewise::MG02_Draggeable>()->type = k;
    }
    row->SaveInitPos();
    controller->SaveDataWin();
    rt.Tick();
  }

  static float SlotX(int k) { return (static_cast<float>(k) - (kPictures - 1) / 2.0f) * kSpacing; }
  engine::Vec2 Screen(float x) const { return camera->WorldToScreenPoint({x, 0.5f, 0}).xy(); }
};

void BM_RowOrderFrameWhileDragging(benchmark::State& state) {
  RowLevel level;
  engine::DrawListBuilder builder;
  engine::DrawList list;
  // Picture 0 is pressed and carried across the row and back at a finger's pace, four
  // frames a slot.
  engine::Input::Feed(level.Screen(RowLevel::SlotX(0)), true);
  level.rt.Tick();
  const float left = RowLevel::SlotX(0), right = RowLevel::SlotX(kPictures - 1) + 0.5f;
  float x = left, step = kSpacing / 4;
  for (auto _ : state) {
    x += step;
    if (x > right || x < left) {
      step = -step;
      x += 2 * step;
    }
    engine::Input::Feed(level.Screen(x), true);
    level.rt.Tick();
    builder.Build(level.rt.world(), list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_RowOrderFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
