/*
 * Turns durations, numbers and lists into display text and back, and moves objects along a jump
 * arc. The TimeSpan formats all break the span down with Split and differ in how they join and pad
 * the parts. Number lists go through SplitAtSemicolons and then number parsing, where one bad
 * piece voids the whole list. JumpTo hands RoutineJumpTo to the CoroutineRunner, and that routine
 * gets its lift for each frame from EvaluateJumpingCurve, which reads the constant keys of
 * jumpingCurve.
 */
#include "game/util/vell_extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/util/coroutine_runner.h"
#include "game/util/number_text.h"

namespace Kestrum {

// Keys must stay in rising time order, because EvaluateJumpingCurve scans forward and interpolates
// between neighbours. The slope is steep at take-off, flat at the top and steep again at landing.
const std::vector<CurveKey> VellExtensions::jumpingCurve = {
    {0.0f, 0.0f, 6.2f, 6.2f, 0.333f, 0.17f},
    {0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f},
    {1.0f, 0.0f, -6.2f, -6.2f, 0.17f, 0.333f},
};

const std::map<int, engine::Color> VellExtensions::colorByLevel = {
    {0, {1, 1, 1, 1}}, {1, {0.25f, 1, 0.3f, 1}}, {2, {0.9f, 0.25f, 1, 1}}};

const std::map<int, std::string> VellExtensions::frameByLevel = {
    {0, "frame_0"}, {1, "frame_1"}, {2, "frame_2"}};

namespace {

struct Parts {
  std::int64_t days, hours, minutes, seconds, totalHours;
};

// The first division drops milliseconds. hours, minutes and seconds wrap at their unit, while
// totalHours counts on past a day: 90,061,000 ms gives 1 day, 1 hour, 1 minute, 1 second and
// totalHours 25.
Parts Split(TimeSpan span) {
  const std::int64_t totalSeconds = span.count() / 1000;
  return {totalSeconds / 86400, (totalSeconds / 3600) % 24, (totalSeconds / 60) % 60,
          totalSeconds % 60, totalSeconds / 3600};
}

// "{0:00}": at least two digits.
std::string Two(std::int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}
std::string One(std::int64_t n) {
  return std::to_string(n);
}

template <class T>
std::string Shortest(T value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the string is built from the two pointers.
  return ec == std::errc() ? std::string(buf, end) : std::string("???");
}

// Gives one piece more than there are separators, keeping empty ones: "a;;b" gives "a", "" and
// "b", and a trailing ";" adds an empty last piece.
std::vector<std::string> SplitAtSemicolons(const std::string& str) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t at = str.find(';', start);
    pieces.push_back(str.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

std::string G3(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3G", value);
  return buf;
}

// Exponents 3 to 5 give index 0 ("K"), 6 to 8 give index 1 ("M"), and so on up to 92 for "zz".
// Outside that range the answer is null, which the caller must check.
const char* SuffixFor(int exponent) {
  static const char* const kSuffixes[] = {
      "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
      "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};
  const int index = exponent / 3 - 1;
  if (index < 0 || index >= static_cast<int>(std::size(kSuffixes))) return nullptr;
  return kSuffixes[index];
}

}  // namespace

std::string VellExtensions::ToText(float value) {
  return Shortest(value);
}
std::string VellExtensions::ToText(double value) {
  return Shortest(value);
}

// The largest non-zero unit leads, and the smaller ones follow even at zero: one hour gives "1h 0m
// 0s".
std::string VellExtensions::ToStringReadDHMS(TimeSpan span) {
  Parts p = Split(span);
  if (p.days > 0)
    return One(p.days) + "d " + One(p.hours) + "h " + One(p.minutes) + "m " + One(p.seconds) + "s";
  if (p.hours > 0) return One(p.hours) + "h " + One(p.minutes) + "m " + One(p.seconds) + "s";
  if (p.minutes > 0) return One(p.minutes) + "m " + One(p.seconds) + "s";
  return One(p.seconds) + "s";
}

std::string VellExtensions::ToStringRead(TimeSpan span) {
  Parts p = Split(span);
  return One(p.days) + ":" + One(p.hours) + ":" + One(p.minutes) + ":" + One(p.seconds);
}

std::string VellExtensions::ToStringReadDHM(TimeSpan span) {
  Parts p = Split(span);
  if (p.days > 0) return One(p.days) + "D " + One(p.hours) + "H " + One(p.minutes) + "M";
  if (p.hours > 0) return One(p.hours) + "H " + One(p.minutes) + "M";
  return One(p.minutes) + "M";
}

// With days present the hours are always shown. Otherwise needToShowHourAsZero decides whether
// five minutes read "00:05:00" or "05:00".
std::string VellExtensions::ShowTimeSpan(TimeSpan span, bool needToShowHourAsZero) {
  Parts p = Split(span);
  if (p.days > 0)
    return One(p.days) + "d " + Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
  if (needToShowHourAsZero || p.hours > 0)
    return Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
  return Two(p.minutes) + ":" + Two(p.seconds);
}

// Hours run on past 24 instead of turning into days, so 25 hours show as "25:00:00".
std::string VellExtensions::ShowTimeSpanHoursMinutesSeconds(TimeSpan span) {
  Parts p = Split(span);
  return Two(p.totalHours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
}

std::string VellExtensions::ShowTimeSpanHoursMinutes(TimeSpan span) {
  Parts p = Split(span);
  return Two(p.totalHours) + ":" + Two(p.minutes);
}

// Uses the hour within the day, so whole days in the span have no effect. Hour 12 stays "12" with
// pm, and hour 13 becomes "01" with pm.
std::string VellExtensions::ShowTimeSpanHoursMinutesAMPM(TimeSpan span) {
  Parts p = Split(span);
  const std::int64_t h = p.hours;
  return Two(h < 13 ? h : h - 12) + ":" + Two(p.minutes) + (h > 11 ? "pm" : "am");
}

// Minutes are not wrapped into hours: 3725 seconds show as "62:05".
std::string VellExtensions::ShowTimeMMSS(int seconds) {
  return Two(seconds / 60) + ":" + Two(seconds % 60);
}
std::string VellExtensions::ShowTimeMSS(int seconds) {
  return One(seconds / 60) + ":" + Two(seconds % 60);
}

std::string VellExtensions::ToShortString(double value) {
  if (std::isnan(value)) return "???";
  char buf[64];
  // Rounding happens before the exponent is read, so a value that rounds up to the next power of
  // ten also gets the right suffix: 999,999.9 becomes 1.00000e+06 and shows as "1.00M".
  std::snprintf(buf, sizeof buf, "%.5e", value);  // "1.23457e+06"
  const std::string text = buf;
  const std::size_t e = text.find('e');
  // An infinity prints without an "e", so it has no exponent to read and goes to the plain format.
  if (e == std::string::npos) return G3(value);
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  if (exponent <= 2) {
    // Negative values of small size come here too. Two decimals are kept by cutting toward zero,
    // so 0.256 shows as "0.25"; from 1 up, the next line drops the fraction entirely.
    if (value < 1.0) return Shortest(static_cast<float>(std::trunc(value * 100) / 100));
    return Shortest(std::floor(value));
  }
  const char* suffix = SuffixFor(exponent);
  if (!suffix) return G3(value);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  // The sign had to go first, so that the point sits at index 1 and its removal leaves only
  // digits.
  mantissa.erase(1, 1);  // the decimal point
  // One to three digits stand before the new point, and two follow it. 12,345.6 is 1.23456e+04:
  // the exponent leaves remainder 1, so there are 2 whole digits, "1234" is taken, and the result
  // is "12.34K".
  const std::size_t whole = static_cast<std::size_t>(exponent % 3) + 1;
  const std::string digits = mantissa.substr(0, whole + 2);
  std::string out = negative ? "-" : "";
  out.append(digits, 0, whole).append(".").append(digits, whole).append(suffix);
  return out;
}

// Takes the largest amount that still fits, again and again. This needs the table in falling order
// with the subtractive pairs in it: 1994 uses 1000, 900, 90 and 4 and gives "MCMXCIV". Numbers
// outside 1 to 3999 give an empty string.
std::string VellExtensions::ToRoman(int number) {
  if (number < 1 || number >= 4000) return {};
  static const std::pair<int, const char*> kNumerals[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string out;
  for (const auto& [amount, letters] : kNumerals)
    while (number >= amount) {
      out += letters;
      number -= amount;
    }
  return out;
}

// Replaces each typed backslash and "n" pair with a real line break. A backslash before any other
// character, or at the very end, is kept.
std::string VellExtensions::Break(const std::string& input) {
  std::string out;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\\' && i + 1 < input.size() && input[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += input[i];
    }
  }
  return out;
}

// A result of 0 can mean either the number 0 or text that did not parse; ToListInt keeps the two
// apart.
int VellExtensions::ToInt(const std::string& input) {
  return ParseNumberText<int>(input).value_or(0);
}

void VellExtensions::SetText(engine::Text& txt, const std::string& content) {
  txt.text = content;
}

std::optional<std::vector<int>> VellExtensions::ToListInt(const std::string& str, int ignoreValue) {
  std::vector<int> out;
  // An empty text means an empty list. Without this check the splitter would return one empty
  // piece, and the answer would be none.
  if (str.empty()) return out;
  for (const std::string& piece : SplitAtSemicolons(str)) {
    auto value = ParseNumberText<int>(piece);
    if (!value) return std::nullopt;
    // Ignored values are skipped but do not fail the list: with the default of -1, "1;-1;3" gives
    // {1, 3}.
    if (*value != ignoreValue) out.push_back(*value);
  }
  return out;
}

std::optional<std::vector<float>> VellExtensions::ToListFloat(const std::string& str) {
  std::vector<float> out;
  if (str.empty()) return out;
  for (const std::string& piece : SplitAtSemicolons(str)) {
    auto value = ParseNumberText<float>(piece);
    if (!value) return std::nullopt;
    out.push_back(*value);
  }
  return out;
}

std::vector<std::string> VellExtensions::ToListString(const std::string& str) {
  if (str.empty()) return {};
  return SplitAtSemicolons(str);
}

engine::Rect VellExtensions::GetViewportRect(const Bounds& bounds, const engine::Camera& camera) {
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  // The three low bits of corner choose the sign on x, y and z, so 0 to 7 visits all eight
  // corners. All are needed because, after projection, any of them may be the outermost on screen.
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 point{
        bounds.center.x + ((corner & 1) ? bounds.extents.x : -bounds.extents.x),
        bounds.center.y + ((corner & 2) ? bounds.extents.y : -bounds.extents.y),
        bounds.center.z + ((corner & 4) ? bounds.extents.z : -bounds.extents.z)};
    engine::Vec3 s = camera.WorldToScreenPoint(point);
    // Positions become fractions of the screen size and are not clamped, so a box partly off
    // screen gives values below 0 or above 1. A screen size of 0 yields 0 instead of a division by
    // zero.
    const float vx = screen.x > 0 ? s.x / screen.x : 0;
    const float vy = screen.y > 0 ? s.y / screen.y : 0;
    minX = std::min(minX, vx);
    minY = std::min(minY, vy);
    maxX = std::max(maxX, vx);
    maxY = std::max(maxY, vy);
  }
  return engine::Rect{minX, minY, maxX - minX, maxY - minY};
}

// Times outside the keys hold the end values. At t = 0.25 the first two keys apply with s = 0.5:
// the value part gives 0.5 and the take-off slope 0.125 * 0.5 * 6.2 = 0.3875, together 0.8875.
float VellExtensions::EvaluateJumpingCurve(float t) {
  const auto& keys = jumpingCurve;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The checks above guarantee a key at or after t, which ends this scan inside the list.
  std::size_t i = 1;
  while (keys[i].time < t) ++i;
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  const float dt = b.time - a.time;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite between the two keys with their tangents.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

// Without a runner the jump does not start: the handle is empty and actionEnd is not called. The
// routine gets a Ref because it outlives this call, and the object may go away meanwhile.
engine::RoutineHandle VellExtensions::JumpTo(engine::GameObject& jumper, engine::Vec3 endPos,
                                             float height, float jumpTime,
                                             std::function<void()> actionEnd,
                                             std::optional<engine::Vec3> startPos) {
  CoroutineRunner* runner = CoroutineRunner::Instance();
  if (!runner) return {};
  return runner->Run(
      RoutineJumpTo(jumper.ref(), endPos, height, jumpTime, std::move(actionEnd), startPos));
}

engine::Routine VellExtensions::RoutineJumpTo(engine::Ref<engine::GameObject> jumper,
                                              engine::Vec3 endPos, float height, float jumpTime,
                                              std::function<void()> actionEnd,
                                              std::optional<engine::Vec3> startPosCustom) {
  float flight = 0;
  engine::GameObject* body = jumper.get();
  if (!body) {
    if (actionEnd) actionEnd();
    co_return;
  }
  // Adding the height difference keeps the arc above the higher end. With height 2 and a climb
  // from y 0 to y 3 the peak is 5, and halfway the object is at 1.5 + 5 = 6.5.
  const float peak = height + std::fabs(body->position().y - endPos.y);
  const engine::Vec3 start = startPosCustom.value_or(body->position());
  body->SetPosition(start);
  while (true) {
    // Looked up again after every wait, since the object may have been destroyed between frames.
    body = jumper.get();
    // Tested before the division below, so a jumpTime of 0 ends at once. actionEnd runs before the
    // final placement, so endPos overrides a position set by the callback.
    if (flight >= jumpTime) {
      if (actionEnd) actionEnd();
      if (body) body->SetPosition(endPos);
      co_return;
    }
    if (!body) {
      // A jump cut short by the loss of its object still reports its end, so whoever waits for
      // actionEnd is not left hanging.
      if (actionEnd) actionEnd();
      co_return;
    }
    const float t = std::clamp(flight / jumpTime, 0.0f, 1.0f);
    const float rise = EvaluateJumpingCurve(t) * peak;
    body->SetPosition({start.x + (endPos.x - start.x) * t,
                       start.y + (endPos.y - start.y) * t + rise,
                       start.z + (endPos.z - start.z) * t});
    flight += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

}  // namespace Kestrum
