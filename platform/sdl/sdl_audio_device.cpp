/*
 * Opens, shares and closes the mixer device of the process. Acquire returns the device that is
 * already open, or starts SDL audio, opens the mixer and hooks AfterMix in so that mixed buffers
 * pass through the gain limiter. When the last owner lets go, the destructor takes all this down
 * again.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>

#include "engine/log.h"

namespace platform {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

// A weak pointer, so this record does not keep the device open. After the last owner is gone, the
// next Acquire opens a new one, possibly on another driver.
std::weak_ptr<SdlAudioDevice>& Shared() {
  static std::weak_ptr<SdlAudioDevice> device;
  return device;
}
}  // namespace

void MixChunkFree::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

bool SdlAudioDevice::InitAudioSubsystem(const std::string& driver, std::string& error) {
  // The hint only steers this one initialisation; a later window or device of the process
  // should not inherit a driver it did not ask for.
  const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  // Copied because changing the hint can free the string that SDL returned.
  std::string saved = before ? before : "";
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!ok) error = SDL_GetError();
  if (!driver.empty()) {
    if (before)
      SDL_SetHint(SDL_HINT_AUDIODRIVER, saved.c_str());
    else
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  return ok;
}

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Acquire(const std::string& driver,
                                                        std::string& error) {
  if (auto open = Shared().lock()) {
    // The reverse is allowed: a caller asking for the dummy driver gets a real device if one is
    // open, since decoding works on either.
    if (driver.empty() && open->driver() == "dummy") {
      error = "the audio device is already open on the silent dummy driver";
      return nullptr;
    }
    return open;
  }
  if (!InitAudioSubsystem(driver, error)) return nullptr;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    // Balances the successful start above; no device object exists yet whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Ogg support is loaded on first use otherwise, which would fail the first Ogg clip on
  // some builds; a failure here only means Ogg files will be refused.
  Mix_Init(MIX_INIT_OGG);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other values than those requested, and both the limiter and
  // SecondsOf depend on the real ones.
  Mix_QuerySpec(&frequency, &format, &channels);
  const char* name = SDL_GetCurrentAudioDriver();
  std::shared_ptr<SdlAudioDevice> device(
      new SdlAudioDevice(name ? name : driver, frequency, channels, format));
  // AfterMix can process just these two sample formats. It receives a raw pointer, which stays
  // valid because the destructor removes the hook first.
  if (format == AUDIO_S16SYS || format == AUDIO_F32SYS)
    Mix_SetPostMix(&SdlAudioDevice::AfterMix, device.get());
  else
    engine::Log::Warning(
        "The audio device plays a sample format that cannot be amplified; "
        "volumes above 1 sound as 1");
  Shared() = device;
  return device;
}

SdlAudioDevice::SdlAudioDevice(std::string driver, int frequency, int channels, int format)
    : driver_(std::move(driver)),
      frequency_(frequency),
      channels_(channels),
      bytesPerSample_(SDL_AUDIO_BITSIZE(format) / 8),
      format_(format),
      master_(frequency, channels) {}

void SdlAudioDevice::AfterMix(void* device, std::uint8_t* stream, int bytes) {
  auto& self = *static_cast<SdlAudioDevice*>(device);
  if (bytes <= 0) return;
  // The limiter is given a count of single samples, not bytes or frames: 4096 bytes of 16-bit
  // stereo are 2048 samples.
  const auto size = static_cast<std::size_t>(bytes);
  if (self.format_ == AUDIO_F32SYS)
    self.master_.Process(reinterpret_cast<float*>(stream), size / sizeof(float));
  else
    self.master_.Process(reinterpret_cast<std::int16_t*>(stream), size / sizeof(std::int16_t));
}

SdlAudioDevice::~SdlAudioDevice() {
  // The hook goes first, as the audio thread could otherwise call into a device being destroyed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixChunk SdlAudioDevice::Load(const std::filesystem::path& file, std::string& error) const {
  MixChunk chunk(Mix_LoadWAV(file.string().c_str()));
  if (!chunk) error = Mix_GetError();
  return chunk;
}

double SdlAudioDevice::SecondsOf(const Mix_Chunk& chunk) const {
  // Holds for chunks from Load, which are already in the device's format. At 44100 Hz, 2 channels
  // and 2 bytes a sample, a second takes 176400 bytes, so 88200 bytes play for 0.5 s.
  double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
  return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0.0;
}

}  // namespace platform
