#pragma once
// How long a sound file plays, without decoding minutes of music to learn it: the silent
// output needs the length of every clip, and a headless run must start at once. Ogg Vorbis
// lengths come from libvorbisfile (it reads the last page's sample position), WAV lengths
// from SDL's own WAV reader, the same one the window's mixer plays them with.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Seconds of sound in an Ogg Vorbis file. None, with a reason, for anything else: the
// caller decodes those another way.
std::optional<double> OggVorbisFileSeconds(const std::filesystem::path& file, std::string& error);

// Seconds of sound in a WAV file as SDL reads it (a truncated data chunk counts as long as
// what is there). None, with a reason, for anything SDL would not play.
std::optional<double> WavFileSeconds(const std::filesystem::path& file, std::string& error);

}  // namespace platform
