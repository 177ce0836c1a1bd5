// WAV lengths read from the header alone, and headers that must be refused rather than
// trusted.

#include "platform/headless/silent_audio_wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace audiotest {
namespace {

// Lowest byte first, as WAV stores it: 4000, or 0xFA0, becomes A0 0F 00 00.
std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
std::string U16(std::uint16_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

// RIFF chunks start on even offsets, so an odd body gets one zero byte that the size field does
// not count: "abc" is stored with size 3 and takes four bytes.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string padded = body.size() % 2 ? body + '\0' : body;
  return id + U32(static_cast<std::uint32_t>(body.size())) + padded;
}

// The block size is passed in rather than worked out from channels and bits, so a case can state
// an impossible one such as 0. A byte rate of 0 means rate times block; ADPCM passes its own,
// because its blocks hold many samples.
std::string Fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate,
                std::uint16_t blockAlign, std::uint16_t bits, std::uint32_t byteRate = 0) {
  if (!byteRate) byteRate = rate * blockAlign;
  return Chunk("fmt ", U16(encoding) + U16(channels) + U32(rate) + U32(byteRate) + U16(blockAlign) +
                           U16(bits));
}

// The size covers the WAVE letters and the chunks, and leaves out the RIFF tag and the size field
// itself.
std::string Wav(const std::string& chunks) {
  return "RIFF" + U32(4 + static_cast<std::uint32_t>(chunks.size())) + "WAVE" + chunks;
}

struct Header {
  const char* name;
  std::string bytes;
  double seconds;        // < 0: refused
  const char* expected;  // part of the reason when refused
  // GoogleTest uses this to print the parameter, so failures show the case's name and not its raw
  // bytes.
  friend void PrintTo(const Header& h, std::ostream* os) { *os << h.name; }
};

class WavHeaderTest : public ::testing::TestWithParam<Header> {};

TEST_P(WavHeaderTest, GivesTheLengthOrARefusal) {
  std::istringstream in(GetParam().bytes);
  std::string error;
  auto seconds = platform::WavSeconds(in, error);
  if (GetParam().seconds < 0) {
    EXPECT_FALSE(seconds);
    // A refusal must name the right cause, so a header turned down for some other reason than the
    // intended one fails here.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  } else {
    ASSERT_TRUE(seconds) << error;
    EXPECT_NEAR(*seconds, GetParam().seconds, 1e-9);
  }
}

// 8000 samples a second of 2 bytes each, so 16000 bytes make one second in the cases that use it.
const std::string kPcmMono = Fmt(1, 1, 8000, 2, 16);

// OtherChunksFirstAndOddPadding reaches its format chunk only if the pad byte after "abc" is
// skipped. The ADPCM case has 4000 samples in its fact chunk, and 4000 / 8000 gives 0.5 s, while
// 1024 bytes at 4055 a second would give about 0.25. A size of 0xFFFFFFFF counts the 800 bytes
// present, 0.05 s. Encoding 0x55 is the 85 of the expected message. The last case announces a huge
// chunk with no body, so the search for a format ends at the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Headers, WavHeaderTest,
    ::testing::Values(
        Header{"PcmMono", Wav(kPcmMono + Chunk("data", std::string(8000, '\0'))), 0.5, ""},
        Header{"OtherChunksFirstAndOddPadding",
               Wav(Chunk("LIST", "abc") + kPcmMono + Chunk("data", std::string(4000, '\0'))), 0.25,
               ""},
        Header{"FloatStereo", Wav(Fmt(3, 2, 1000, 8, 32) + Chunk("data", std::string(8000, '\0'))),
               1.0, ""},
        Header{"AdpcmUsesItsSampleCount",
               Wav(Fmt(0x11, 1, 8000, 256, 4, 4055) + Chunk("fact", U32(4000)) +
                   Chunk("data", std::string(1024, '\0'))),
               0.5, ""},
        Header{"TruncatedDataCountsWhatIsThere",
               Wav(kPcmMono + "data" + U32(1000000) + std::string(1600, '\0')), 0.1, ""},
        Header{"StreamingSizeCountsTheRest",
               Wav(kPcmMono + "data" + U32(0xFFFFFFFF) + std::string(800, '\0')), 0.05, ""},
        Header{"Empty", "", -1, "not a RIFF WAVE"},
        Header{"NotWave", "RIFF" + U32(4) + "AVI ", -1, "not a RIFF WAVE"},
        Header{"OggPretendingToBeWav", "OggS" + std::string(60, '\0'), -1, "not a RIFF WAVE"},
        Header{"NoFormat", Wav(Chunk("data", std::string(10, '\0'))), -1, "no format chunk"},
        Header{"ShortFormat", Wav(Chunk("fmt ", "abc") + Chunk("data", "xx")), -1,
               "no format chunk"},
        Header{"NoData", Wav(kPcmMono), -1, "no data chunk"},
        Header{"ZeroRate", Wav(Fmt(1, 1, 0, 2, 16) + Chunk("data", "xxxx")), -1,
               "no channels, rate or block"},
        Header{"ZeroBlock", Wav(Fmt(1, 1, 8000, 0, 16) + Chunk("data", "xxxx")), -1,
               "no channels, rate or block"},
        Header{"UnknownEncoding", Wav(Fmt(0x55, 2, 44100, 4, 16) + Chunk("data", "xxxx")), -1,
               "unsupported WAV encoding 85"},
        Header{"ChunkSizeBeyondTheFile", Wav(Chunk("LIST", "").substr(0, 4) + U32(0x7FFFFFF0)), -1,
               "no format"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above read from a string stream; this one goes through the function that opens the
// file itself.
TEST(WavFileTest, AMissingFileIsRefused) {
  std::string error;
  EXPECT_FALSE(platform::WavFileSeconds("/nonexistent/clip.wav", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace audiotest
