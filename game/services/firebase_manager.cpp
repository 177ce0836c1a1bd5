/*
 * Passes named events to the current analytics sink through Send. The constrained variants first
 * ask FirstUse whether their guard key is new, and go on to LogEvent if it is. The list of used
 * keys is static and so shared by all callers.
 */
#include "game/services/firebase_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_sink.h"

namespace piecewise {
namespace {

void Send(const std::string& name, std::vector<engine::AnalyticsParameter> parameters) {
  // Without a current runtime the event is dropped with a warning, not queued for later.
  if (!engine::Runtime::HasCurrent()) {
    engine::Log::Warning("Analytics: no running game to log \"" + name + "\" in");
    return;
  }
  engine::AnalyticsSink::Current().Record(name, std::move(parameters));
}

}  // namespace

void FirebaseManager::LogEvent(const std::string& eventName) {
  Send(eventName, {});
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::string& ParameterName,
                               const std::string& ParameterValue) {
  Send(eventName, {{ParameterName, ParameterValue}});
}

void FirebaseManager::LogEventConstraint(const std::string& EventName,
                                         const std::string& ConstraintExclusive) {
  // FirstUse records the key before the event is sent, so an event that Send drops still uses up
  // its key.
  if (FirstUse(ConstraintExclusive)) LogEvent(EventName);
}

void FirebaseManager::LogEventConstraint(const std::string& EventName,
                                         const std::string& ParameterName,
                                         const std::string& ParameterValue,
                                         const std::string& ConstraintExclusive) {
  if (FirstUse(ConstraintExclusive)) LogEvent(EventName, ParameterName, ParameterValue);
}

bool FirebaseManager::FirstUse(const std::string& key) {
  // The flag keeps repeated calls from adding the same hook again.
  if (!quitHookAdded_) {
    quitHookAdded_ = true;
    // The keys used belong to one run, like the rest of the run's state.
    engine::World::AddQuitHook([] { Constraints.clear(); });
  }
  if (std::find(Constraints.begin(), Constraints.end(), key) != Constraints.end()) return false;
  Constraints.push_back(key);
  return true;
}

}  // namespace piecewise
