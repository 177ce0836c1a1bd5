// Clips by name: their lengths as the output measures them, and clips named in scene
// files, where an unknown name leaves the object without its clip and says where.

#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "tests/audio/audio_test_support.h"

namespace audiotest {
namespace {

// GoogleTest finds the friend PrintTo by the argument's type and names a failing case by its clip
// rather than by the bytes of the struct.
struct Length {
  const char* clip;
  double seconds;
  double tolerance;
  friend void PrintTo(const Length& l, std::ostream* os) { *os << l.clip; }
};

class AudioClipLengthTest : public AudioTest, public ::testing::WithParamInterface<Length> {};

TEST_P(AudioClipLengthTest, IsKnownWithoutPlaying) {
  engine::AudioClip clip = Clip(GetParam().clip);
  EXPECT_EQ(clip.name(), GetParam().clip);
  EXPECT_NEAR(clip.length(), GetParam().seconds, GetParam().tolerance);
  EXPECT_EQ(clip, Clip(GetParam().clip));  // read once per run
}

// 2756 samples at 11025 a second last 0.249977 s; the .0 keeps the division from being a
// whole-number one, which would give 0. The Ogg clip gets the wider tolerance.
INSTANTIATE_TEST_SUITE_P(Files, AudioClipLengthTest,
                         ::testing::Values(Length{kHalfSecond, 0.5, 1e-9},
                                           Length{kQuarterStereo, 2756.0 / 11025, 1e-9},
                                           Length{kOneSecondOgg, 1.0, 1e-3}));

// The expected text is only a part of the error, so a message may say more without failing the
// test.
struct BadName {
  const char* name;
  const char* expected;
  friend void PrintTo(const BadName& b, std::ostream* os) { *os << '"' << b.name << '"'; }
};

class AudioClipBadNameTest : public AudioTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(AudioClipBadNameTest, FindsNothingAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(engine::AudioClip::Find(GetParam().name, &error));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The first and last names are well formed but match no sound, the last because an extension is
// not part of a name. The middle two are refused for their form.
INSTANTIATE_TEST_SUITE_P(
    Names, AudioClipBadNameTest,
    ::testing::Values(BadName{"test/missing", "unknown sound \"test/missing\""},
                      BadName{"../sounds/test/half_second", "not a sound name"},
                      BadName{"", "not a sound name"},
                      BadName{"test/half_second.wav", "unknown sound"}));

class AudioClipFieldTest : public AudioTest {
 protected:
  // The value is pasted into the JSON as it stands, so a string has to bring its own quotes, while
  // null and 12 go in bare. The text must parse in every case: a clip of the wrong type is refused
  // only when the file is instantiated. The path given to the parser is what warnings name as the
  // file.
  engine::InstantiateResult Load(const std::string& clipValue) {
    std::string text = R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource",
        "fields": {"clip": )" +
                       clipValue + R"(, "volume": 0.5, "loop": true}}]}]})";
    auto file = engine::ParseSceneText(text, "content/scenes/Sounds.json");
    EXPECT_TRUE(file.ok()) << file.error;
    return engine::InstantiateFile(file, &scene, nullptr);
  }
  // Gives null when no object was made, so a test can assert on it before using the source.
  engine::AudioSource* Speaker(const engine::InstantiateResult& made) {
    return made.roots.empty() ? nullptr : made.roots[0]->GetComponent<engine::AudioSource>();
  }
  // The base fixture is constructed before this member, so its runtime is ready when the scene is
  // created.
  engine::Scene& scene = rt.world().CreateScene("Sounds");
};

TEST_F(AudioClipFieldTest, ANamedClipIsLoadedAndSavedByName) {
  auto made = Load(R"("test/half_second")");
  ASSERT_TRUE(made.ok()) << made.error;
  EXPECT_TRUE(made.warnings.empty());
  auto* s = Speaker(made);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip().name(), kHalfSecond);
  // Neither 0.5 nor looping is what a new source starts with, so these two show that the fields
  // were really read.
  EXPECT_FLOAT_EQ(s->volume(), 0.5f);
  EXPECT_TRUE(s->loop());
  engine::Json saved;
  ASSERT_TRUE(engine::ReadField(*s, "clip", saved));
  // The clip is saved as the same name it was loaded from, so a saved scene can be loaded again.
  EXPECT_EQ(saved, kHalfSecond);
}

TEST_F(AudioClipFieldTest, AnUnknownClipWarnsWithFileObjectAndFieldAndTheObjectIsMadeWithoutIt) {
  auto made = Load(R"("sfx/nope")");
  ASSERT_TRUE(made.ok()) << made.error;
  // An unknown name is a warning and not an error: made.ok() still holds, and exactly one warning
  // is given for the one bad field.
  ASSERT_EQ(made.warnings.size(), 1u);
  const std::string& w = made.warnings[0];
  for (const char* part : {"content/scenes/Sounds.json", "Speaker", "/fields/clip", "sfx/nope"})
    EXPECT_NE(w.find(part), std::string::npos) << part << " in " << w;
  auto* s = Speaker(made);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->clip());
  EXPECT_TRUE(s->loop());  // the other fields still load
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  engine::Json saved;
  // Reading the field succeeds and gives null; the unknown name is not kept, so saving the object
  // would drop it.
  ASSERT_TRUE(engine::ReadField(*s, "clip", saved));
  EXPECT_TRUE(saved.is_null());
}

TEST_F(AudioClipFieldTest, NullMeansNoClipAndAWrongTypeRefusesTheFile) {
  auto none = Load("null");
  ASSERT_TRUE(none.ok()) << none.error;
  EXPECT_TRUE(none.warnings.empty());
  EXPECT_FALSE(Speaker(none)->clip());

  // An unknown name costs only the clip, but a number in its place is an error for the whole file.
  auto wrong = Load("12");
  EXPECT_FALSE(wrong.ok());
  EXPECT_NE(wrong.error.find("/fields/clip"), std::string::npos) << wrong.error;
}

}  // namespace
}  // namespace audiotest
