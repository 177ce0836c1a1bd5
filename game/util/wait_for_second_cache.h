/*
 * Shares wait objects between routines so that common delays need not be built anew at each use.
 * Frequent durations are constants, in WaitSeconds and WaitRealSeconds kinds; other WaitSeconds
 * durations are built on first request and kept in a map. The constants are not in that map, so
 * asking GetWFSCache for 0.5 creates its own entry.
 */
#pragma once
// Ready-made waits for routines, and one cached wait per duration asked for.

#include <map>

#include "engine/time/routine.h"

namespace piecewise {

class WaitForSecondCache {
 public:
  static inline const engine::WaitSeconds WAIT_TIME_MIN{0.05f};
  static inline const engine::WaitSeconds WAIT_TIME_ZERO_POINT_ONE{0.1f};
  static inline const engine::WaitSeconds WAIT_TIME_QUARTER{0.25f};
  static inline const engine::WaitSeconds WAIT_TIME_ZERO_POINT_THIRTY_FIVE{0.35f};
  static inline const engine::WaitSeconds WAIT_TIME_HAFT{0.5f};
  static inline const engine::WaitSeconds WAIT_TIME_ONE{1.0f};
  static inline const engine::WaitSeconds WAIT_TIME_ONE_POINT_FIVE{1.5f};
  static inline const engine::WaitSeconds WAIT_TIME_TWO{2.0f};
  static inline const engine::WaitSeconds WAIT_TIME_THREE{3.0f};
  static inline const engine::WaitSeconds WAIT_TIME_FOUR{4.0f};
  static inline const engine::WaitSeconds WAIT_TIME_FIVE{5.0f};
  static inline const engine::WaitSeconds WAIT_TIME_EIGHT{8.0f};
  static inline const engine::WaitRealSeconds WAIT_REAL_ZERO_POINT_ONE{0.1f};
  static inline const engine::WaitRealSeconds WAIT_REAL_TWO{2.0f};
  static inline const engine::WaitRealSeconds WAIT_REAL_ONE{1.0f};
  static inline const engine::WaitRealSeconds WAIT_REAL_THREE{3.0f};

  // The same object for the same exact duration on every call (game time).
  static const engine::WaitSeconds& GetWFSCache(float key) {
    // Keys match by exact float value, so durations that differ by a rounding error get separate
    // entries.
    auto it = _dictionaryWPS.find(key);
    if (it == _dictionaryWPS.end())
      it = _dictionaryWPS.emplace(key, engine::WaitSeconds{key}).first;
    // The reference stays valid while later durations are added, because std::map does not move
    // its elements and nothing here erases one. The map therefore grows with each new duration.
    return it->second;
  }

 private:
  static inline std::map<float, engine::WaitSeconds> _dictionaryWPS;
};

}  // namespace piecewise
