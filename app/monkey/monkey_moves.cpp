/*
 * Draws a weighted kind of step, then fills in what it acts on: a control or piece from the given
 * targets, or a point in the camera's view. A kind that finds nothing to act on becomes a drag
 * between two points instead. The random generator is the one state kept between calls, so adding,
 * dropping or swapping a draw changes the steps a seed gives from there on.
 */
#include "app/monkey/monkey_moves.h"

#include <array>
#include <cmath>

namespace piecewise {
namespace {

// How often each kind of step comes, out of their sum.
enum class Move {
  Control,
  Tap,
  DragPiece,
  DragControl,
  Down,
  MoveTo,
  Up,
  Escape,
  F11,
  Letter,
  Wait
};
// The weights add up to 100, so each reads as a percentage. Next walks the table in this order, so
// reordering it also changes what a seed plays.
constexpr std::array<std::pair<Move, int>, 11> kMoves = {{{Move::Control, 30},
                                                          {Move::Tap, 10},
                                                          {Move::DragPiece, 18},
                                                          {Move::DragControl, 3},
                                                          {Move::Down, 8},
                                                          {Move::MoveTo, 8},
                                                          {Move::Up, 8},
                                                          {Move::Escape, 5},
                                                          {Move::F11, 1},
                                                          {Move::Letter, 1},
                                                          {Move::Wait, 8}}};

// Buttons that move the player on; each counts this many times when a control is picked.
constexpr int kOnwardWeight = 3;
// The leading slash makes the whole last name count: "Boot/Skip" leads on, "Boot/NoSkip" and
// "Boot/Chapter10" do not.
bool LeadsOn(const std::string& path) {
  for (const char* end : {"/Skip", "/Next", "/Chapter1", "/Chapter2", "/Chapter3", "/Home"})
    if (path.ends_with(end)) return true;
  return false;
}

// Two decimals keep the recorded script readable; the step reads back as the same point.
float Round(float v) {
  return std::round(v * 100.0f) / 100.0f;
}
engine::Vec2 Round(engine::Vec2 p) {
  return {Round(p.x), Round(p.y)};
}

}  // namespace

int MonkeyMoves::Below(int n) {
  // With one choice or none the answer is 0 and nothing is drawn from the generator.
  return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

engine::Vec2 MonkeyMoves::Anywhere(const LiveTargets& targets) {
  const engine::Rect view = targets.view().value_or(engine::Rect{-3, -5, 6, 10});
  // 1001 values give 0.000 to 1.000 in steps of 0.001, so both edges of the view can come up.
  const float u = static_cast<float>(Below(1001)) / 1000.0f;
  const float v = static_cast<float>(Below(1001)) / 1000.0f;
  return Round(engine::Vec2{view.x + u * view.w, view.y + v * view.h});
}

// The list must not be empty; Next checks that first. With an onward button before a plain control
// the total is 4: picks 0 to 2 take the button, while 3 goes to 0, then to -1, and takes the
// control.
const LiveTarget& MonkeyMoves::PickControl(LiveTargets& targets) {
  int total = 0;
  for (const LiveTarget& c : targets.controls()) total += LeadsOn(c.path) ? kOnwardWeight : 1;
  int pick = Below(total);
  for (const LiveTarget& c : targets.controls()) {
    pick -= LeadsOn(c.path) ? kOnwardWeight : 1;
    if (pick < 0) return c;
  }
  return targets.controls().back();
}

const LiveTarget& MonkeyMoves::PickPiece(LiveTargets& targets) {
  return targets
      .pieces()[static_cast<std::size_t>(Below(static_cast<int>(targets.pieces().size())))];
}

StepAction MonkeyMoves::Drag(engine::Vec2 from, const LiveTargets& targets) {
  // Braces fix the order of the draws: the end point first, then a number from 2 to 12.
  return DragStep{Round(from), Anywhere(targets), 2 + Below(11)};
}

StepAction MonkeyMoves::Next(LiveTargets& targets) {
  int total = 0;
  for (const auto& [move, weight] : kMoves) total += weight;
  int pick = Below(total);
  Move move = Move::Wait;
  for (const auto& [m, weight] : kMoves) {
    // A pick of 45 goes to 15, then 5, then -13, and so stops at DragPiece.
    if ((pick -= weight) < 0) {
      move = m;
      break;
    }
  }
  switch (move) {
    case Move::Control:
      if (!targets.controls().empty()) return ClickStep{PickControl(targets).path};
      break;
    case Move::Tap:
      if (!targets.pieces().empty()) return ClickStep{PickPiece(targets).path};
      break;
    case Move::DragPiece:
      if (!targets.pieces().empty()) return Drag(PickPiece(targets).world, targets);
      break;
    case Move::DragControl:
      if (!targets.controls().empty()) return Drag(PickControl(targets).world, targets);
      break;
    case Move::Down:
      return PointerStep{PointerStep::Kind::Down, Anywhere(targets)};
    case Move::MoveTo:
      return PointerStep{PointerStep::Kind::Move, Anywhere(targets)};
    case Move::Up:
      return PointerStep{PointerStep::Kind::Up, Anywhere(targets)};
    case Move::Escape:
      return KeyStep{engine::Key::Escape, 0};
    case Move::F11:
      return KeyStep{engine::Key::F11, 0};
    case Move::Letter:
      return KeyStep{std::nullopt, static_cast<char>('a' + Below(26))};
    case Move::Wait:
      return FramesStep{1 + Below(12)};
  }
  // Nothing of that kind to touch: a drag from anywhere instead.
  return Drag(Anywhere(targets), targets);
}

}  // namespace piecewise
