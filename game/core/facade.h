#pragma once
// The start-up object of the boot scene. On creation it keeps itself for the whole run,
// fixes the frame-rate target, creates the progress store, the screen owner and the two
// object pools, and marks all of them to survive scene loads, so that every level scene
// loaded afterwards finds them in place. Reached as Facade::Instance().
//
// A missing pool template stops the sequence before anything is made, with an error naming
// its file, and a notice on screen tells the player what is missing.

#include <string>

#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/core/assets_manager.h"
#include "game/core/config_controller.h"
#include "game/core/game_manager.h"
#include "game/core/mono_singleton.h"
#include "game/core/tutorial_controller.h"
#include "game/persistence/player_data.h"

namespace piecewise {

class UIManager;

class Facade : public MonoSingleton<Facade> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("GameManager", &Self::GameManager)
        .Add("ConfigController", &Self::ConfigController)
        .Add("TutorialController", &Self::TutorialController)
        .Add("AssetsManager", &Self::AssetsManager)
        .Add("isHackMode", &Self::isHackMode)
        .Add("isTestMode", &Self::isTestMode);
  }

  // The start-up sequence. A second Facade destroys itself at registration and stops
  // there: the run keeps the first one's store, screens and pools.
  void Awake() override;

  // Creates and keeps the shared managers.
  void Initialize();

  // One standard vibration, when the player has vibration on and the device can vibrate.
  void Vibrate();

  void ClearData() {}

  // Made at start-up.
  engine::Ref<piecewise::PlayerData> PlayerData;
  engine::Ref<piecewise::UIManager> UIManager;
  // Authored in the boot scene.
  engine::Ref<piecewise::GameManager> GameManager;
  engine::Ref<piecewise::ConfigController> ConfigController;
  engine::Ref<piecewise::TutorialController> TutorialController;
  engine::Ref<piecewise::AssetsManager> AssetsManager;
  bool isHackMode = false;
  bool isTestMode = false;

 private:
  void CreatePlayerData();
  engine::Ref<engine::GameObject> InstantiatePool(const char* templateName);
  // Logs why start-up stops and shows it to the player.
  void StopStartup(const std::string& what);
  void CreateUIManager();
  engine::GameObject* UIManagerObject() const;
  void KeepForTheRun(engine::GameObject* object, const char* what);

  // The roots made from the "CreateController" and "ObjectPooling" templates.
  engine::Ref<engine::GameObject> createControllerObject_;
  engine::Ref<engine::GameObject> objectPoolingObject_;
};

}  // namespace piecewise
