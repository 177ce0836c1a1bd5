// The yardstick: the least a program can do to show a level, to measure the game against.
// It opens the game's window with the game's flags, draws quads, presents, and leaves:
//
//   yardstick present N FILE.png...     N quads textured from a level's pictures, one frame;
//                                        prints when it was presented
//   yardstick replay K QUADS            the quads of one of the game's frames (the "quad"
//                                        lines of its PIECEWISE_MEASURE=frames:K run), drawn
//                                        for K frames back to back, one SDL_RenderCopyEx
//                                        each; the median and fastest frame
//   yardstick stay S N FILE.png...      N quads for S seconds; the peak resident memory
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
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bare_quads.h"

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

// The game's quads from its "quad" lines, their textures made by `textures`.
bool ReadQuads(const char* path, yardstick::BareTextures& textures,
               std::vector<yardstick::BareQuad>& quads) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string word, file;
    int tw = 0, th = 0, mirrored = 0, tint[4]{};
    yardstick::BareQuad q;
    fields >> word >> tw >> th >> q.source.x >> q.source.y >> q.source.w >> q.source.h >>
        q.rect.x >> q.rect.y >> q.rect.w >> q.rect.h >> q.angle >> mirrored >> tint[0] >>
        tint[1] >> tint[2] >> tint[3] >> std::ws;
    std::getline(fields, file);
    if (word != "quad" || file.empty() || tw <= 0 || th <= 0) continue;
    q.texture = textures.Get(file, tw, th);
    if (!q.texture) {
      std::fprintf(stderr, "yardstick: %s: %s\n", file.c_str(), SDL_GetError());
      return false;
    }
    q.mirrored = mirrored != 0;
    for (int c = 0; c < 4; ++c) q.tint[c] = static_cast<Uint8>(tint[c]);
    quads.push_back(q);
  }
  return !quads.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  const bool replay = mode == "replay";
  const int first = mode == "present" ? 3 : 4;  // the first picture's argument
  if ((replay && argc != 4) || (!replay && (argc <= first || (mode != "present" && mode != "stay")))) {
    std::fprintf(stderr,
                 "usage: yardstick present N FILE.png... | replay K QUADS | "
                 "stay S N FILE.png...\n");
    return 2;
  }
  const double amount = mode == "present" ? 0 : std::atof(argv[2]);
  const int count = replay ? 0 : std::atoi(argv[first - 1]);
  // The game smooths its pictures as they scale; so does the yardstick.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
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
  if (replay) {
    yardstick::BareTextures textures(r);
    std::vector<yardstick::BareQuad> quads;
    if (!ReadQuads(argv[3], textures, quads)) {
      std::fprintf(stderr, "yardstick: no quads in %s\n", argv[3]);
      return 1;
    }
    DrainEvents();
    yardstick::DrawBareFrame(r, quads);
    std::vector<double> ms(static_cast<std::size_t>(std::max(1, static_cast<int>(amount))));
    for (double& frame : ms) {
      const double start = NowMs();
      DrainEvents();
      yardstick::DrawBareFrame(r, quads);
      frame = NowMs() - start;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("measure frame_ms_median %.3f\nmeasure frame_ms_min %.3f\n", ms[ms.size() / 2],
                ms[0]);
    std::fflush(stdout);
    return 0;
  }
  std::vector<SDL_Texture*> textures;
  for (int i = first; i < argc; ++i)
    if (!textures.emplace_back(IMG_LoadTexture(r, argv[i]))) {
      std::fprintf(stderr, "yardstick: %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
  DrainEvents();
  Draw(r, textures, count, 0);
  std::printf("measure first_present %.3f\n", EpochMs());
  if (mode == "stay") {
    const double until = NowMs() + amount * 1000.0;
    for (int f = 1; NowMs() < until; ++f) {
      DrainEvents();
      Draw(r, textures, count, f);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("measure peak_rss_kb %ld\n", usage.ru_maxrss);
  }
  std::fflush(stdout);
  // Like any program that is done: the operating system takes back the rest.
  return 0;
}
