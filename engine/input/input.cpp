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

namespace {
int KeyIndex(char key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  return key > 0 ? key : -1;  // char may be signed: anything past ASCII has no slot
}
}  // namespace

void Input::FeedKeyDown(char key) {
  if (int i = KeyIndex(key); i >= 0) s_.keysDown.set(static_cast<std::size_t>(i));
}

bool Input::GetKeyDown(char key) {
  int i = KeyIndex(key);
  return i >= 0 && s_.keysDown.test(static_cast<std::size_t>(i));
}

void Input::FeedKeyDown(Key key) {
  if (key != Key::kCount) s_.namedKeysDown.set(static_cast<std::size_t>(key));
}

bool Input::GetKeyDown(Key key) {
  return key != Key::kCount && s_.namedKeysDown.test(static_cast<std::size_t>(key));
}

void Input::EndFrame() {
  s_.wentDown = false;
  s_.wentUp = false;
  s_.keysDown.reset();
  s_.namedKeysDown.reset();
}

}  // namespace engine
