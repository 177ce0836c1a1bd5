#pragma once
// The stage of a puzzle's frame benchmarks: a headless run on the shipped content with
// silent audio and the reference screen, and the main camera the levels are laid out for
// (10.8 x 19.2 world units).

#include <filesystem>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "platform/headless/silent_audio_output.h"

namespace piecewise::bench {

inline std::filesystem::path ContentRoot() {
  return PIECEWISE_CONTENT_DIR;
}

// Quiet log, the shipped content, silent audio, the reference screen.
inline void PrepareRun(engine::Runtime& rt) {
  engine::Log::SetEcho(false);
  engine::Content::SetRoot(ContentRoot());
  rt.SetService<engine::AudioOutput>(std::make_shared<platform::SilentAudioOutput>());
  engine::Camera::SetScreenSize({1080, 1920});
}

// The main camera, in the world's active scene.
inline engine::Camera* AddMainCamera(engine::World& world) {
  auto& cam = world.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 0, -10});
  auto* camera = cam.AddComponent<engine::Camera>();
  camera->orthographicSize = 9.6f;
  return camera;
}

}  // namespace piecewise::bench
