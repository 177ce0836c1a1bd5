#include "game/levels/first_level_starter.h"

#include "engine/log.h"
#include "engine/scene/field_registry.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(FirstLevelStarter)

void FirstLevelStarter::Start() {
  GameManager* game = GameManager::Instance();
  LevelManager* levels = game ? game->LevelManager.get() : nullptr;
  if (!levels) {
    engine::Log::Error(
        "FirstLevelStarter: the GameManager has no LevelManager; no level is started");
    return;
  }
  levels->SetPlayChapter(1);
  levels->ReloadLevelChatoper();
}

}  // namespace piecewise
