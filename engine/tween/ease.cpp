/*
 * Maps an ease and a progress to the eased share, and stores eases in files by name. EaseValue
 * settles progress at or outside the ends itself and hands only values strictly between 0 and 1 to
 * Curve, which picks a formula and computes in double before the result narrows to float. One name
 * table serves lookups in both directions, and the field codec saves and loads through those
 * lookups. Nothing here keeps state between calls.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// Works by repeated multiplication, so a negative base is fine, as OutBack's t - 1 needs; an n of
// 0 or less gives 1.
double Power(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// In, Out and InOut of t^n.
double InPow(double t, int n) {
  return Power(t, n);
}
// Mirrors the In curve on both axes: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
double OutPow(double t, int n) {
  return 1 - Power(1 - t, n);
}
double InOutPow(double t, int n) {
  return t < 0.5 ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Four arcs of one parabola, shifted so that neighbours meet at 1. The first reaches 1 at t = 1 /
// d because n equals d * d; the later ones dip to 0.75, 0.9375 and 0.984375 before they return to
// 1.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double InElastic(double t) {
  return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}
double OutElastic(double t) {
  return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
}
// At t = 0.5 the power is 1 and the sine is -1, so both halves give 0.5 and join without a jump.
double InOutElastic(double t) {
  const double c = 2 * kPi / 4.5;
  return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                 : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c) / 2 + 1;
}

// Each half is drawn at half height with the overshoot constant enlarged to about 2.595; both give
// 0.5 at t = 0.5.
double InOutBack(double t) {
  const double c = kBackOvershoot * 1.525;
  return t < 0.5 ? (Power(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                 : (Power(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

double Curve(Ease ease, double t) {
  const double c1 = kBackOvershoot, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      // At t = 0 this would give 2^-10, about 0.001, so the exact ends depend on EaseValue
      // answering them before it gets here.
      return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - Power(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBack:
      // Stays below 0 until t passes c1 / c3, about 0.63, then climbs to c3 - c1 = 1.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * Power(t - 1, 3) + c1 * Power(t - 1, 2);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which then plays as Linear.
  return t;
}

// A new ease needs an entry here as well as a case in Curve: without the entry, EaseName falls
// back to "Linear" and a save would write that name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// The clamp also protects the Circ curves, whose square roots would get a negative argument for
// progress above 1.
float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return static_cast<float>(Curve(ease, t));
}

std::string_view EaseName(Ease ease) {
  for (auto& [e, name] : kNames)
    if (e == ease) return name;
  return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (auto& [e, n] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

Json FieldCodec<Ease>::Save(const Ease& ease, const SaveContext&) {
  return std::string(EaseName(ease));
}

bool FieldCodec<Ease>::Load(const Json& j, Ease& ease, LoadContext& ctx) {
  const std::string fallback =
      "; the default ease " + std::string(EaseName(kDefaultEase)) + " is used";
  // Set before any check, so both warning paths leave a valid ease instead of whatever the field
  // held.
  ease = kDefaultEase;
  if (!j.is_string()) {
    ctx.Warn("expected the name of an ease" + fallback);
    return true;
  }
  const auto name = j.get<std::string>();
  if (auto known = EaseFromName(name))
    ease = *known;
  else
    ctx.Warn("unknown ease \"" + name + "\"" + fallback);
  return true;
}

}  // namespace engine
