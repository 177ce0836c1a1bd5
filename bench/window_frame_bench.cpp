// A frame in the game's window against a bare SDL program drawing the same number of quads
// with the same textures, both with vsync off, on the heaviest level of each puzzle kind.
// The game's frame aims at no more than 1.3 times the bare program's. Needs a display:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/window_frame_bench

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/bench_levels.h"
#include "bench/bench_main.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_builder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_letterbox.h"
#include "platform/sdl/sdl_platform.h"
#include "tools/levels/level_session.h"

namespace {

using piecewise::bench::KindLevel;
using piecewise::levels::LevelSession;

constexpr int kWidth = 540, kHeight = 960;  // the game's window

// The level loaded in the real game, drawn into a real window.
struct LevelInWindow {
  LevelSession session{piecewise::bench::ContentRoot(), 1};
  std::shared_ptr<engine::Display> display;
  std::string error;

  explicit LevelInWindow(const std::string& level) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    engine::Log::SetEcho(false);
    error = session.Load(level);
    if (!error.empty()) return;
    platform::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    display = platform::CreateWindowDisplay(options, &error);
    if (!display) return;
    session.runtime().SetService<engine::Display>(display);
    for (int i = 0; i < 3; ++i) session.Tick();  // textures in, first layouts done
  }
};

void BM_WindowFrame(benchmark::State& state, const KindLevel& kind) {
  LevelInWindow game(kind.level);
  if (!game.display) {
    state.SkipWithError(("no window or no level: " + game.error).c_str());
    return;
  }
  for (auto _ : state) game.display->Present();
  engine::DrawList list;
  engine::BuildFrame(list, game.display->CanvasSize());
  state.SetLabel(kind.level);
  state.counters["quads"] = static_cast<double>(list.items.size());
}

// What a program with nothing but SDL pays: one copy per quad, same textures, same places.
void BM_BareSdlFrame(benchmark::State& state, const KindLevel& kind) {
  engine::DrawList list;
  {
    LevelSession session{piecewise::bench::ContentRoot(), 1};
    engine::Log::SetEcho(false);
    if (const std::string error = session.Load(kind.level); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::BuildFrame(list, {1080, 1920});
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  platform::WindowPtr window(SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
  platform::RendererPtr renderer(
      window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr);
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  {
    std::map<const engine::TextureInfo*, platform::TexturePtr> textures;
    platform::SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(pixel.get(), nullptr, 0xffffffff);
    platform::TexturePtr white(SDL_CreateTextureFromSurface(renderer.get(), pixel.get()));
    for (const engine::DrawItem& item : list.items)
      if (item.texture && !textures.count(item.texture))
        textures[item.texture].reset(
            IMG_LoadTexture(renderer.get(), item.texture->file.string().c_str()));
    const platform::Letterbox box =
        platform::Letterbox::Fit(list.canvasSize, {static_cast<float>(kWidth), kHeight});
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
      SDL_RenderClear(renderer.get());
      for (const engine::DrawItem& item : list.items) {
        SDL_Texture* texture = item.texture ? textures[item.texture].get() : white.get();
        const engine::Vec2 corner = box.ToOutput(item.origin + item.axisY);
        const SDL_FRect dst{corner.x, corner.y, item.axisX.Length() * box.scale,
                            item.axisY.Length() * box.scale};
        const SDL_Rect source{static_cast<int>(item.source.x), static_cast<int>(item.source.y),
                              static_cast<int>(item.source.w), static_cast<int>(item.source.h)};
        SDL_RenderCopyF(renderer.get(), texture, item.texture ? &source : nullptr, &dst);
      }
      SDL_RenderPresent(renderer.get());
    }
  }
  renderer.reset();
  window.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.SetLabel(kind.level);
  state.counters["quads"] = static_cast<double>(list.items.size());
}

void Register() {
  for (const KindLevel& kind : piecewise::bench::HeaviestLevels()) {
    benchmark::RegisterBenchmark(("BM_WindowFrame/" + kind.kind).c_str(), BM_WindowFrame, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_BareSdlFrame/" + kind.kind).c_str(), BM_BareSdlFrame, kind)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return piecewise::bench::RunBenchmarks(argc, argv, Register);
}
