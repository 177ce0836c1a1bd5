/*
 * Wraps the engine's JSON reader so that a fault becomes one message, the label followed by the
 * fault's description; error may be null.
 */
#include "game/levels/json_text.h"

#include "engine/json_reading.h"

namespace piecewise {

std::optional<engine::Json> ParseJsonText(const std::string& text, const std::string& label,
                                          std::string* error) {
  engine::JsonFault fault;
  std::optional<engine::Json> doc = engine::ReadJsonText<engine::Json>(text, &fault);
  if (!doc && error) *error = label + " at " + fault.Describe();
  return doc;
}

}  // namespace piecewise
