#include "platform/sdl/sdl_window_display.h"

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/scene/scene_loader.h"
#include "platform/sdl/sdl_png_writer.h"

namespace platform {

std::shared_ptr<SdlWindowDisplay> SdlWindowDisplay::Create(const WindowOptions& options,
                                                           std::string* error) {
  auto fail = [error](const char* what) {
    if (error) *error = std::string(what) + " (SDL: " + SDL_GetError() + ")";
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display available");
  WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    auto none = fail("cannot open a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
  }
  RendererPtr renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    auto none = fail("cannot draw in the window");
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
  }
  return std::make_shared<SdlWindowDisplay>(std::move(window), std::move(renderer),
                                            engine::Vec2{1080, 1920});
}

SdlWindowDisplay::SdlWindowDisplay(WindowPtr window, RendererPtr renderer, engine::Vec2 canvas)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      frames_(std::make_unique<SdlFrameRenderer>(renderer_.get(),
                                                 std::make_shared<SdlDecodedPictures>())),
      canvas_(canvas) {
  engine::Camera::SetScreenSize(canvas_);
  sceneListener_ =
      engine::SceneLoader::AddSceneLoadedListener([this](engine::Scene&) { sceneChanged_ = true; });
}

SdlWindowDisplay::~SdlWindowDisplay() {
  engine::SceneLoader::RemoveSceneLoadedListener(sceneListener_);
  // The drawing caches go with the renderer, before the video subsystem does.
  frames_.reset();
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vec2 SdlWindowDisplay::FrameSize() {
  // SDL moves its viewport to a new size only once the resize's event has come through; a
  // frame drawn before then would land in a corner of the larger window, or be cut off.
  SDL_RenderSetViewport(renderer_.get(), nullptr);
  return OutputSize();
}

engine::Vec2 SdlWindowDisplay::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindowDisplay::Present() {
  // F11 from the keyboard or from a script: the window answers it as it draws the frame.
  if (engine::Input::GetKeyDown(engine::Key::F11)) ToggleFullScreen();
  engine::BuildFrame(list_, canvas_);
  frames_->Draw(list_, FrameSize());
  // The pictures of the level left behind go once the new one has shown.
  if (sceneChanged_) frames_->ReleaseTexturesNotDrawn();
  sceneChanged_ = false;
  SDL_RenderPresent(renderer_.get());
}

bool SdlWindowDisplay::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  // What the player sees: the frame drawn into the window as it is now, letterbox and all,
  // read back from the window's own renderer.
  engine::BuildFrame(list_, canvas_);
  const engine::Vec2 size = FrameSize();
  frames_->Draw(list_, size);
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  const bool read =
      surface && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                      surface->pixels, surface->pitch) == 0;
  SDL_RenderPresent(renderer_.get());
  if (!read) {
    if (error)
      *error = std::string("cannot read the window's pixels (SDL: ") + SDL_GetError() + ")";
    return false;
  }
  return WritePng(surface.get(), file, error);
}

void SdlWindowDisplay::ToggleFullScreen() {
  SDL_Window* window = window_.get();
  if (windowed_) {
    const SDL_Rect was = *windowed_;
    windowed_.reset();
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, was.w, was.h);
    SDL_SetWindowPosition(window, was.x, was.y);
    return;
  }
  SDL_Rect screen{};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (index < 0 || SDL_GetDisplayBounds(index, &screen) != 0 || screen.w <= 0 || screen.h <= 0) {
    engine::Log::Warning(std::string("Window: cannot switch full screen (SDL: ") + SDL_GetError() +
                         ")");
    return;
  }
  SDL_Rect was{};
  SDL_GetWindowPosition(window, &was.x, &was.y);
  SDL_GetWindowSize(window, &was.w, &was.h);
  windowed_ = was;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, screen.x, screen.y);
  SDL_SetWindowSize(window, screen.w, screen.h);
  SDL_RaiseWindow(window);
}

bool SdlWindowDisplay::IsFullScreen() const {
  return windowed_.has_value();
}

engine::Vec2 SdlWindowDisplay::WindowToCanvas(int x, int y) const {
  // Mouse positions come in window points; on a hi-DPI screen the output has more pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  engine::Vec2 out = OutputSize();
  engine::Vec2 pixels{x * out.x / static_cast<float>(std::max(ww, 1)),
                      y * out.y / static_cast<float>(std::max(wh, 1))};
  return Letterbox::Fit(canvas_, out).ToCanvas(pixels);
}

}  // namespace platform
