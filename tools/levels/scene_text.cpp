#include "tools/levels/scene_text.h"

#include <charconv>

namespace piecewise::levels {
namespace {

// Scene values are floats; the JSON holds them widened to double.
std::string Number(double value) {
  char text[32];
  const float f = static_cast<float>(value);
  auto [end, ec] = std::to_chars(text, text + sizeof text, f);
  std::string out(text, end);
  if (out.find_first_of(".en") == std::string::npos) out += ".0";  // stays a real number
  return out;
}

// Short enough for one line: a list of plain values or of such lists, or an object of at
// most two plain values (a reference).
bool Flat(const engine::Json& j) {
  if (!j.is_structured()) return true;
  if (j.is_object() && j.size() > 2) return false;
  for (const auto& item : j)
    if (item.is_object() || (item.is_array() && !Flat(item)) || (j.is_object() && item.is_array()))
      return false;
  return true;
}

void Write(const engine::Json& j, int depth, std::string& out);

void WriteInline(const engine::Json& j, std::string& out) {
  if (j.is_object()) {
    out += '{';
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it != j.begin()) out += ", ";
      out += engine::Json(it.key()).dump() + ": ";
      WriteInline(*it, out);
    }
    out += '}';
  } else if (j.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (i > 0) out += ", ";
      WriteInline(j[i], out);
    }
    out += ']';
  } else if (j.is_number_float()) {
    out += Number(j.get<double>());
  } else {
    out += j.dump();
  }
}

void Indent(int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void Write(const engine::Json& j, int depth, std::string& out) {
  if (Flat(j)) {
    WriteInline(j, out);
    return;
  }
  const bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    Indent(depth + 1, out);
    if (object) out += engine::Json(it.key()).dump() + ": ";
    Write(*it, depth + 1, out);
  }
  out += '\n';
  Indent(depth, out);
  out += object ? '}' : ']';
}

}  // namespace

std::string SceneText(const engine::Json& scene) {
  std::string out;
  Write(scene, 0, out);
  out += '\n';
  return out;
}

}  // namespace piecewise::levels
