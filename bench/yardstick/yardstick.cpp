// The yardstick: the least a program can do to show a level, to measure the game against.
// It opens the game's window with the game's flags, draws N quads textured from the given
// PNG files (a level's pictures), presents, and leaves:
//
//   yardstick present N FILE.png...     one frame; prints when it was presented
//   yardstick frames K N FILE.png...    then K frames back to back; their median and fastest
//   yardstick stay S N FILE.png...      then frames for S seconds; the peak resident memory
//
// Output lines are those of the game's PIECEWISE_MEASURE ("measure NAME VALUE"), times in
// milliseconds (first_present since the epoch). SDL_RENDER_VSYNC=0 turns vsync off, as for
// the game.

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

double EpochMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void DrainEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

// N quads in a grid over the window, each a picture turned a little, as a level lays them out.
void Draw(SDL_Renderer* r, const std::vector<SDL_Texture*>& textures, int quads, int frame) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_SetRenderDrawColor(r, 245, 240, 230, 255);
  SDL_RenderClear(r);
  int columns = 1;
  while (columns * columns < quads) ++columns;
  const int cell = w / columns;
  for (int i = 0; i < quads; ++i) {
    const SDL_Rect to = {(i % columns) * cell, (i / columns) * cell + h / 8, cell, cell};
    SDL_RenderCopyEx(r, textures[static_cast<std::size_t>(i) % textures.size()], nullptr, &to,
                     static_cast<double>((i * 7 + frame) % 360), nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
  const bool present = argc > 1 && std::strcmp(argv[1], "present") == 0;
  const int first = present ? 3 : 4;  // the first picture's argument
  if (argc <= first ||
      (!present && std::strcmp(argv[1], "frames") != 0 && std::strcmp(argv[1], "stay") != 0)) {
    std::fprintf(stderr,
                 "usage: yardstick present N FILE.png... | frames K N FILE.png... | "
                 "stay S N FILE.png...\n");
    return 2;
  }
  const std::string_view mode = argv[1];
  const double amount = present ? 0 : std::atof(argv[2]);
  const int quads = std::atoi(argv[first - 1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
    std::fprintf(stderr, "yardstick: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Piecewise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (window && !r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::fprintf(stderr, "yardstick: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<SDL_Texture*> textures;
  for (int i = first; i < argc; ++i)
    if (!textures.emplace_back(IMG_LoadTexture(r, argv[i]))) {
      std::fprintf(stderr, "yardstick: %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
  DrainEvents();
  Draw(r, textures, quads, 0);
  std::printf("measure first_present %.3f\n", EpochMs());
  if (mode == "frames") {
    std::vector<double> ms(static_cast<std::size_t>(std::max(1, static_cast<int>(amount))));
    for (std::size_t f = 0; f < ms.size(); ++f) {
      const double start = NowMs();
      DrainEvents();
      Draw(r, textures, quads, static_cast<int>(f) + 1);
      ms[f] = NowMs() - start;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("measure frame_ms_median %.3f\nmeasure frame_ms_min %.3f\n", ms[ms.size() / 2],
                ms[0]);
  } else if (mode == "stay") {
    const double until = NowMs() + amount * 1000.0;
    for (int f = 1; NowMs() < until; ++f) {
      DrainEvents();
      Draw(r, textures, quads, f);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("measure peak_rss_kb %ld\n", usage.ru_maxrss);
  }
  std::fflush(stdout);
  // Like any program that is done: the operating system takes back the rest.
  return 0;
}
