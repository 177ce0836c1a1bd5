// The window's peak resident memory over 50 levels played one after another, against a bare
// SDL program showing the same levels' textures (each level's loaded, drawn, then freed).
// The game aims at no more than 1.25 times the bare program's peak. Each side runs in a
// child process of its own, so that the peaks are theirs. Needs a display:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/window_memory_bench

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_levels.h"
#include "bench/bench_window.h"
#include "engine/render/draw_list_builder.h"
#include "platform/sdl/sdl_handles.h"

namespace {

namespace fs = std::filesystem;
constexpr int kLevels = 50, kFramesEach = 20;

// Peak resident kilobytes of `child` run in a process of its own; negative when it failed.
long PeakOfChild(const std::function<bool()>& child) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child() ? 0 : 1);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// The game: 50 levels played in the window; each level's texture files are written down,
// one line each, a blank line after each level.
bool PlayLevels(const fs::path& textures) {
  piecewise::bench::GameInWindow game;
  if (!game.display) return false;
  std::ofstream out(textures);
  const std::vector<std::string> levels = piecewise::bench::AllLevels();
  for (int i = 0; i < kLevels && i < static_cast<int>(levels.size()); ++i) {
    if (game.LoadLevel(levels[static_cast<std::size_t>(i)]) < 0) return false;
    for (int f = 0; f < kFramesEach; ++f) game.Frame();
    engine::DrawList list;
    engine::BuildFrame(list, game.display->CanvasSize());
    std::set<std::string> files;
    for (const engine::DrawItem& item : list.items)
      if (item.texture) files.insert(item.texture->file.string());
    for (const std::string& f : files) out << f << "\n";
    out << "\n";
  }
  return static_cast<bool>(out);
}

// The bare program: each level's textures loaded, drawn for as many frames, and freed.
bool ShowTextures(const fs::path& textures) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  platform::WindowPtr window(SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, 540, 960, 0));
  platform::RendererPtr renderer(
      window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr);
  if (!renderer) return false;
  std::ifstream in(textures);
  std::vector<platform::TexturePtr> level;
  auto show = [&] {
    for (int f = 0; f < kFramesEach; ++f) {
      SDL_RenderClear(renderer.get());
      for (auto& t : level) SDL_RenderCopy(renderer.get(), t.get(), nullptr, nullptr);
      SDL_RenderPresent(renderer.get());
    }
    level.clear();
  };
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      show();
    else
      level.emplace_back(IMG_LoadTexture(renderer.get(), line.c_str()));
  }
  renderer.reset();
  window.reset();
  SDL_Quit();
  return true;
}

void BM_WindowPeakMemory(benchmark::State& state) {
  const fs::path textures = fs::temp_directory_path() /
                            ("piecewise-memory-bench-" + std::to_string(getpid()) + ".txt");
  long game = 0, bare = 0;
  for (auto _ : state) {
    game = PeakOfChild([&] { return PlayLevels(textures); });
    bare = game < 0 ? -1 : PeakOfChild([&] { return ShowTextures(textures); });
  }
  fs::remove(textures);
  if (game < 0 || bare <= 0) {
    state.SkipWithError("no window, or a level did not load");
    return;
  }
  state.counters["game_MB"] = static_cast<double>(game) / 1024;
  state.counters["bare_MB"] = static_cast<double>(bare) / 1024;
  state.counters["ratio"] = static_cast<double>(game) / static_cast<double>(bare);
}
BENCHMARK(BM_WindowPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
