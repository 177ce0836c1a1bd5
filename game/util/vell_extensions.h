#pragma once
// Text formats for durations and large numbers, Roman numerals, ";"-separated lists,
// random picks, a viewport rectangle and a jump animation.
//
// Reals are written in their shortest round-trip form with "." (std::to_chars), whatever
// the locale. Parsing never throws: an operation that can meet a bad piece answers none.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/util/enum_util.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace Kestrum {

using TimeSpan = std::chrono::duration<std::int64_t, std::milli>;

// A box: centre and half sizes.
struct Bounds {
  engine::Vec3 center;
  engine::Vec3 extents;
};

struct CurveKey {
  float time, value, inTangent, outTangent, inWeight, outWeight;
};

class VellExtensions {
 public:
  static const std::map<int, engine::Color> colorByLevel;
  static const std::map<int, std::string> frameByLevel;

  // Durations.
  static std::string ToStringReadDHMS(TimeSpan span);
  static std::string ToStringRead(TimeSpan span);
  static std::string ToStringReadDHM(TimeSpan span);
  static std::string ShowTimeSpan(TimeSpan span, bool needToShowHourAsZero = true);
  static std::string ShowTimeSpanHoursMinutesSeconds(TimeSpan span);
  static std::string ShowTimeSpanHoursMinutes(TimeSpan span);
  static std::string ShowTimeSpanHoursMinutesAMPM(TimeSpan span);
  static std::string ShowTimeMMSS(int seconds);
  static std::string ShowTimeMSS(int seconds);

  // Numbers and text.
  static std::string ToShortString(double value);
  static std::string ToRoman(int number);
  static std::string Break(const std::string& input);
  static int ToInt(const std::string& input);
  static void SetText(engine::Text& txt, const std::string& content);
  // The member named `value`; none for an unknown name.
  template <piecewise::NamedEnum E>
  static std::optional<E> ToEnum(const std::string& value, bool ignoreCase = true) {
    return piecewise::EnumUtil::Parse<E>(value, ignoreCase);
  }

  // The default text forms used by the list operations.
  static std::string ToText(int value) { return std::to_string(value); }
  static std::string ToText(float value);
  static std::string ToText(double value);
  static std::string ToText(const std::string& value) { return value; }

  template <class T>
  static std::string ToStringLine(const std::vector<T>& list) {
    std::string out;
    for (const T& item : list) out += ToText(item) + ";";
    if (!out.empty()) out.pop_back();
    return out;
  }
  // None when a piece (an empty one included) is not a number.
  static std::optional<std::vector<int>> ToListInt(const std::string& str, int ignoreValue = -1);
  static std::optional<std::vector<float>> ToListFloat(const std::string& str);
  static std::vector<std::string> ToListString(const std::string& str);

  // Collections and randomness (the game's shared generator).
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i + 1 < count; ++i) std::swap(list[i], list[engine::Random::Range(i, count)]);
    return list;
  }
  template <class T>
  static std::optional<T> GetRandom(const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    return items[engine::Random::Range(0, static_cast<int>(items.size()))];
  }
  // Distinct picks in order of drawing. Duplicates in `items` cannot fill the result past
  // the number of distinct values, so the count asked for is capped there.
  template <class T>
  static std::vector<T> GetRandom(const std::vector<T>& items, int count) {
    if (count >= static_cast<int>(items.size())) return items;
    std::vector<T> distinct;
    for (const T& item : items)
      if (IndexOf(distinct, item) < 0) distinct.push_back(item);
    const std::size_t wanted =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), distinct.size());
    std::vector<T> out;
    while (out.size() < wanted) {
      const T& pick = items[engine::Random::Range(0, static_cast<int>(items.size()))];
      if (IndexOf(out, pick) < 0) out.push_back(pick);
    }
    return out;
  }
  template <class T>
  static int IndexOf(const std::vector<T>& array, const T& element) {
    for (std::size_t i = 0; i < array.size(); ++i)
      if (array[i] == element) return static_cast<int>(i);
    return -1;
  }
  template <class T>
  static std::vector<T> Insert(const std::vector<T>& array, const T& element) {
    std::vector<T> out = array;
    out.push_back(element);
    return out;
  }

  // Screen and motion.
  static engine::Rect GetViewportRect(const Bounds& bounds, const engine::Camera& camera);
  static engine::Vec2 GetViewportPos(const engine::GameObject&) { return {0, 0}; }
  static engine::Vec2 CalculateViewportPos(const engine::GameObject&) { return {0, 0}; }
  static engine::RoutineHandle JumpTo(engine::GameObject& jumper, engine::Vec3 endPos, float height,
                                      float jumpTime, std::function<void()> actionEnd = {},
                                      std::optional<engine::Vec3> startPos = std::nullopt);
  static engine::Routine RoutineJumpTo(engine::Ref<engine::GameObject> jumper, engine::Vec3 endPos,
                                       float height, float jumpTime,
                                       std::function<void()> actionEnd,
                                       std::optional<engine::Vec3> startPosCustom);
  // The hump of the jump: 0 at both ends, 1 at half time.
  static float EvaluateJumpingCurve(float t);

 private:
  static const std::vector<CurveKey> jumpingCurve;
};

}  // namespace Kestrum
