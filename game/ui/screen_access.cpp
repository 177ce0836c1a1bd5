/*
 * Looks each manager up afresh on every call and gives null when the singleton or the reference it
 * holds is missing, so callers test the result every time.
 */
#include "game/ui/screen_access.h"

#include "game/core/facade.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "game/persistence/player_data.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

LevelManager* Levels() {
  GameManager* game = GameManager::Instance();
  return game ? game->LevelManager.get() : nullptr;
}

PlayerData* Progress() {
  Facade* facade = Facade::Instance();
  return facade ? facade->PlayerData.get() : nullptr;
}

UIManager* Screens() {
  return UIManager::Instance();
}

}  // namespace piecewise
