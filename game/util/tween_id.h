#pragma once
// The shared string keys under which tweens are filed in the TweenHandler.

namespace piecewise {

struct TweenID {
  static constexpr const char* tw_Joystick = "tw_Joystick";
};

}  // namespace piecewise
