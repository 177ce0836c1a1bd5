// Ogg Vorbis lengths read from the pages agree with what the mixer decodes, and a file
// that is not one, or is cut short, is answered without a crash.

#include "platform/headless/silent_audio_ogg.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "tests/app/app_test_support.h"

namespace platform {
namespace {

// Holds the length read from Ogg pages against the mixer's decoding, then against foreign and
// damaged bytes. GameOggFiles supplies real sounds for the comparison, while FromText feeds bytes
// from memory through the stream reader, so a test can alter or cut a sound without writing a
// file. A refusal is an empty optional, with the reason in the error string.
std::vector<std::filesystem::path> GameOggFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(PIECEWISE_CONTENT_DIR) / "sounds"))
    if (e.path().extension() == ".ogg") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<double> FromText(const std::string& bytes, std::string& error) {
  std::istringstream in(bytes);
  return OggVorbisSeconds(in, error);
}

TEST(SilentAudioOggTest, EveryOggOfTheGameHasTheLengthTheMixerDecodes) {
  std::string error;
  // SDL's dummy driver needs no sound device, so this also runs on a build machine.
  auto mixer = SdlAudioOutput::Open("dummy", error);
  ASSERT_NE(mixer, nullptr) << error;
  const auto files = GameOggFiles();
  // With no files the loop below would pass without checking anything.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    auto decoded = mixer->LoadClip(file, error);
    ASSERT_TRUE(decoded) << file << ": " << error;
    auto read = OggVorbisFileSeconds(file, error);
    ASSERT_TRUE(read) << file << ": " << error;
    EXPECT_NEAR(*read, *decoded, 1e-3) << file;
  }
}

TEST(SilentAudioOggTest, TheSilentOutputKnowsAnOggLengthWithoutDecoding) {
  auto silent = CreateSilentAudioOutput();
  std::string error;
  auto length = silent->LoadClip(
      std::filesystem::path(PIECEWISE_CONTENT_DIR) / "sounds/test/one_second.ogg", error);
  ASSERT_TRUE(length) << error;
  EXPECT_NEAR(*length, 1.0, 1e-3);
}

TEST(SilentAudioOggTest, WhatIsNotOggVorbisIsRefusedWithAReason) {
  const std::string whole = apptest::ReadText(std::filesystem::path(PIECEWISE_CONTENT_DIR) /
                                              "sounds/test/one_second.ogg");
  std::string notVorbis = whole;
  // Both words have six letters, so only the codec's name changes and every later byte keeps its
  // place.
  notVorbis.replace(notVorbis.find("vorbis"), 6, "speex!");
  struct Case {
    std::string bytes;
    const char* fragment;
  };
  // Forty bytes end inside the first Vorbis header: the page header takes 28 and the packet needs
  // 30 more.
  for (const Case& c : std::vector<Case>{{"", "empty"},
                                         {"OggS", "not an Ogg Vorbis file"},
                                         {std::string(4000, 'x'), "not an Ogg Vorbis file"},
                                         {whole.substr(0, 40), "not an Ogg Vorbis file"},
                                         {notVorbis, "not an Ogg Vorbis file"}}) {
    std::string error;
    EXPECT_FALSE(FromText(c.bytes, error).has_value());
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST(SilentAudioOggTest, AFileCutShortAnswersNoMoreThanItHolds) {
  const std::string whole = apptest::ReadText(std::filesystem::path(PIECEWISE_CONTENT_DIR) /
                                              "sounds/test/one_second.ogg");
  std::string error;
  // A failed read becomes -1, which the next line rejects before it could serve as the upper
  // bound.
  const double full = FromText(whole, error).value_or(-1);
  ASSERT_NEAR(full, 1.0, 1e-3);
  // Starts at an empty file and moves the cut 97 bytes at a time, so it falls at many different
  // places within pages.
  for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
    auto seconds = FromText(whole.substr(0, cut), error);
    // Having no answer is fine for a cut file; only a length above the full one is an error.
    if (seconds) {
      EXPECT_LE(*seconds, full) << cut;
    }
  }
}

}  // namespace
}  // namespace platform
