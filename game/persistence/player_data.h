#pragma once
// The player's progress and counters, kept in the persistent key-value store. A few values
// are cached in fields when the component is created; the others are read from the store
// on every access. Every write goes to the store at once.
//
// Callers read the cached fields (m_HintNum, m_VibrateState, ...) directly and change them
// only through their properties, which write the store as well.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class PlayerData : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("m_coin", &Self::m_coin)
        .Add("m_SoundState", &Self::m_SoundState)
        .Add("m_MusicState", &Self::m_MusicState)
        .Add("m_VibrateState", &Self::m_VibrateState)
        .Add("m_LosingVirginity", &Self::m_LosingVirginity)
        .Add("m_HintNum", &Self::m_HintNum)
        .Add("perfectCount", &Self::perfectCount);
  }

  // Records the version of the first launch, then loads the cached fields.
  void Awake() override;

  int Coin() const { return m_coin; }
  void SetCoin(int value);
  int SoundState() const { return m_SoundState; }
  void SetSoundState(int value);
  int MusicState() const { return m_MusicState; }
  void SetMusicState(int value);
  int VibrateState() const { return m_VibrateState; }
  void SetVibrateState(int value);
  int LosingVirginity() const { return m_LosingVirginity; }
  void SetLosingVirginity(int value);
  int HintNum() const { return m_HintNum; }
  void SetHintNum(int value);

  int SkipNum() const;
  void SetSkipNum(int value);

  // 0-based level counters; writing one raises the chapter's highest level when passed.
  int LevelChapter01() const;
  void SetLevelChapter01(int value);
  int LevelChapter02() const;
  void SetLevelChapter02(int value);
  int LevelChapter03() const;
  void SetLevelChapter03(int value);

  int HightestLevelChapter01() const;
  void SetHightestLevelChapter01(int value);
  int HightestLevelChapter02() const;
  void SetHightestLevelChapter02(int value);
  int HightestLevelChapter03() const;
  void SetHightestLevelChapter03(int value);

  // True until the first launch has been acknowledged; only false is ever written.
  bool IsFirstOpenGame() const;
  void SetIsFirstOpenGame(bool value);

  // Cached store values (read directly, written through the properties above).
  int m_coin = 10000;
  int m_SoundState = 1;
  int m_MusicState = 1;
  int m_VibrateState = 1;
  int m_LosingVirginity = 1;
  int m_HintNum = 10;

  // Wins since the last reward offer; not stored, so every launch starts at 0.
  int perfectCount = 0;

 private:
  void SetLevel(int chapter, int value);
  int Highest(int chapter) const;
  void SetHighest(int chapter, int value);
};

}  // namespace piecewise
