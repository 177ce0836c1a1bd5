/*
 * Writes steps back as compact JSON: a visitor builds a one-key object for the step type held, and
 * the result is dumped on one line. Keys and short forms have to match what the script parser
 * accepts, so a change to a step type must be made on both sides.
 */
#include "app/runner/step_line.h"

#include <charconv>

#include "engine/scene/field_codec.h"

namespace piecewise {
namespace {

using engine::Json;

// The shortest text that reads back as the same float, so that "0.25" stays "0.25".
Json Number(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  // Widening 0.1f straight to double would print 0.10000000149011612.
  return ec == std::errc() ? Json::parse(std::string(text, end)) : Json(static_cast<double>(value));
}

Json Point(engine::Vec2 p) {
  return Json::array({Number(p.x), Number(p.y)});
}

// The double braces matter: a list of name and value pairs becomes a JSON object, while {"frames",
// 3} alone would become an array.
struct LineOf {
  Json operator()(const FramesStep& s) const { return {{"frames", s.frames}}; }
  Json operator()(const SecondsStep& s) const { return {{"seconds", s.seconds}}; }
  Json operator()(const PointerStep& s) const {
    const char* key = s.kind == PointerStep::Kind::Down ? "down"
                      : s.kind == PointerStep::Kind::Up ? "up"
                                                        : "move";
    return {{key, Point(s.world)}};
  }
  Json operator()(const ClickStep& s) const { return {{"click", s.path}}; }
  Json operator()(const DragStep& s) const {
    return {{"drag", {{"from", Point(s.from)}, {"to", Point(s.to)}, {"frames", s.frames}}}};
  }
  Json operator()(const DumpStep& s) const { return {{"dump", s.file.string()}}; }
  Json operator()(const ScreenshotStep& s) const { return {{"screenshot", s.file.string()}}; }
  Json operator()(const KeyStep& s) const {
    if (s.named == engine::Key::Escape) return {{"key", "Escape"}};
    if (s.named == engine::Key::F11) return {{"key", "F11"}};
    if (s.named == engine::Key::Enter) return {{"key", "Enter"}};
    // An unset name equals none of the keys above, so it ends here.
    return {{"key", std::string(1, s.character)}};
  }
  Json operator()(const UntilStep& s) const {
    if (s.frames == UntilStep::kDefaultFrames) return {{"until", s.event}};
    return {{"until", {{"event", s.event}, {"frames", s.frames}}}};
  }
};

}  // namespace

std::string StepLine(const StepAction& action) {
  // Indent -1 keeps the step on one line; a line break inside a string is escaped.
  return std::visit(LineOf{}, action).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::string> ScriptLines(const Script& script) {
  std::vector<std::string> lines;
  lines.reserve(script.steps.size());
  for (const ScriptStep& step : script.steps) lines.push_back(StepLine(step.action));
  return lines;
}

}  // namespace piecewise
