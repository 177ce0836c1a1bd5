#pragma once
// Owns the screens: makes each one once from its template at start-up, keeps it for the
// whole run and can hide them all at once.

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "game/core/mono_singleton.h"
#include "game/core/type_name.h"
#include "game/ui/ui_behavior.h"

namespace piecewise {

class pfb_Home;
class pfb_Gameplay;
class pfb_Result;
class pfb_Settings;
class PerfectRewardPanel;

class UIManager : public MonoSingleton<UIManager> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}

  // Makes the five screens; false (with the template and the component named in the log)
  // when one cannot be made, and the screens made so far are removed again.
  bool Initialize();

  // Instantiates template `path`, keeps it across scene loads and answers its T; none when
  // the template is missing or has no T on its root.
  template <class T>
  T* InstantiateAndSetExistUIByName(const std::string& path);

  void DeactivateAllPopup();

  engine::Ref<piecewise::pfb_Home> pfb_Home;
  engine::Ref<piecewise::pfb_Gameplay> pfb_Gameplay;
  engine::Ref<piecewise::pfb_Result> pfb_Result;
  engine::Ref<piecewise::pfb_Settings> pfb_Settings;
  engine::Ref<PerfectRewardPanel> pfb_RewardPanel;
  std::vector<engine::Ref<UIBehavior>> listPopup;

 private:
  void DestroyMade();
  std::vector<engine::Ref<engine::GameObject>> made_;
};

template <class T>
T* UIManager::InstantiateAndSetExistUIByName(const std::string& path) {
  engine::TemplateInstance instance = engine::TemplateLibrary::Instantiate(path);
  if (!instance.ok()) {
    engine::Log::Error("Start-up: the screen template \"" + path + "\" could not be made");
    return nullptr;
  }
  made_.push_back(instance.root->ref());
  T* component = instance.root->GetComponent<T>();
  if (!component) {
    engine::Log::Error("Start-up: the screen template \"" + path + "\" has no " +
                       RegisteredTypeName<T>() + " component on its root");
    return nullptr;
  }
  engine::World::Current().MarkSurviveSceneLoads(*instance.root);
  if constexpr (std::is_base_of_v<UIBehavior, T>)
    listPopup.push_back(component);
  else
    listPopup.push_back(nullptr);
  return component;
}

}  // namespace piecewise
