/*
 * Runs the shared life of a puzzle level: it takes hints while enabled, carries out the win steps
 * once and stops all movement when the player leaves. The flags isWon and left_ close both the
 * counting of hints and the win. The hint counter rises in OnHint, may fall again in HintNotRun,
 * and is reported and then cleared by OnWin. Hint tweens are kept in a list, so a piece can be
 * asked whether one still moves it.
 */
#include "game/minigames/contract/minigame.h"

#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/facade.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "game/minigames/contract/hint_message_sink.h"
#include "game/services/firebase_manager.h"

namespace piecewise {

void Minigame::OnEnable() {
  // Registered before the start event is raised, so the hint handler is in place when the
  // listeners of that event run.
  EventHandler::RegisterEvent(EventID::m_on_hint, EventCallback(this, &Minigame::OnHint));
  EventHandler::ExecuteEvent(EventID::m_start_game);
}

void Minigame::OnDisable() {
  EventHandler::UnregisterEvent(EventID::m_on_hint, EventCallback(this, &Minigame::OnHint));
}

void Minigame::OnHint() {
  if (!IsHaveHint()) {
    HintMessageSink::ShowMessage(kNoHintsMessage);
    return;
  }
  if (isWon || left_) return;
  ++hintCountTracking;
}

void Minigame::HintNotRun() {
  // Stops at zero: OnWin clears the counter, and a decline arriving after that would otherwise
  // make it negative.
  if (hintCountTracking > 0) --hintCountTracking;
}

void Minigame::OnWin() {
  if (isWon || left_) return;
  // Before "win_game": the result screen hears it at once and reads the raised counter.
  RaisePerfectCount();
  EventHandler::ExecuteEvent(EventID::m_win_game);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(SoundName::GAMEWIN);
  engine::Log::Info("Win");
  MarkLevelPlayed();
  // Has to run before the counter is cleared, because the event name carries it: 3 hints at
  // LevelChapter 12 give "use_hint_chap_level_12_3".
  ReportHintsUsed();
  hintCountTracking = 0;
  DisableColliders();
  HideHowToPlay();
  isWon = true;
}

void Minigame::HideHowToPlay() {
  // A first level's how-to-play hand has nothing left to show on a solved board (a level
  // won by hints never had the move that takes it away).
  const engine::Scene* scene = gameObject().root().scene();
  if (!scene) return;
  for (const auto& root : scene->roots())
    if (!root->IsDestroyed() && root->name() == kHowToPlayName) root->SetActive(false);
}

void Minigame::StartMove(engine::GameObject& item) {
  engine::Tween::KillAll(item);
}

void Minigame::HintMove(engine::GameObject& piece, engine::Tween tween) {
  // Ended tweens are dropped at each addition, so the list does not grow with every hint of a long
  // level.
  std::erase_if(hintMoves_, [](const HintMoving& m) { return !m.tween.IsActive(); });
  hintMoves_.push_back({&piece, tween});
}

bool Minigame::IsHintMoving(const engine::GameObject& piece) const {
  for (const HintMoving& m : hintMoves_)
    if (m.piece == &piece && m.tween.IsActive()) return true;
  return false;
}

void Minigame::LeaveLevel() {
  // Set before any tween is stopped, so OnHint and OnWin already refuse while the objects are
  // being walked.
  left_ = true;
  engine::Scene* scene = gameObject().root().scene();
  if (!scene) return;
  std::vector<engine::GameObject*> objects;
  for (const auto& root : scene->roots()) objects.push_back(root.get());
  // Visits the whole hierarchy with its own stack. A destroyed object is passed over together with
  // its children.
  while (!objects.empty()) {
    engine::GameObject* o = objects.back();
    objects.pop_back();
    if (o->IsDestroyed()) continue;
    engine::Tween::KillAll(*o);
    for (const auto& child : o->children()) objects.push_back(child.get());
  }
}

void Minigame::DisableColliders() {
  engine::Physics2D::DisableAllColliders();
}

void Minigame::RaisePerfectCount() {
  Facade* facade = Facade::Instance();
  if (!facade || !facade->PlayerData) {
    engine::Log::Error("Minigame: no progress store; this win does not count towards a reward");
    return;
  }
  ++facade->PlayerData->perfectCount;
}

void Minigame::MarkLevelPlayed() {
  engine::Scene* scene = engine::World::Current().activeScene();
  if (!scene || !engine::Runtime::HasCurrent()) {
    engine::Log::Error("Minigame: no active scene to mark as won");
    return;
  }
  // A scene named "Level7" is stored under "LevelPlay_Level7".
  engine::Runtime::Current().store().SetInt(kLevelPlayedPrefix + scene->name(), 1);
}

void Minigame::ReportHintsUsed() {
  GameManager* game = GameManager::Instance();
  LevelManager* levels = game ? game->LevelManager.get() : nullptr;
  if (!levels) {
    engine::Log::Error("Minigame: no level manager; the hints used in this level are not reported");
    return;
  }
  FirebaseManager::LogEvent(kHintsUsedEventPrefix + std::to_string(levels->LevelChapter()) + "_" +
                            std::to_string(hintCountTracking));
}

}  // namespace piecewise
