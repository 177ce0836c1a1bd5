#pragma once
// The stage of a puzzle's frame benchmarks: a headless run on the shipped content with
// silent audio and the reference screen, and the main camera the levels are laid out for
// (10.8 x 19.2 world units).

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"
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

// A sound manager playing these effects from the shipped clips, each on a player of its own,
// so that a frame pays for the sounds it asks for as in the game.
inline void AddSoundManager(engine::World& world,
                            std::initializer_list<std::pair<SoundName, const char*>> effects) {
  auto& o = world.CreateObject("SoundManager");
  auto* sounds = o.AddComponent<SoundManager>();
  for (auto [name, clip] : effects) {
    sounds->AudioClips.push_back({name, SoundType::SFX, engine::AudioClip::Find(clip), {}});
    auto* player = o.AddComponent<engine::AudioSource>();
    player->SetClip(sounds->AudioClips.back().clip);
    sounds->AudioClips.back().audioSource = player;
  }
}

}  // namespace piecewise::bench
