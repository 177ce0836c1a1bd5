#pragma once
// A value kept as text, converting to and from the supported types without explicit
// calls. A text that does not parse as the type asked for converts to 0 (numbers), the
// zero vector, or an empty list.

#include <string>
#include <vector>

#include "engine/math.h"

namespace Kestrum {

struct VellValue {
  std::string Value;

  VellValue() = default;
  VellValue(std::string text) : Value(std::move(text)) {}
  VellValue(const char* text) : Value(text) {}
  VellValue(float value);   // "0.000"
  VellValue(double value);  // "0.000"
  VellValue(int value);
  VellValue(engine::Vec3 value);  // "x;y;z"
  VellValue(const std::vector<int>& list);
  VellValue(const std::vector<float>& list);
  VellValue(const std::vector<std::string>& list);

  engine::Vec3 ToVector3() const;
  const std::string& ToString() const { return Value; }

  operator std::string() const { return Value; }
  operator double() const;
  operator float() const;
  operator int() const;
  operator engine::Vec3() const { return ToVector3(); }
  operator std::vector<float>() const;
  operator std::vector<int>() const;
  operator std::vector<std::string>() const;

  bool operator==(const VellValue&) const = default;
};

}  // namespace Kestrum
