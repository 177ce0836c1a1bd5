#include "game/core/facade.h"

#include <memory>
#include <string>

#include "engine/content.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/startup_notice.h"
#include "game/core/startup_seams.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Facade)

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

void Facade::Awake() {
  engine::World::Current().MarkSurviveSceneLoads(gameObject());
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  MonoSingleton<Facade>::Awake();
  if (IsDestroyed()) return;
  CreatePlayerData();
  Initialize();
}

void Facade::CreatePlayerData() {
  engine::GameObject& holder = engine::World::Current().CreateObject("PlayerData");
  PlayerData = holder.AddComponent<piecewise::PlayerData>();
}

void Facade::Initialize() {
  // A run without one of its pool templates cannot be played: stop before anything is made,
  // so that no screen starts a level of a game that is half there.
  for (const char* needed : {"CreateController", "ObjectPooling"})
    if (!engine::TemplateLibrary::Exists(needed)) {
      StopStartup(std::string("the template \"") + needed + "\" is missing (" +
                  engine::Content::Relative(engine::Content::Template(needed)) + ")");
      return;
    }
  createControllerObject_ = InstantiatePool("CreateController");
  CreateUIManager();
  objectPoolingObject_ = InstantiatePool("ObjectPooling");

  if (!GameManager)
    engine::Log::Error("Facade: the GameManager reference is not set in the boot scene");
  KeepForTheRun(GameManager ? &GameManager->gameObject() : nullptr, "GameManager");
  KeepForTheRun(UIManagerObject(), "UIManager");
  KeepForTheRun(createControllerObject_.get(), "CreateController");
  KeepForTheRun(objectPoolingObject_.get(), "ObjectPooling");
  KeepForTheRun(PlayerData ? &PlayerData->gameObject() : nullptr, "PlayerData");
}

engine::Ref<engine::GameObject> Facade::InstantiatePool(const char* templateName) {
  // A broken template is reported by the library with its file and the place in it; the
  // game starts without that pool.
  engine::TemplateInstance made = engine::TemplateLibrary::Instantiate(templateName);
  return made.ok() ? made.root->ref() : nullptr;
}

void Facade::StopStartup(const std::string& what) {
  engine::Log::Error("Start-up: " + what + "; start-up stops here");
  ShowStartupNotice("The game cannot start: " + what +
                    ".\n\nReinstalling the game brings it back.");
}

void Facade::CreateUIManager() {
  const auto& create = StartupSeams::Get().createUIManager;
  if (!create) {
    engine::Log::Info("Start-up: the screens are not built yet; no UIManager is created");
    return;
  }
  UIManager = create();
}

engine::GameObject* Facade::UIManagerObject() const {
  // Read through the component base: the screens' types are not known to the core.
  std::shared_ptr<engine::Component> screens = UIManager.weak().lock();
  return screens && !screens->IsDestroyed() ? &screens->gameObject() : nullptr;
}

void Facade::KeepForTheRun(engine::GameObject* object, const char* what) {
  if (!object) {
    engine::Log::Info(std::string("Start-up: no ") + what + " to keep across scene loads");
    return;
  }
  engine::World::Current().MarkSurviveSceneLoads(*object);
}

void Facade::Vibrate() {
  if (!PlayerData || PlayerData->m_VibrateState != 1) return;
  if (!engine::Runtime::HasCurrent()) return;
  if (engine::Haptics* haptics = engine::Runtime::Current().service<engine::Haptics>())
    haptics->Vibrate();
}

}  // namespace piecewise
