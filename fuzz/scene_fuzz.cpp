// Scenes and templates: any bytes as a scene file and as a template file, read, made in a
// headless game (silent audio, off-screen display) and run for a few frames. The content
// folder is the shipped one with the fuzzed scene and template beside the shipped ones, so
// an input may use every shipped template, sprite and font.

#include "app/boot/game_boot.h"
#include "engine/audio/audio_output.h"
#include "engine/render/display.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_platform.h"

namespace {
namespace fs = std::filesystem;

constexpr int kFrames = 3;

// The shipped content, linked entry by entry, with scenes/ and templates/ folders of their
// own that also link every shipped file.
fs::path MakeContent() {
  const fs::path root = fuzz::Scratch() / "content";
  fs::create_directories(root);
  for (const fs::directory_entry& entry : fs::directory_iterator(fuzz::ShippedContent())) {
    const fs::path name = entry.path().filename();
    if (name != "scenes" && name != "templates") {
      fs::create_directory_symlink(entry.path(), root / name);
      continue;
    }
    fs::create_directories(root / name);
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
      fs::create_symlink(file.path(), root / name / file.path().filename());
  }
  // The fuzzed template, made as the only object of a scene.
  fuzz::WriteFile(root / "scenes" / "FuzzHost.json",
                  R"({"objects": [{"template": "Fuzz", "name": "Made"}]})");
  return root;
}

// Loads the scene the way levels are loaded (read on a worker thread, made on a later frame),
// then runs a few frames.
void Play(const std::string& scene) {
  engine::Runtime& runtime = engine::Runtime::Current();
  std::shared_ptr<engine::SceneLoadOperation> load = runtime.loader().LoadAsync(scene);
  while (!load->isDone()) runtime.Tick();
  if (load->failed()) return;
  for (int i = 0; i < kFrames; ++i) runtime.Tick();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path content = MakeContent();
  static const std::shared_ptr<engine::Display> display =
      platform::CreateOffscreenDisplay(engine::Vec2{1080, 1920});
  fuzz::QuietLog();
  const std::string text = fuzz::Text(data, size);
  const std::string label = "scenes/Fuzz.json";
  const engine::ParsedFile parsed = engine::ParseSceneText(text, label);
  if (!parsed.ok())
    fuzz::Require(parsed.error.starts_with(label), "names the file: " + parsed.error);
  fuzz::WriteFile(content / "scenes" / "Fuzz.json", text);
  fuzz::WriteFile(content / "templates" / "Fuzz.json", text);

  std::unique_ptr<engine::Runtime> runtime =
      piecewise::StartRuntime(piecewise::BootSettings{content, {}, 1, true, {1080, 1920}});
  runtime->SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
  if (display) runtime->SetService<engine::Display>(display);
  if (parsed.ok()) Play("Fuzz");
  Play("FuzzHost");
  runtime->Quit();
  return 0;
}
