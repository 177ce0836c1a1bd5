#include "engine/input/input.h"

namespace engine {

Input::State Input::s_{};

void Input::Feed(Vec2 screenPosition, bool buttonHeld) {
  s_.position = screenPosition;
  // Several feeds in one frame keep the edge: a press and release within one frame still
  // reports both.
  if (buttonHeld && !s_.held) s_.wentDown = true;
  if (!buttonHeld && s_.held) s_.wentUp = true;
  s_.held = buttonHeld;
}

void Input::EndFrame() {
  s_.wentDown = false;
  s_.wentUp = false;
}

}  // namespace engine
