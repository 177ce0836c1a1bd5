// Clip lengths the silent output reads without decoding agree with what the window's mixer
// decodes, and a file that is not a playable clip, or is cut short, is answered with a
// reason rather than a crash.

#include "platform/headless/clip_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "tests/store/store_test_support.h"

namespace audiotest {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(PIECEWISE_CONTENT_DIR) / "sounds";

// Directory iteration has no fixed order; sorting makes the clips run, and fail, in the same order
// everywhere.
std::vector<fs::path> GameSounds() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(kSounds))
    if (e.path().extension() == ".ogg" || e.path().extension() == ".wav") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The extension alone picks the reader. That is how the cases below feed WAV bytes or noise to the
// Ogg reader: they only name the file .ogg.
std::optional<double> Seconds(const fs::path& file, std::string& error) {
  return file.extension() == ".wav" ? platform::WavFileSeconds(file, error)
                                    : platform::OggVorbisFileSeconds(file, error);
}

// Writes bytes to a file of the given name and measures it.
class ClipBytes {
 public:
  std::optional<double> Measure(const std::string& bytes, const char* name, std::string& error) {
    const fs::path file = dir_.path() / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before Seconds opens it. Writing the same name again replaces the earlier content.
    std::ofstream(file, std::ios::binary) << bytes;
    return Seconds(file, error);
  }

 private:
  store_test::TempDir dir_;
};

TEST(ClipLengthTest, EveryClipOfTheGameHasTheLengthTheMixerDecodes) {
  std::string error;
  auto mixer = platform::SdlAudioOutput::Open("dummy", error);
  ASSERT_NE(mixer, nullptr) << error;
  const auto files = GameSounds();
  // Without a minimum, an empty or misplaced sounds folder would let the loop below pass without
  // checking anything.
  ASSERT_GE(files.size(), 3u);
  for (const auto& file : files) {
    auto decoded = mixer->LoadClip(file, error);
    ASSERT_TRUE(decoded) << file << ": " << error;
    auto read = Seconds(file, error);
    ASSERT_TRUE(read) << file << ": " << error;
    EXPECT_NEAR(*read, *decoded, 1e-3) << file;
  }
}

// The expected seconds are written out here, so this holds even if the mixer and the header
// readers were to agree on a wrong length.
TEST(ClipLengthTest, TheSilentOutputKnowsEachLengthWithoutAMixer) {
  auto silent = platform::CreateSilentAudioOutput();
  for (auto [name, seconds] : {std::pair{"one_second.ogg", 1.0}, std::pair{"half_second.wav", 0.5},
                               std::pair{"quarter_second_stereo.wav", 0.25}}) {
    std::string error;
    auto length = silent->LoadClip(kSounds / "test" / name, error);
    ASSERT_TRUE(length) << name << ": " << error;
    EXPECT_NEAR(*length, seconds, 1e-3) << name;
  }
}

// WAV stores numbers with the lowest byte first: 1000, which is 0x3E8, becomes E8 03 00 00.
std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
std::string U16(std::uint16_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string Chunk(const std::string& id, const std::string& body) {
  return id + U32(static_cast<std::uint32_t>(body.size())) + body + (body.size() % 2 ? "\0" : "");
}
// The data argument is a finished chunk, or a deliberately broken one, and is appended as it is;
// an empty string gives a file with no data chunk. The block is the bytes of one sample on all
// channels, so stereo at 32 bits gives 8. The RIFF size counts the four letters of WAVE and the
// chunks, but not the eight bytes before them.
std::string Wav(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate,
                std::uint16_t bits, const std::string& data) {
  const std::uint16_t block = channels * bits / 8;
  const std::string fmt = Chunk("fmt ", U16(encoding) + U16(channels) + U32(rate) +
                                            U32(rate * block) + U16(block) + U16(bits));
  const std::string chunks = fmt + data;
  return "RIFF" + U32(4 + static_cast<std::uint32_t>(chunks.size())) + "WAVE" + chunks;
}

struct Bytes {
  const char* name;
  std::string bytes;
  const char* file;
  double seconds;  // < 0: refused
  // Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead of
  // a dump of the struct.
  friend void PrintTo(const Bytes& b, std::ostream* os) { *os << b.name; }
};

class ClipBytesTest : public ::testing::TestWithParam<Bytes> {};

TEST_P(ClipBytesTest, GivesTheLengthOrARefusalWithAReason) {
  ClipBytes clip;
  std::string error;
  auto seconds = clip.Measure(GetParam().bytes, GetParam().file, error);
  if (GetParam().seconds < 0) {
    // The message is built only when the check fails, which means a length is present and can be
    // dereferenced.
    EXPECT_FALSE(seconds) << *seconds;
    EXPECT_NE(error.find("not a"), std::string::npos) << error;
  } else {
    ASSERT_TRUE(seconds) << error;
    EXPECT_NEAR(*seconds, GetParam().seconds, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClipBytesTest,
    ::testing::Values(
        Bytes{"PcmMono", Wav(1, 1, 8000, 16, Chunk("data", std::string(8000, '\0'))), "a.wav", 0.5},
        Bytes{"FloatStereo", Wav(3, 2, 1000, 32, Chunk("data", std::string(8000, '\0'))), "b.wav",
              1.0},
        Bytes{"TruncatedDataCountsWhatIsThere",
              Wav(1, 1, 8000, 16, "data" + U32(1000000) + std::string(1600, '\0')), "c.wav", 0.1},
        Bytes{"EmptyWav", "", "d.wav", -1}, Bytes{"NotWave", "RIFF" + U32(4) + "AVI ", "e.wav", -1},
        Bytes{"NoData", Wav(1, 1, 8000, 16, ""), "f.wav", -1},
        Bytes{"ZeroRate", Wav(1, 1, 0, 16, Chunk("data", "xxxx")), "g.wav", -1},
        Bytes{"EmptyOgg", "", "h.ogg", -1}, Bytes{"OggPageOnly", "OggS", "i.ogg", -1},
        Bytes{"NoiseAsOgg", std::string(4000, 'x'), "j.ogg", -1},
        Bytes{"WavAsOgg", Wav(1, 1, 8000, 16, Chunk("data", std::string(80, '\0'))), "k.ogg", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipLengthTest, AnOggCutShortAnswersNoMoreThanItHolds) {
  std::ifstream in(kSounds / "test/one_second.ogg", std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ClipBytes clip;
  std::string error;
  // The uncut file must measure one second first, or the refusals and limits below would prove
  // nothing.
  ASSERT_NEAR(clip.Measure(whole, "whole.ogg", error).value_or(-1), 1.0, 1e-3) << error;
  std::string notVorbis = whole;
  // The replacement is as long as the word it replaces, so the file keeps its size and nothing
  // after it moves.
  notVorbis.replace(notVorbis.find("vorbis"), 6, "speex!");
  EXPECT_FALSE(clip.Measure(notVorbis, "speex.ogg", error));
  // Cuts at 0, 97, 194 bytes and so on. A refusal is as good as a length here; only an answer
  // above the full second fails.
  for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
    if (auto seconds = clip.Measure(whole.substr(0, cut), "cut.ogg", error)) {
      EXPECT_LE(*seconds, 1.0 + 1e-3) << cut;
    }
  }
}

// One name for each extension, so both readers have to report a file they cannot open.
TEST(ClipLengthTest, AMissingFileIsRefused) {
  for (const char* name : {"/nonexistent/clip.wav", "/nonexistent/clip.ogg"}) {
    std::string error;
    EXPECT_FALSE(Seconds(name, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
}  // namespace audiotest
