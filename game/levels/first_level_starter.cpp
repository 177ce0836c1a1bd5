/*
 * Carries play from level to level by itself: Start puts the level manager on chapter 1 and loads
 * the level at the stored counter, and a win event then leads through OnWin to a delayed routine
 * that asks for the next level. The advancing_ flag, shared by those two, drops wins that arrive
 * during the delay.
 */
#include "game/levels/first_level_starter.h"

#include "engine/log.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/world.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"

namespace piecewise {
namespace {
LevelManager* Levels() {
  GameManager* game = GameManager::Instance();
  LevelManager* levels = game ? game->LevelManager.get() : nullptr;
  if (!levels) engine::Log::Error("FirstLevelStarter: the GameManager has no LevelManager; no level is started");
  return levels;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(FirstLevelStarter)

void FirstLevelStarter::Awake() {
  engine::World::Current().MarkSurviveSceneLoads(gameObject());
  EventHandler::RegisterEvent(EventID::m_win_game, EventCallback(this, &FirstLevelStarter::OnWin));
}

void FirstLevelStarter::OnDestroy() {
  EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback(this, &FirstLevelStarter::OnWin));
}

void FirstLevelStarter::Start() {
  if (LevelManager* levels = Levels()) {
    levels->SetPlayChapter(1);
    levels->ReloadLevelChatoper();
  }
}

void FirstLevelStarter::OnWin() {
  // One advance per win, however many pieces finish gliding afterwards.
  if (advancing_) return;
  advancing_ = true;
  StartRoutine(NextLevelAfterDelay());
}

engine::Routine FirstLevelStarter::NextLevelAfterDelay() {
  co_await engine::WaitSeconds{nextLevelDelay};
  // Cleared before the load is asked for, so the next win is heard even when no manager was found
  // here.
  advancing_ = false;
  if (LevelManager* levels = Levels()) levels->LoadNextSceneChapter();
}

}  // namespace piecewise
