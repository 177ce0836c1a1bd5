// Cost of drawing. Every frame builds its draw list on the main thread, so building one for
// a busy screen (500 sprites under 100 UI elements) must stay far inside a frame: the aim is
// under 200 microseconds. A headless screenshot of the whole 1080 x 1920 canvas (the runner
// takes them between script steps) aims at under one frame at 60 Hz (16.7 milliseconds), on
// the sandbox and on the heaviest level of each puzzle kind.

#include <benchmark/benchmark.h>

#include "bench/bench_levels.h"
#include "bench/bench_main.h"
#include "bench/bench_stage.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/sdl/sdl_offscreen_display.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_png_writer.h"
#include "tools/levels/level_session.h"

namespace {

namespace fs = std::filesystem;

// 500 sprites in 50 groups of 10 (some nested, some tiled), and a canvas of 100 elements:
// 20 panels in canvas groups, each with three images and a label.
void BuildBusyScreen(engine::World& world) {
  engine::GameObject& cam = world.CreateObject("Camera");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>()->orthographicSize = 9.6f;
  engine::Sprite disc = engine::Sprite::Find("sandbox/disc");
  engine::Sprite stripe = engine::Sprite::Find("sandbox/stripe");
  for (int g = 0; g < 50; ++g) {
    engine::GameObject& group = world.CreateObject("group" + std::to_string(g));
    group.SetLocalPosition({static_cast<float>(g % 10) - 5, static_cast<float>(g / 10) * 2 - 5, 0});
    group.SetLocalRotation(static_cast<float>(g * 7));
    engine::GameObject* parent = &group;
    for (int i = 0; i < 10; ++i) {
      engine::GameObject& o = world.CreateObject("s", i % 3 == 0 ? parent : &group);
      o.SetLocalPosition({0.3f * static_cast<float>(i), 0.1f, static_cast<float>(i % 4) * 0.1f});
      auto* r = o.AddComponent<engine::SpriteRenderer>();
      r->sprite = i % 5 == 0 ? stripe : disc;
      r->sortingOrder = (g + i) % 7;
      if (i % 5 == 0) {
        r->drawMode = engine::SpriteDrawMode::Tiled;
        r->size = {2.56f, 1.28f};
      }
      parent = &o;
    }
  }
  engine::GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>()->worldCamera = cam.GetComponent<engine::Camera>();
  canvasObject.AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
  engine::Sprite button = engine::Sprite::Find("sandbox/button");
  for (int p = 0; p < 20; ++p) {
    engine::GameObject& panel = world.CreateObject("panel", &canvasObject);
    auto* rt = panel.AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition(
        {static_cast<float>(p % 4) * 250 - 375, static_cast<float>(p / 4) * 300 - 600});
    rt->SetSizeDelta({220, 260});
    panel.AddComponent<engine::CanvasGroup>()->alpha = 0.9f;
    auto* face = panel.AddComponent<engine::Image>();
    face->sprite = button;
    face->type = engine::ImageType::Sliced;
    for (int k = 0; k < 3; ++k) {
      engine::GameObject& icon = world.CreateObject("icon", &panel);
      auto* irt = icon.AddComponent<engine::RectTransform>();
      irt->SetAnchoredPosition({static_cast<float>(k) * 60 - 60, 40});
      irt->SetSizeDelta({50, 50});
      icon.AddComponent<engine::Image>()->sprite = disc;
    }
    engine::GameObject& label = world.CreateObject("label", &panel);
    auto* lrt = label.AddComponent<engine::RectTransform>();
    lrt->SetAnchoredPosition({0, -80});
    lrt->SetSizeDelta({200, 60});
    label.AddComponent<engine::Text>()->text = "Panel " + std::to_string(p);
  }
}

struct Quiet {
  Quiet() {
    engine::Log::SetEcho(false);
    engine::Content::SetRoot(piecewise::bench::ContentRoot());
    engine::Assets::Clear();
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Quiet quiet;
  engine::Runtime rt{engine::RuntimeOptions{}};
  BuildBusyScreen(rt.world());
  rt.Tick();
  engine::DrawListBuilder builder;
  engine::DrawList list;
  for (auto _ : state) {
    builder.Build(rt.world(), list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// What a frame really pays: the UI layout pass, then the draw list.
void BM_BuildFrame(benchmark::State& state) {
  Quiet quiet;
  engine::Runtime rt{engine::RuntimeOptions{}};
  BuildBusyScreen(rt.world());
  rt.Tick();
  engine::DrawList list;
  for (auto _ : state) {
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// The sandbox on an offscreen display after its first frame; none (the benchmark skipped)
// when either is missing.
std::shared_ptr<engine::Display> SandboxOffscreen(benchmark::State& state, engine::Runtime& rt) {
  auto display = platform::CreateOffscreenDisplay({1080, 1920});
  if (!display || !engine::SceneLoader::Current().LoadNow("Sandbox").empty()) {
    state.SkipWithError("no offscreen display or no sandbox scene");
    return nullptr;
  }
  rt.SetService<engine::Display>(display);
  rt.Tick();
  return display;
}

// The sandbox drawn offscreen and written as PNG, as the headless runner does.
void BM_HeadlessScreenshot(benchmark::State& state) {
  Quiet quiet;
  engine::Runtime rt{engine::RuntimeOptions{}};
  auto display = SandboxOffscreen(state, rt);
  if (!display) return;
  fs::path file = fs::temp_directory_path() / "piecewise-render-bench.png";
  std::string error;
  for (auto _ : state) {
    if (!display->SaveScreenshot(file, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  fs::remove(file);
}
BENCHMARK(BM_HeadlessScreenshot)->Unit(benchmark::kMillisecond);

// Drawing alone, without the PNG encoding.
void BM_HeadlessDraw(benchmark::State& state) {
  Quiet quiet;
  engine::Runtime rt{engine::RuntimeOptions{}};
  auto display = SandboxOffscreen(state, rt);
  if (!display) return;
  for (auto _ : state) display->Present();
}
BENCHMARK(BM_HeadlessDraw)->Unit(benchmark::kMillisecond);

// A shipped level loaded in the real game, with an offscreen display of the whole canvas
// that has drawn the level once (its textures are in).
struct LevelOffscreen {
  piecewise::levels::LevelSession session{piecewise::bench::ContentRoot(), 1};
  std::shared_ptr<platform::SdlOffscreenDisplay> display;
  std::string error;

  explicit LevelOffscreen(const std::string& level) {
    engine::Log::SetEcho(false);
    error = session.Load(level);
    if (!error.empty()) return;
    display = platform::SdlOffscreenDisplay::Create({1080, 1920}, &error);
    if (!display) return;
    session.runtime().SetService<engine::Display>(display);
    session.Tick();
    display->Present();
  }
};

// The level drawn offscreen and written as PNG, as the headless runner does.
void BM_LevelScreenshot(benchmark::State& state, const piecewise::bench::KindLevel& kind) {
  LevelOffscreen level(kind.level);
  if (!level.display) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  fs::path file = fs::temp_directory_path() / "piecewise-render-bench-level.png";
  std::string error;
  for (auto _ : state) {
    if (!level.display->SaveScreenshot(file, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetLabel(kind.level);
  fs::remove(file);
}

// The level's drawing alone.
void BM_LevelDraw(benchmark::State& state, const piecewise::bench::KindLevel& kind) {
  LevelOffscreen level(kind.level);
  if (!level.display) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  for (auto _ : state) level.display->Present();
  state.SetLabel(kind.level);
}

// A picture written by libpng at its fastest settings (compression level 1, one
// filter for every row, RGB), to weigh against the game's own writer: the library is
// used unless it is measurably slower.
bool WriteWithLibpng(SDL_Surface* surface, const fs::path& file, int filter) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = info != nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(surface->w) * 3);
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w),
                 static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < surface->h; ++y) {
      const auto* argb = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(argb[x] >> 16);
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(argb[x] >> 8);
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(argb[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  std::fclose(out);
  return ok;
}

// Writes a picture as PNG; false, with a reason, when it cannot.
using PngWriter = std::function<bool(SDL_Surface*, const fs::path&, std::string*)>;

// The level's picture encoded as PNG alone, by the game's writer or another.
void BM_LevelPngWrite(benchmark::State& state, const piecewise::bench::KindLevel& kind,
                      const PngWriter& write) {
  LevelOffscreen level(kind.level);
  if (!level.display) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  fs::path file = fs::temp_directory_path() / "piecewise-render-bench-png.png";
  std::string error;
  for (auto _ : state)
    if (!write(level.display->surface(), file, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(fs::file_size(file, ec));
  state.SetLabel(kind.level);
  fs::remove(file);
}

void Register() {
  for (const piecewise::bench::KindLevel& kind : piecewise::bench::HeaviestLevels()) {
    benchmark::RegisterBenchmark(("BM_LevelScreenshot/" + kind.kind).c_str(), BM_LevelScreenshot,
                                 kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelDraw/" + kind.kind).c_str(), BM_LevelDraw, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelPngWrite/" + kind.kind).c_str(), BM_LevelPngWrite,
                                 kind, PngWriter(platform::WritePng))
        ->Unit(benchmark::kMillisecond);
    for (auto [name, filter] : {std::pair{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB}}) {
      PngWriter libpng = [filter = filter](SDL_Surface* s, const fs::path& f, std::string* why) {
        if (WriteWithLibpng(s, f, filter)) return true;
        *why = "libpng could not write " + f.string();
        return false;
      };
      benchmark::RegisterBenchmark(("BM_LevelLibpngWrite/" + kind.kind + "/" + name).c_str(),
                                   BM_LevelPngWrite, kind, libpng)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return piecewise::bench::RunBenchmarks(argc, argv, Register);
}
