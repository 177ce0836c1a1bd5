// A frame in the game's window against a bare SDL program drawing the same quads with the
// same textures (those the window drew), both with vsync off, on the heaviest level of each puzzle kind.
// The game's frame aims at no more than 1.3 times the bare program's. Needs a display:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/window_frame_bench

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_levels.h"
#include "bench/bench_main.h"
#include "bench/yardstick/bare_quads.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_builder.h"
#include "platform/sdl/sdl_handles.h"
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

// What a program with nothing but SDL pays for the very quads the game's window drew (as
// the window recorded them): one copy each, same textures, same places, same smoothing.
void BM_BareSdlFrame(benchmark::State& state, const KindLevel& kind) {
  std::vector<platform::DrawnQuad> drawn;
  {
    LevelInWindow game(kind.level);
    if (!game.display) {
      state.SkipWithError(("no window or no level: " + game.error).c_str());
      return;
    }
    platform::RecordWindowQuads(*game.display, &drawn);
    game.display->Present();
    platform::RecordWindowQuads(*game.display, nullptr);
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
    yardstick::BareTextures textures(renderer.get());
    std::vector<yardstick::BareQuad> quads;
    for (const platform::DrawnQuad& d : drawn) {
      yardstick::BareQuad q;
      q.texture = textures.Get(d.file.empty() ? "-" : d.file.string(), d.textureWidth,
                               d.textureHeight);
      if (!q.texture) continue;
      q.source = {d.source[0], d.source[1], d.source[2], d.source[3]};
      q.rect = {d.rect[0], d.rect[1], d.rect[2], d.rect[3]};
      q.angle = d.angle;
      q.mirrored = d.mirrored;
      for (int c = 0; c < 4; ++c) q.tint[c] = d.tint[static_cast<std::size_t>(c)];
      quads.push_back(q);
    }
    for (auto _ : state) yardstick::DrawBareFrame(renderer.get(), quads);
    state.counters["quads"] = static_cast<double>(quads.size());
  }
  renderer.reset();
  window.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.SetLabel(kind.level);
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
