/*
 * Measures sound files through the libraries that read them: libvorbisfile reports an Ogg length
 * directly, while a WAV length is worked out from the size of the loaded samples. Both functions
 * answer none and fill error on failure, and leave error untouched on success.
 */
#include "platform/headless/clip_length.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace platform {
namespace {
std::string VorbisReason(int code) {
  switch (code) {
    case OV_EREAD: return "it cannot be read";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "an Ogg Vorbis version this game cannot read";
    case OV_EBADHEADER: return "not an Ogg Vorbis file (its header is damaged)";
    default: return "not an Ogg Vorbis file (error " + std::to_string(code) + ")";
  }
}
}  // namespace

std::optional<double> OggVorbisFileSeconds(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vorbis;
  if (int code = ov_fopen(file.c_str(), &vorbis); code != 0) {
    error = VorbisReason(code);
    return std::nullopt;
  }
  const double seconds = ov_time_total(&vorbis, -1);
  // Released before the result is checked, so that both ways out free the decoder; a negative
  // result is an error code, not a length.
  ov_clear(&vorbis);
  if (seconds < 0) {
    error = "not an Ogg Vorbis file whose length can be read";
    return std::nullopt;
  }
  return seconds;
}

std::optional<double> WavFileSeconds(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec audio{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &audio, &samples, &bytes)) {
    error = std::string("not a WAV file that can be played (") + SDL_GetError() + ")";
    return std::nullopt;
  }
  // Only the byte count is needed from here on, so the buffer is freed before any return.
  SDL_FreeWAV(samples);
  const int frameBytes = SDL_AUDIO_BITSIZE(audio.format) / 8 * audio.channels;
  if (frameBytes <= 0 || audio.freq <= 0) {
    error = "not a WAV file that can be played (no channels or rate)";
    return std::nullopt;
  }
  // The integer division drops an incomplete last frame. For 16-bit stereo a frame is 4 bytes, so
  // 176,400 bytes at 44,100 Hz are 44,100 frames, or 1 second.
  return static_cast<double>(bytes / frameBytes) / audio.freq;
}

}  // namespace platform
