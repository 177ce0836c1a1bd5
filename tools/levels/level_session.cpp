#include "tools/levels/level_session.h"

#include "engine/store/key_value_store.h"

#include "engine/animation/animator_controllers.h"
#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/assets.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_library.h"
#include "game/minigames/contract/minigame.h"
#include "platform/headless/silent_audio.h"

namespace piecewise::levels {

LevelSession::LevelSession(const std::filesystem::path& contentRoot, std::uint64_t seed) {
  engine::Log::Clear();
  // The game's own log is kept (a failed load is reported from it), not echoed over the
  // check's report.
  engine::Log::SetEcho(false);
  engine::Content::SetRoot(contentRoot);
  engine::Assets::Clear();
  engine::AnimatorControllers::Clear();
  engine::TemplateLibrary::ClearCache();
  engine::Random::Seed(seed);
  engine::Input::Reset();
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
  runtime_->SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
  // The check plays levels, not the first launch: the one-time sound advice would lie over
  // every piece until it is dismissed.
  runtime_->store().SetInt("OpenGame", 1);
}

LevelSession::~LevelSession() {
  runtime_->Quit();
  engine::Input::Reset();
  engine::Log::SetEcho(true);
}

void LevelSession::Tick() {
  runtime_->Tick();
  ++frames_;
}

bool LevelSession::TickUntil(const std::function<bool()>& done, int most) {
  for (int i = 0; i < most && !done(); ++i) Tick();
  return done();
}

std::string LevelSession::Load(const std::string& level) {
  if (std::string error = Boot(); !error.empty()) return error;
  return LoadLevel(level);
}

std::string LevelSession::Boot() {
  engine::SceneLoader& loader = engine::SceneLoader::Current();
  if (std::string error = loader.LoadNow("Boot"); !error.empty()) return "cannot boot: " + error;
  // The boot scene starts the player's level of its own on its first frame; let that
  // frame run and the load settle first, or it would replace the level under check.
  Tick();
  if (!TickUntil([&] { return !loader.busy(); }, kLoadFrames))
    return "the boot scene's own load never ends";
  return {};
}

std::string LevelSession::LoadLevel(const std::string& level) {
  engine::SceneLoader& loader = engine::SceneLoader::Current();
  const std::size_t logged = engine::Log::Lines().size();
  auto op = loader.LoadAsync(level);
  if (!TickUntil([&] { return op->isDone(); }, kLoadFrames))
    return "the load did not complete in " + std::to_string(kLoadFrames) + " frames";
  if (op->failed()) return op->error();
  level_ = level;
  Tick();  // the level's components start
  // A level that loads with a complaint (a sprite not found, a bad reference, a controller
  // unhappy with its data) is not a level to ship, even if it can be won.
  const auto lines = engine::Log::Lines();
  for (std::size_t i = logged; i < lines.size(); ++i)
    if (lines[i].level != engine::LogLevel::Info) return "loading it reported: " + lines[i].text;
  if (!controller()) return "the scene has no puzzle controller (a Minigame)";
  return {};
}

Minigame* LevelSession::controller() const {
  if (level_.empty()) return nullptr;
  engine::Scene* scene = runtime_->world().FindScene(level_);
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (!root->IsDestroyed())
      if (auto* c = root->GetComponentInChildren<Minigame>()) return c;
  return nullptr;
}

}  // namespace piecewise::levels
