/*
 * Turns script text into typed steps and stops at the first bad line. File and stream input are
 * both reduced to a list of lines; each line is trimmed, parsed as JSON, checked to be an object
 * with one key, and handed to a reader that picks the parser by that key. A parser either returns
 * an action or leaves a message in the reader's error field, so a new reader is made for each
 * line. The single-line parser knows no line numbers; the list parser puts the script's name and
 * the number in front of the message.
 */
#include "app/runner/script.h"

#include <cctype>
#include <cmath>
#include <fstream>

#include "engine/json_reading.h"
#include "engine/scene/field_codec.h"

namespace piecewise {
namespace {

using engine::Json;

// Step parsers answer the action or set the error.
struct StepReader {
  // Filled before a parser returns no action, which is how the caller tells a bad step from a
  // blank line.
  std::string error;

  std::optional<StepAction> Fail(std::string what) {
    error = std::move(what);
    return std::nullopt;
  }

  // The sign is tested before the unsigned read, which would turn -1 into a huge count and give
  // the wrong message. 2.0 is refused as well, because JSON keeps it as a floating-point number.
  bool Frames(const Json& j, const std::string& what, int& out) {
    if (!j.is_number_integer() || (!j.is_number_unsigned() && j.get<std::int64_t>() < 0)) {
      error = what + " must be a whole number of frames, 0 or more";
      return false;
    }
    // Compared in 64 bits before narrowing, so 4294967297 is refused instead of wrapping to 1 in
    // an int.
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxStepFrames)) {
      error = what + " asks for more than " + std::to_string(kMaxStepFrames) + " frames";
      return false;
    }
    out = static_cast<int>(j.get<std::uint64_t>());
    return true;
  }

  bool Point(const Json& j, const std::string& what, engine::Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      error = what + " must be a point [x, y]";
      return false;
    }
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) {
      error = what + " must be finite";
      return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }

  bool Text(const Json& j, const std::string& what, std::string& out) {
    if (!j.is_string() || j.get<std::string>().empty()) {
      error = what + " must be a non-empty string";
      return false;
    }
    out = j.get<std::string>();
    return true;
  }

  // The step keeps its seconds; the player works out the frame count from the run's own frame
  // length.
  std::optional<StepAction> Seconds(const Json& j) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0)
      return Fail("\"seconds\" must be a number of seconds, 0 or more");
    // At 60 frames a second, 166666 s is 9999960 frames and passes, while 166667 s is 10000020 and
    // is refused.
    if (j.get<double>() * 60.0 > kMaxStepFrames)
      return Fail("\"seconds\" asks for more than " + std::to_string(kMaxStepFrames) + " frames");
    return SecondsStep{j.get<double>()};
  }

  std::optional<StepAction> Drag(const Json& j) {
    if (!j.is_object()) return Fail("\"drag\" must be an object {\"from\", \"to\", \"frames\"}");
    // Unknown keys are looked for before missing ones, so a misspelt "form" is named itself
    // instead of showing up as a missing "from".
    for (const auto& [key, value] : j.items())
      if (key != "from" && key != "to" && key != "frames")
        return Fail("\"drag\" has an unknown key \"" + key + "\"");
    // Must come before the reads below: operator[] on a const JSON object is undefined for a key
    // that is not there.
    for (const char* key : {"from", "to", "frames"})
      if (!j.contains(key)) return Fail(std::string("\"drag\" needs \"") + key + "\"");
    DragStep d;
    if (!Point(j["from"], "\"drag.from\"", d.from) || !Point(j["to"], "\"drag.to\"", d.to) ||
        !Frames(j["frames"], "\"drag.frames\"", d.frames))
      return std::nullopt;
    return d;
  }

  std::optional<StepAction> Screenshot(const Json& j) {
    std::string file;
    if (!Text(j, "\"screenshot\"", file)) return std::nullopt;
    // Lower-cased for the comparison only, so "Shot.PNG" passes and the step keeps the name as
    // written. The cast keeps tolower defined for bytes above 127.
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png") return Fail("\"screenshot\" must name a .png file");
    return ScreenshotStep{file};
  }

  std::optional<StepAction> Key(const Json& j) {
    std::string name;
    if (!Text(j, "\"key\"", name)) return std::nullopt;
    KeyStep k;
    // Names match in exact case, so "escape" is refused: it is neither a known name nor a single
    // character. A letter outside ASCII takes several bytes in UTF-8 and fails the size test.
    if (name == "Escape")
      k.named = engine::Key::Escape;
    else if (name == "F11")
      k.named = engine::Key::F11;
    else if (name == "Enter")
      k.named = engine::Key::Enter;
    else if (name.size() == 1 && name[0] >= ' ' && name[0] < 127)  // the space included
      k.character = name[0];
    else
      return Fail("\"key\" must be \"Escape\", \"F11\", \"Enter\" or one character, not \"" + name +
                  "\"");
    return k;
  }

  // Both forms give the same kind of step. A plain string keeps the default frame limit, and so
  // does an object without "frames".
  std::optional<StepAction> Until(const Json& j) {
    UntilStep u;
    if (j.is_string()) {
      if (!Text(j, "\"until\"", u.event)) return std::nullopt;
      return u;
    }
    if (!j.is_object()) return Fail("\"until\" must be an event name or {\"event\", \"frames\"}");
    for (const auto& [key, value] : j.items())
      if (key != "event" && key != "frames")
        return Fail("\"until\" has an unknown key \"" + key + "\"");
    if (!j.contains("event")) return Fail("\"until\" needs \"event\"");
    if (!Text(j["event"], "\"until.event\"", u.event)) return std::nullopt;
    if (j.contains("frames") && !Frames(j["frames"], "\"until.frames\"", u.frames))
      return std::nullopt;
    return u;
  }

  std::optional<StepAction> Read(const std::string& key, const Json& value) {
    if (key == "frames") {
      FramesStep f;
      if (!Frames(value, "\"frames\"", f.frames)) return std::nullopt;
      return f;
    }
    if (key == "seconds") return Seconds(value);
    if (key == "down" || key == "move" || key == "up") {
      PointerStep p;
      p.kind = key == "down" ? PointerStep::Kind::Down
               : key == "up" ? PointerStep::Kind::Up
                             : PointerStep::Kind::Move;
      if (!Point(value, "\"" + key + "\"", p.world)) return std::nullopt;
      return p;
    }
    if (key == "click") {
      ClickStep c;
      if (!Text(value, "\"click\"", c.path)) return std::nullopt;
      return c;
    }
    if (key == "drag") return Drag(value);
    if (key == "dump") {
      std::string file;
      if (!Text(value, "\"dump\"", file)) return std::nullopt;
      return DumpStep{file};
    }
    if (key == "screenshot") return Screenshot(value);
    if (key == "key") return Key(value);
    if (key == "until") return Until(value);
    // The list in this message is written by hand, so a new step key has to be added here as well
    // as in the chain above.
    return Fail("unknown step \"" + key +
                "\" (known: frames, seconds, down, move, up, click, drag, dump, screenshot, key, "
                "until)");
  }
};

// The result is a view into the caller's text, which must outlive it. Trimming also removes the
// '\r' that Windows line ends leave behind, since getline splits at '\n' only and script files are
// opened as binary.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

LineParse ParseScriptLine(std::string_view text) {
  std::string_view line = Trim(text);
  if (line.empty() || line.front() == '#') return {};
  // No step needs more than three levels; the shared bound keeps a hostile line of a
  // million '[' from ever reaching code that recurses into it.
  engine::JsonFault fault;
  std::optional<Json> parsed = engine::ReadJsonText<Json>(line, &fault);
  if (!parsed && fault.tooDeep) return {std::nullopt, "nested too deeply to be a step"};
  if (!parsed)
    return {std::nullopt,
            "malformed JSON at column " + std::to_string(fault.column) + ": " + fault.what};
  const Json& j = *parsed;
  if (!j.is_object()) return {std::nullopt, "a step must be a JSON object such as {\"frames\": 1}"};
  // Refuses {} too, with its zero keys, so begin() below is sure to point at a member.
  if (j.size() != 1)
    return {std::nullopt,
            "a step must have exactly one key, this one has " + std::to_string(j.size())};
  StepReader reader;
  auto action = reader.Read(j.begin().key(), j.begin().value());
  // Just one of the two is filled: an action with an empty error, or no action with a message.
  return {std::move(action), std::move(reader.error)};
}

ScriptParse ParseScriptLines(std::string name, const std::vector<std::string>& lines) {
  ScriptParse out;
  out.script.name = std::move(name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    std::string_view text = lines[i];
    // Left in place, the mark would stand before the '{' or '#', and a comment on the first line
    // would not be recognised.
    if (i == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    LineParse parsed = ParseScriptLine(text);
    if (!parsed.error.empty()) {
      out.error = out.script.name + ":" + std::to_string(line) + ": " + parsed.error;
      // Steps read so far are dropped, so a caller gets the whole script or none of it; the name
      // stays for messages.
      out.script.steps.clear();
      return out;
    }
    if (parsed.action) out.script.steps.push_back(ScriptStep{line, std::move(*parsed.action)});
  }
  return out;
}

ScriptParse ParseScript(std::string name, std::istream& in) {
  std::vector<std::string> lines;
  for (std::string text; std::getline(in, text);) lines.push_back(std::move(text));
  return ParseScriptLines(std::move(name), lines);
}

ScriptParse LoadScriptFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::ifstream in;
  // Checked first because some platforms let a folder be opened as a stream, which would then read
  // as an empty, valid script. With the error code, a failed check counts as "not a file" instead
  // of throwing.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    ScriptParse out;
    out.script.name = file.string();
    out.error = file.string() + ": cannot read the script";
    return out;
  }
  return ParseScript(file.string(), in);
}

}  // namespace piecewise
