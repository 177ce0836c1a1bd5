#pragma once
// The component single instance through which a long-lived manager is reached:
// `GameManager::Instance()`. The first component of T to wake up registers itself; a later
// one destroys itself. Asking for the instance before any exists finds one in the loaded
// scenes or, failing that, makes a stand-by object for it.
//
// The registration, the stand-by flag and the once-per-type Init all belong to one run:
// they are cleared when the application quits, so that a new run in the same process
// (the tests make many) starts as if the program had just started.
//
// A subclass that overrides Awake calls MonoSingleton<T>::Awake() from it and stops when
// the component was destroyed there (IsDestroyed()).

#include <string>

#include "engine/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "game/core/type_name.h"

namespace piecewise {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The registered instance, found or made on first use; none only when there is no world
  // to look in or the stand-by object could not be made.
  static T* Instance() {
    EnsureQuitHook();
    if (!m_Instance) {
      if (!engine::World::HasCurrent()) {
        engine::Log::Error("No world to find an instance of " + RegisteredTypeName<T>() + " in");
        return nullptr;
      }
      m_Instance = engine::World::Current().FindObjectOfType<T>();
      if (!m_Instance) CreateTemporaryInstance();
      InitOnce();
    }
    return m_Instance.get();
  }

  // Set when Instance had to make a stand-by object because none existed.
  static inline bool isTemporaryInstance = false;

  void Awake() override {
    EnsureQuitHook();
    T* self = static_cast<T*>(this);
    if (!m_Instance) {
      m_Instance = self;
    } else if (m_Instance.get() != self) {
      engine::Log::Error("Another instance of " + TypeName() +
                         " is already exist! Destroying self...");
      engine::World::Current().Destroy(*this, /*immediate=*/true);
      return;
    }
    InitOnce();
  }

  // Runs once per type and run, after the first instance is registered.
  virtual void Init() {}

 private:
  static void CreateTemporaryInstance() {
    const std::string name = RegisteredTypeName<T>();
    engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
    isTemporaryInstance = true;
    engine::GameObject& holder = engine::World::Current().CreateObject("Temp Instance of " + name);
    T* made = holder.AddComponent<T>();
    if (!m_Instance) m_Instance = made;
    if (!m_Instance) engine::Log::Error("Problem during the creation of " + name);
  }

  static void InitOnce() {
    if (_isInitialized || !m_Instance) return;
    _isInitialized = true;
    m_Instance->Init();
  }

  static void EnsureQuitHook() {
    if (quitHookAdded_) return;
    quitHookAdded_ = true;
    engine::World::AddQuitHook([] {
      m_Instance = nullptr;
      isTemporaryInstance = false;
      _isInitialized = false;
    });
  }

  static inline engine::Ref<T> m_Instance;
  static inline bool _isInitialized = false;
  static inline bool quitHookAdded_ = false;
};

}  // namespace piecewise
