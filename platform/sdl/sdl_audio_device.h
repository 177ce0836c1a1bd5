#pragma once
// The one SDL_mixer device of the process, shared by whoever needs it: the SDL output
// plays through it, and the silent output borrows SDL's "dummy" driver to decode files it
// cannot measure itself. SDL allows one mixer device at a time, so the first opener picks
// the driver and later openers share it.
//
// Every mix the device plays passes last through a gain and a limiter: a channel of the
// mixer cannot be louder than its clip, so volumes above 1 are made there.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/gain_limiter.h"

struct Mix_Chunk;

namespace platform {

struct MixChunkFree {
  void operator()(Mix_Chunk* chunk) const;
};
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkFree>;

class SdlAudioDevice {
 public:
  // driver: empty for SDL's own choice (the sound card), "dummy" for a device that plays
  // into nothing. None, with a reason, when it cannot be opened, or when the device is
  // already open on the dummy driver and a real one was asked for.
  static std::shared_ptr<SdlAudioDevice> Acquire(const std::string& driver, std::string& error);

  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Decodes the whole file (WAV or Ogg Vorbis) into the device's format.
  MixChunk Load(const std::filesystem::path& file, std::string& error) const;
  // How long a decoded chunk plays.
  double SecondsOf(const Mix_Chunk& chunk) const;
  const std::string& driver() const { return driver_; }

  // The gain after the mixer, 1 and up; a mix made louder than full scale is limited.
  void SetMasterGain(float gain) { master_.SetGain(gain); }
  float masterGain() const { return master_.gain(); }

 private:
  SdlAudioDevice(std::string driver, int frequency, int channels, int format);
  static bool InitAudioSubsystem(const std::string& driver, std::string& error);
  static void AfterMix(void* device, std::uint8_t* stream, int bytes);

  std::string driver_;
  int frequency_;
  int channels_;
  int bytesPerSample_;
  int format_;
  engine::GainLimiter master_;
};

}  // namespace platform
