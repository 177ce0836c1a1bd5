#pragma once
// How long a WAV file plays, from its header alone: the silent output needs the length of
// every clip without decoding a sample.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace platform {

// Seconds of sound in a RIFF WAVE stream. None, with a reason, for anything that is not a
// WAV file SDL could play (a truncated data chunk counts as long as what is there).
std::optional<double> WavSeconds(std::istream& in, std::string& error);
std::optional<double> WavFileSeconds(const std::filesystem::path& file, std::string& error);

}  // namespace platform
