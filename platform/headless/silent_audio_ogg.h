#pragma once
// How long an Ogg Vorbis file plays, from its pages alone: the identification header gives
// the sample rate and the last page's granule position the number of samples. Decoding a
// few minutes of music only to learn its length would cost a headless run most of its
// start-up.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace platform {

// Seconds of sound in an Ogg Vorbis stream (the first logical stream of the file). None,
// with a reason, for anything else: the caller decodes those instead.
std::optional<double> OggVorbisSeconds(std::istream& in, std::string& error);
std::optional<double> OggVorbisFileSeconds(const std::filesystem::path& file, std::string& error);

}  // namespace platform
