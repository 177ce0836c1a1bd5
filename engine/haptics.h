#pragma once
// The device's haptics facility, installed by the platform as a runtime service:
// engine::Runtime::Current().service<engine::Haptics>() (none where the device has none).

namespace engine {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // One standard vibration.
  virtual void Vibrate() = 0;
};

}  // namespace engine
