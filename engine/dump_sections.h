#pragma once
// Named sections of the state dump that modules add for themselves: the analytics events
// sent, the sound requests made, anything a test or a bug report wants to see. A section
// is a function asked for its JSON each time a dump is written.
//
//   engine::DumpSections::Add("analytics", [] { return AnalyticsLog::ToJson(); });

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/field_codec.h"

namespace engine {

class DumpSections {
 public:
  using Writer = std::function<Json()>;

  // Adds the section, or gives an existing section of that name a new writer (it keeps its
  // place). Safe from static initialisers.
  static void Add(std::string name, Writer writer);
  // Adds the section only when no section has that name yet; true when it was added.
  static bool AddIfMissing(std::string name, Writer writer);
  static void Remove(const std::string& name);
  static bool Has(const std::string& name);
  // The sections in the order they were first added.
  static std::vector<std::pair<std::string, Writer>> All();
};

}  // namespace engine
