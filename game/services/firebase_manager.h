#pragma once
// The game's way of logging analytics events: by name, with no parameter or one string
// parameter, and optionally at most once per run for a guard key. Events go to the
// engine's analytics sink, which keeps them in the player's profile.
//
// The guard key is independent of the event name: one key can guard several events, and
// the first of them logged in a run blocks the others. The keys used are forgotten when
// the application quits.

#include <string>
#include <vector>

namespace piecewise {

class FirebaseManager {
 public:
  FirebaseManager() = delete;

  // An event-name prefix for level plays.
  static inline std::string LevelPlay = "Level_Play_";

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& ParameterName,
                       const std::string& ParameterValue);
  static void LogEventConstraint(const std::string& EventName,
                                 const std::string& ConstraintExclusive);
  static void LogEventConstraint(const std::string& EventName, const std::string& ParameterName,
                                 const std::string& ParameterValue,
                                 const std::string& ConstraintExclusive);

 private:
  // True the first time the key is seen in this run; records it.
  static bool FirstUse(const std::string& key);

  static inline std::vector<std::string> Constraints;
  static inline bool quitHookAdded_ = false;
};

}  // namespace piecewise
