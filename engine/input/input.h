#pragma once
// The pointer: the mouse in the window, the script's steps headless. One press at a time.
// Positions are screen pixels of the reference canvas, origin at the bottom-left.

#include <bitset>

#include "engine/math.h"

namespace engine {

// Keys that have no character: the desktop's habits (Escape backs out, Enter goes on, F11
// full screen). Either Enter key of the keyboard is Enter.
enum class Key { Escape, F11, Enter, kCount };

class Input {
 public:
  // Fed once per frame by the platform (window events or script steps) before the frame.
  static void Feed(Vec2 screenPosition, bool buttonHeld);
  // Called by the frame loop after input routing: "this frame" flags reset.
  static void EndFrame();

  static Vec2 mousePosition() { return s_.position; }
  static bool GetMouseButton() { return s_.held; }
  static bool GetMouseButtonDown() { return s_.wentDown; }
  static bool GetMouseButtonUp() { return s_.wentUp; }
  static void Reset() { s_ = State{}; }

  // Keys pressed this frame, by their character ('g'); letters are case-blind. Fed by the
  // platform from key events, cleared with the other "this frame" flags.
  static void FeedKeyDown(char key);
  static bool GetKeyDown(char key);
  static void FeedKeyDown(Key key);
  static bool GetKeyDown(Key key);

 private:
  struct State {
    Vec2 position{};
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    std::bitset<128> keysDown;
    std::bitset<static_cast<std::size_t>(Key::kCount)> namedKeysDown;
  };
  static State s_;
};

}  // namespace engine
