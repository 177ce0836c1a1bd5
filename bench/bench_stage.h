#pragma once
// The stage of a puzzle's frame benchmarks: a headless run on the shipped content with
// silent audio and the reference screen, and the main camera the levels are laid out for
// (10.8 x 19.2 world units).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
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

// A shipped level on the stage: loaded into its own scene, started, with the pointer fed
// through the main camera. `error` says why it did not load.
struct LevelOnStage {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  std::string error;

  // `before` runs once the stage is set and before the level is made (sounds, say).
  explicit LevelOnStage(const std::string& level,
                        const std::function<void(engine::World&)>& before = {}) {
    PrepareRun(rt);
    auto& world = rt.world();
    world.SetActiveScene(world.CreateScene(level));
    camera = AddMainCamera(world);
    if (before) before(world);
    const engine::ParsedFile file = engine::ReadSceneFile(ContentRoot() / "scenes" / (level + ".json"));
    error = file.error;
    if (file.ok()) error = engine::InstantiateFile(file, world.activeScene(), nullptr).error;
    if (!error.empty()) error = "content/scenes/" + level + ".json did not load: " + error;
    rt.Tick();  // Start of everything
  }

  template <class T>
  T* Find() {
    return rt.world().FindObjectOfType<T>();
  }

  void Frame(engine::Vec2 world, bool down) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), down);
    rt.Tick();
  }
};

// The measured frames of a drag: pressed at `start`, then one frame at each point of
// `path(step)` (step counting from 0), each followed by the frame's draw list. Answers the
// draw list's size at the end, and lets the pointer go.
inline std::size_t DragFrames(benchmark::State& state, LevelOnStage& level, engine::Vec2 start,
                              const std::function<engine::Vec2(int step)>& path) {
  level.Frame(start, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    level.Frame(path(step++), true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list.items.data());
  }
  engine::Input::Reset();
  return list.items.size();
}

// A point going once round a circle every 240 frames.
inline engine::Vec2 Round(int step, engine::Vec2 centre, engine::Vec2 radius) {
  const float a = static_cast<float>(step % 240) * (6.2831853f / 240.0f);
  return centre + engine::Vec2{std::cos(a) * radius.x, std::sin(a) * radius.y};
}

}  // namespace piecewise::bench
