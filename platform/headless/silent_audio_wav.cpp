/*
 * Works out a WAV file's playing time by walking its RIFF chunks. WavSeconds checks the 12-byte
 * preamble, ReadChunks collects the format, the data size and an optional frame count into a
 * Header, and SecondsOf turns that into seconds or a reason. The stream must be seekable, because
 * chunk bodies are skipped and the bytes left are found by seeking to the end.
 */
#include "platform/headless/silent_audio_wav.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace platform {
namespace {

// A data chunk with this size does not state its length; ReadChunks then counts the rest of the
// file as sound.
constexpr std::uint32_t kStreamingSize = 0xFFFFFFFFu;

enum Encoding : std::uint16_t {
  kPcm = 0x0001,
  kMsAdpcm = 0x0002,
  kFloat = 0x0003,
  kALaw = 0x0006,
  kMuLaw = 0x0007,
  kImaAdpcm = 0x0011,
  kExtensible = 0xFFFE,
};

struct Format {
  std::uint16_t encoding = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
};

struct Header {
  std::optional<Format> format;
  std::optional<std::uint64_t> dataBytes;
  std::optional<std::uint32_t> frames;  // the "fact" chunk of compressed files
};

// Built byte by byte, so the host's byte order does not matter. The top byte is made unsigned
// before the shift because a value of 0x80 or more would not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool ReadBytes(std::istream& in, unsigned char* out, std::size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

// Measures by seeking to the end, then puts the stream back where it was so the chunk walk can go
// on.
std::uint64_t BytesLeft(std::istream& in) {
  auto here = in.tellg();
  in.seekg(0, std::ios::end);
  auto end = in.tellg();
  in.seekg(here);
  return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

bool ReadFormat(std::istream& in, std::uint32_t size, Header& h) {
  if (size < 16) return false;
  std::array<unsigned char, 16> b{};
  if (!ReadBytes(in, b.data(), b.size())) return false;
  h.format = Format{Le16(&b[0]), Le16(&b[2]), Le32(&b[4]), Le32(&b[8]), Le16(&b[12])};
  // Skips what a longer format chunk carries after its first 16 bytes: a size of 18 leaves 2 to
  // skip.
  in.seekg(size - 16, std::ios::cur);
  return true;
}

// Walks the chunks until both the format and the sound data are known.
Header ReadChunks(std::istream& in) {
  Header h;
  std::array<unsigned char, 8> chunk{};
  // The walk stops as soon as both are known, so a frame count is picked up only from a "fact"
  // chunk that comes before that point.
  while ((!h.format || !h.dataBytes) && ReadBytes(in, chunk.data(), chunk.size())) {
    std::string id(reinterpret_cast<const char*>(chunk.data()), 4);
    std::uint32_t size = Le32(&chunk[4]);
    std::uint64_t left = BytesLeft(in);
    if (id == "data") {
      // A chunk that declares 1000 bytes with 600 left in the file counts as 600.
      h.dataBytes = (size == kStreamingSize || size > left) ? left : size;
    } else if (id == "fmt ") {
      if (!ReadFormat(in, size, h)) return h;
      // RIFF pads chunks of odd size with one byte that the size does not include.
      if (size & 1u) in.seekg(1, std::ios::cur);
      continue;
    } else if (id == "fact" && size >= 4) {
      std::array<unsigned char, 4> b{};
      if (ReadBytes(in, b.data(), b.size())) h.frames = Le32(b.data());
      // Back to the start of the chunk body, so that the common skip below can pass over its full
      // size.
      in.seekg(-4, std::ios::cur);
    }
    // Nothing can follow a chunk that runs past the end of the file, so what has been found so far
    // is the result.
    if (size > left) break;
    in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
  }
  return h;
}

std::optional<double> SecondsOf(const Header& h, std::string& error) {
  if (!h.format) {
    error = "no format chunk";
    return std::nullopt;
  }
  if (!h.dataBytes) {
    error = "no data chunk";
    return std::nullopt;
  }
  const Format& f = *h.format;
  if (f.channels == 0 || f.rate == 0 || f.blockAlign == 0) {
    error = "the format chunk gives no channels, rate or block size";
    return std::nullopt;
  }
  switch (f.encoding) {
    case kPcm:
    case kFloat:
    case kALaw:
    case kMuLaw:
    case kExtensible:
      // The integer division drops an incomplete last block: 176402 bytes in blocks of 4 are 44100
      // frames, exactly 1 s at a rate of 44100.
      return static_cast<double>(*h.dataBytes / f.blockAlign) / f.rate;
    case kMsAdpcm:
    case kImaAdpcm:
      // A compressed block holds many frames, so blocks cannot be counted as above. The stored
      // frame count is preferred; the byte rate is an average and gives an estimate.
      if (h.frames) return static_cast<double>(*h.frames) / f.rate;
      if (f.byteRate) return static_cast<double>(*h.dataBytes) / f.byteRate;
      error = "a compressed WAV file with no way to tell its length";
      return std::nullopt;
    default:
      error = "unsupported WAV encoding " + std::to_string(f.encoding);
      return std::nullopt;
  }
}

}  // namespace

std::optional<double> WavSeconds(std::istream& in, std::string& error) {
  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), riff.size()) ||
      std::string(reinterpret_cast<char*>(&riff[0]), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(&riff[8]), 4) != "WAVE") {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  return SecondsOf(ReadChunks(in), error);
}

std::optional<double> WavFileSeconds(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  return WavSeconds(in, error);
}

}  // namespace platform
