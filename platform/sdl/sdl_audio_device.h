#pragma once
// The one SDL_mixer device of the process, shared by whoever needs it: the SDL output
// plays through it, and the silent output borrows SDL's "dummy" driver to decode files it
// cannot measure itself. SDL allows one mixer device at a time, so the first opener picks
// the driver and later openers share it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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

 private:
  SdlAudioDevice(std::string driver, int frequency, int channels, int bytesPerSample);
  static bool InitAudioSubsystem(const std::string& driver, std::string& error);

  std::string driver_;
  int frequency_;
  int channels_;
  int bytesPerSample_;
};

}  // namespace platform
