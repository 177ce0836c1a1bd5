/*
 * Sets up the process for one run in three steps that a caller takes in turn. StartRuntime resets
 * engine state and builds the runtime, which OpenSaveStore then needs as its argument.
 * LoadFirstScene takes no runtime and goes through whichever scene loader is current when it is
 * called. The last two report trouble as a line of text, with an empty string meaning success.
 */
#include "app/boot/game_boot.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/image_codec.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_library.h"
#include "engine/store/key_value_store.h"
#include "engine/version.h"
#include "platform/sdl/sdl_image_codec.h"

namespace piecewise {

std::unique_ptr<engine::Runtime> StartRuntime(const BootSettings& settings) {
  // Clearing comes before the content line is logged, so that line stays in the new run's log.
  engine::Log::Clear();
  engine::Content::SetRoot(settings.contentDir);
  engine::Log::Info("Content: " + settings.contentDir.string());
  engine::TemplateLibrary::ClearCache();
  engine::Random::Seed(settings.seed);

  engine::RuntimeOptions options;
  options.headless = settings.headless;
  options.profileDir = settings.profileDir;
  options.appVersion = engine::AppVersion();
  options.screenSize = settings.canvasSize;
  // The options are moved from here, so nothing below may read them again.
  auto runtime = std::make_unique<engine::Runtime>(std::move(options));
  // Saved pictures (the game's file utilities) are encoded by the platform.
  runtime->SetService<engine::ImageCodec>(platform::CreateSdlImageCodec());
  return runtime;
}

std::string OpenSaveStore(engine::Runtime& runtime) {
  const engine::KeyValueStore& store = runtime.store();
  // Locked is the one state that stops the game; any other state, good or bad, answers empty.
  if (store.OpenState() != engine::StoreOpenState::Locked) return {};
  return "the save file " + store.FilePath().string() +
         " is locked by another program; close it and start again";
}

std::string LoadFirstScene(const std::string& scene) {
  std::string error = engine::SceneLoader::Current().LoadNow(scene);
  if (error.empty()) return {};
  return "cannot boot scene \"" + scene + "\": " + error;
}

}  // namespace piecewise
