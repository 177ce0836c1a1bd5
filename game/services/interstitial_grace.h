#pragma once
// A new player's grace before the first interstitial: none before the player's
// Constant::interMinWins-th win and before Constant::interMinSeconds seconds of play.
//
// Both counts are kept in the store ("InterGraceWins", "InterGraceSeconds"), so the grace
// belongs to the player's first sessions, not to every launch: a player who played a
// minute, closed the game and came back has two minutes of grace left, and one past it
// never gets it again. Seconds are counted while the game runs, in real time, and only
// while they still matter (below Constant::interMinSeconds); they reach the store once per
// whole second.

namespace piecewise {

class InterstitialGrace {
 public:
  static constexpr const char* kWinsKey = "InterGraceWins";
  static constexpr const char* kSecondsKey = "InterGraceSeconds";

  void CountWin();
  void AddPlaySeconds(float seconds);

  long long Wins() const;
  double PlaySeconds() const;
  // False while the grace lasts; says so in the log.
  bool Allows() const;

 private:
  double unsaved_ = 0;
};

}  // namespace piecewise
