#pragma once
// The base of every level's puzzle controller. While enabled it takes the gameplay
// screen's hints ("on_hint"); it announces the level when enabled ("start_game"). Each
// puzzle kind decides when it is solved (CheckWin) and then runs the shared win steps
// (OnWin): the reward counter, "win_game", the jingle, the level's played flag, the
// analytics event with the hints used, and no more touches on any piece.
//
// The win happens once per controller, and only while its level is being played: once the
// player has left the level (LeaveLevel), nothing still pending in it can win it. A replay
// loads the scene again and so starts with a fresh controller.
//
// Two rules every kind follows, with the helpers below (game/minigames/README.md):
//   - a move starts by stopping the item's previous tween (StartMove), so a new drag, a hint
//     or a snap never runs beside an older one;
//   - while a hint moves pieces, the pieces it moves take no input until it ends
//     (HintMove, IsHintMoving).

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/tween/tween.h"

namespace piecewise {

class Minigame : public engine::Component {
 public:
  // The integer store key that marks a level as won: this prefix and the scene's name.
  static inline const std::string kLevelPlayedPrefix = "LevelPlay_";
  static inline const std::string kHintsUsedEventPrefix = "use_hint_chap_level_";
  static inline const std::string kNoHintsMessage = "This level has no hints!";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("hintCountTracking", &Self::hintCountTracking).Add("isWon", &Self::isWon);
  }

  virtual bool IsHaveHint() { return true; }

  // Registers OnHint (the most derived one) for "on_hint", then raises "start_game".
  void OnEnable() override;
  void OnDisable() override;

  // Counts the hint, or tells the player that the level has none. A won or left level
  // counts none: the hint cannot run there.
  virtual void OnHint();
  // The shared win steps, once.
  virtual void OnWin();
  // No 2D collider of the loaded scenes takes pointer presses or contacts any more.
  virtual void DisableColliders();
  // Each puzzle kind tests its own winning condition here and calls OnWin.
  virtual void CheckWin() {}

  int hintCount() const { return hintCountTracking; }
  bool won() const { return isWon; }

  // Stops every tween of the item (without completing it): the first step of any move.
  static void StartMove(engine::GameObject& item);
  // A hint moves the piece with this tween: the piece takes no input until it ends.
  void HintMove(engine::GameObject& piece, engine::Tween tween);
  // Whether a hint's tween still moves the piece.
  bool IsHintMoving(const engine::GameObject& piece) const;

  // The hint just counted did not run after all (the player declined it): it is not
  // counted against the level's stars.
  void HintNotRun();

  // The player left the level (went home): every tween of the level's objects stops and
  // nothing still pending wins it.
  virtual void LeaveLevel();
  bool left() const { return left_; }

  // The root object that holds a first level's how-to-play hand; a win hides it.
  static constexpr const char* kHowToPlayName = "Tutorial";

 private:
  void HideHowToPlay();
  void RaisePerfectCount();
  void MarkLevelPlayed();
  void ReportHintsUsed();

  int hintCountTracking = 0;
  bool isWon = false;
  bool left_ = false;
  struct HintMoving {
    const engine::GameObject* piece;  // only compared, never followed
    engine::Tween tween;
  };
  std::vector<HintMoving> hintMoves_;
};

}  // namespace piecewise
