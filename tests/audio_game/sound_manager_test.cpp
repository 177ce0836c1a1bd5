// The sound manager: in the real boot scene (one player per entry, the music started once
// at start-up and kept across level loads, a sound asked for every frame never overlapping
// itself, stored volumes applied at the next launch), and with small tables of our own (two
// entries of one name, volume groups, mute switches, an empty table).

#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/persistence/player_setting.h"
#include "platform/headless/silent_audio_output.h"
#include "tests/levels/level_scenario.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

// Gives copies in the order of the log, so a result kept by a test does not change when more
// requests are logged.
std::vector<engine::AudioRequest> Requests(const std::string& clip,
                                           engine::AudioRequest::Kind kind) {
  std::vector<engine::AudioRequest> found;
  for (const engine::AudioRequest& r : engine::AudioLog::Entries())
    if (r.clip == clip && r.kind == kind) found.push_back(r);
  return found;
}

std::vector<engine::AudioRequest> Plays(const std::string& clip) {
  return Requests(clip, engine::AudioRequest::Kind::Play);
}

// The pointers lead into the manager's own table and stay valid only as long as its entries are
// not moved.
std::vector<SoundAudioClip*> EntriesOfType(SoundManager& sounds, SoundType type) {
  std::vector<SoundAudioClip*> found;
  for (SoundAudioClip& e : sounds.AudioClips)
    if (e.soundType == type) found.push_back(&e);
  return found;
}

class BootSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }
  leveltest::LevelContent content;
};

// The run is checked twice, once after booting and once 60 frames into a level. The count of music
// plays must be one both times, which shows that neither the manager's start nor the level load
// began it again.
TEST_F(BootSoundTest, EveryEntryGetsAPlayerOfItsOwnAndTheMusicStartsOnceForTheWholeRun) {
  leveltest::LevelRun run(content);
  SoundManager* sounds = SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  EXPECT_FALSE(SoundManager::isTemporaryInstance);
  ASSERT_EQ(sounds->AudioClips.size(), 10u);
  // A set drops duplicates, so ten addresses at the end mean that no two entries share a player.
  std::set<const engine::AudioSource*> players;
  for (const SoundAudioClip& entry : sounds->AudioClips) {
    ASSERT_TRUE(entry.audioSource);
    EXPECT_TRUE(entry.clip) << "every sound of the table has its clip";
    EXPECT_EQ(entry.audioSource->clip(), entry.clip);
    EXPECT_EQ(&entry.audioSource->gameObject(), &sounds->gameObject());
    players.insert(entry.audioSource.get());
  }
  EXPECT_EQ(players.size(), 10u);
  // Counts the sources on the manager's object itself; ten here means there is none besides the
  // entries' own.
  EXPECT_EQ(sounds->gameObject().GetComponents<engine::AudioSource>().size(), 10u);
  const auto music = EntriesOfType(*sounds, SoundType::MUSIC);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->soundName, SoundName::GAMEBGM);
  EXPECT_EQ(music[0]->clip.name(), "music/bgm");

  // The game controller's creation step started it; the manager's own start left it alone.
  EXPECT_EQ(Plays("music/bgm").size(), 1u);
  run.StartGame();
  run.Frames(60);
  ASSERT_EQ(Plays("music/bgm").size(), 1u);
  EXPECT_TRUE(Plays("music/bgm")[0].loop);
  EXPECT_TRUE(music[0]->audioSource->isPlaying()) << "still playing in the level";
  EXPECT_EQ(run.ActiveScene(), "One_000");
  // The same address after the level has loaded: the manager was kept and not built anew. It can
  // be, because its object lives in the survivors' scene and not in the one that was replaced.
  EXPECT_EQ(SoundManager::Instance(), sounds);
  EXPECT_EQ(sounds->gameObject().scene()->name(), engine::World::kSurvivorsSceneName);
}

// One request is made before each of 60 frames, and the log then shows which of them started the
// sound. The distance between the first two starts is compared with the clip's length, and the
// later starts must keep the same distance.
TEST_F(BootSoundTest, ASoundAskedForEveryFrameSoundsOnceAndAgainOnlyAfterItHasFinished) {
  leveltest::LevelRun run(content);
  run.StartGame();
  SoundManager& sounds = *SoundManager::Instance();
  const double length = sounds.getAudioClip(SoundName::PAPERMOVEMENT).length();
  // More than six frames long, so the requests that follow a start really do meet a sound that is
  // still playing.
  ASSERT_GT(length, 0.1);
  for (int frame = 0; frame < 60; ++frame) {
    sounds.PlayAudioClip(SoundName::PAPERMOVEMENT);
    run.Frames(1);
  }
  // At 60 frames a second the clip sounds for ceil(length * 60) frames; the request on the
  // frame it ends, or the one after, starts it again.
  const auto plays = Plays("papermovement");
  // The gap needs two starts, so the clip has to end well within the 60 frames.
  ASSERT_GE(plays.size(), 2u);
  const std::int64_t gap = plays[1].frame - plays[0].frame;
  // Rounded up, because a clip that ends partway through a frame still occupies it: 0.41 s is 24.6
  // frames and counts as 25.
  const auto soundingFrames = static_cast<std::int64_t>(std::ceil(length * 60));
  EXPECT_GE(gap, soundingFrames) << "never restarted while it plays";
  EXPECT_LE(gap, soundingFrames + 1) << "started again as soon as it has finished";
  for (std::size_t i = 1; i < plays.size(); ++i)
    EXPECT_EQ(plays[i].frame - plays[i - 1].frame, gap);
  // Starts fall on requests 0, gap, 2 * gap and so on below 60, which is 60 / gap rounded up. With
  // a gap of 25 that is 84 / 25 = 3 starts, at 0, 25 and 50.
  EXPECT_EQ(static_cast<std::int64_t>(plays.size()), (60 + gap - 1) / gap);
}

// The loop flag stays on the player when the sound is stopped. The music was first started as a
// loop, so a plain PlayAudioClip after StopSound loops as well, although it does not ask for it.
TEST_F(BootSoundTest, LoopingOutlivesThePlayThatSetItAndStopOfASilentSoundDoesNothing) {
  leveltest::LevelRun run(content);
  run.StartGame();
  SoundManager& sounds = *SoundManager::Instance();
  sounds.PlayLoop(SoundName::GAMEBGM);
  EXPECT_EQ(Plays("music/bgm").size(), 1u) << "a playing entry is left alone";
  sounds.StopSound(SoundName::GAMEBGM);
  sounds.PlayAudioClip(SoundName::GAMEBGM);
  ASSERT_EQ(Plays("music/bgm").size(), 2u);
  EXPECT_TRUE(Plays("music/bgm")[1].loop) << "the result screen's replay loops again";

  // Neither sound has been played in this run, so stopping them must not even leave a Stop request
  // in the log.
  sounds.StopSound(SoundName::GAMEWIN);
  sounds.StopSound(SoundName::PICKCOIN);
  EXPECT_TRUE(Requests("gamewin", engine::AudioRequest::Kind::Stop).empty());
  EXPECT_TRUE(Requests("pickcoin", engine::AudioRequest::Kind::Stop).empty());
}

// Two runs share one profile folder. The first changes the volumes and ends with its block, and
// the second must find them when it sets up its players.
TEST_F(BootSoundTest, StoredVolumesReachThePlayersAtTheNextLaunch) {
  store_test::TempDir profile;
  {
    leveltest::LevelRun first(content, profile.path());
    // The two groups get opposite ends of the slider, so values swapped between them or left at
    // the default would show.
    SoundManager::Instance()->SoundVolumeChange(0.0f);
    SoundManager::Instance()->MusicVolumeChange(2.0f);
  }
  leveltest::LevelRun second(content, profile.path());
  SoundManager& sounds = *SoundManager::Instance();
  for (const SoundAudioClip* e : EntriesOfType(sounds, SoundType::SFX))
    EXPECT_EQ(e->audioSource->volume(), 0.0f) << "a silenced effect stays silent";
  for (const SoundAudioClip* e : EntriesOfType(sounds, SoundType::MUSIC))
    EXPECT_EQ(e->audioSource->volume(), 2.0f) << "the top of the slider is twice as loud";
  EXPECT_EQ(PlayerSetting::MusicVolume(), 2.0f) << "the slider's value is kept as it was";
  // The very first start of the music already has the stored volume, so it was applied before
  // playing and not corrected afterwards. An entry left over from the first run would show the
  // volume that run started with.
  EXPECT_EQ(Plays("music/bgm").at(0).volume, 2.0f);
  second.StartGame();
  sounds.PlayAudioClip(SoundName::CORRECT);
  // A silenced effect is still requested and logged; it plays at volume 0 and is not skipped.
  EXPECT_EQ(Plays("correct").at(0).volume, 0.0f);
}

// A scene of its own holding one sound manager with the table given.
class SoundTableTest : public ::testing::Test {
 protected:
  // Writes a scene with one manager and two child objects, each with an AudioSource that the
  // manager refers to by path, then loads it. A fatal failure in here ends only this function, so
  // the test body would go on with a null manager.
  void Load(const engine::Json& table) {
    std::filesystem::create_directories(dir.path() / "scenes");
    // The temporary folder becomes the content root, so the clips have to be found under it; a
    // link avoids copying them.
    std::filesystem::create_directory_symlink(
        std::filesystem::path(PIECEWISE_CONTENT_DIR) / "sounds", dir.path() / "sounds");
    engine::Json scene = {
        {"objects",
         {{{"name", "Sounds"},
           {"components",
            {{{"type", "SoundManager"},
              {"fields",
               {{"SoundProcessor", {{"ref", "Sounds/Effects"}}},
                {"BackgroundProcessor", {{"ref", "Sounds/Music"}}},
                {"AudioClips", table}}}}}},
           {"children",
            {{{"name", "Effects"}, {"components", {{{"type", "AudioSource"}}}}},
             {{"name", "Music"}, {"components", {{{"type", "AudioSource"}}}}}}}}}}};
    std::ofstream(dir.path() / "scenes" / "Sounds.json") << scene.dump();
    engine::Content::SetRoot(dir.path());
    // Set before the scene is loaded, so its sources play on the output whose channels the tests
    // read.
    rt.SetService<engine::AudioOutput>(output);
    // LoadNow answers with the reason for a failure, and an empty text means success.
    ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Sounds"), "");
    sounds = SoundManager::Instance();
  }
  // The event table and the content root outlast a test. A callback left behind could refer to a
  // local variable of a finished test, and the root would point into a folder that is deleted with
  // the fixture.
  void TearDown() override {
    EventHandler::ClearAllEvents();
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  }

  // Declared first and so destroyed last: the folder is still there while the runtime shuts down.
  store_test::TempDir dir;
  engine::Runtime rt{engine::RuntimeOptions{}};
  std::shared_ptr<platform::SilentAudioOutput> output =
      std::make_shared<platform::SilentAudioOutput>();
  SoundManager* sounds = nullptr;
};

// The table crosses names with groups: entries 0 and 1 share a name but not a type, and entries 1
// and 2 share a type but not a name. Playing and stopping must follow the name, volume changes the
// type, and entry 3 has no clip at all.
TEST_F(SoundTableTest, TwoEntriesOfOneNameBothPlayAndAVolumeChangeReachesOnlyItsGroup) {
  Load(engine::Json::parse(R"([
    {"soundName": "CORRECT", "soundType": "SFX", "clip": "correct"},
    {"soundName": "CORRECT", "soundType": "MUSIC", "clip": "gamewin"},
    {"soundName": "GAMEBGM", "soundType": "MUSIC", "clip": "music/bgm"},
    {"soundName": "PAPERDOWN", "soundType": "SFX"}])"));
  rt.Tick();
  auto& table = sounds->AudioClips;
  sounds->PlayAudioClip(SoundName::CORRECT);
  EXPECT_TRUE(table[0].audioSource->isPlaying());
  EXPECT_TRUE(table[1].audioSource->isPlaying());
  EXPECT_EQ(sounds->getAudioClip(SoundName::CORRECT).name(), "correct") << "the first entry's";
  EXPECT_FALSE(sounds->getAudioClip(SoundName::PICKCOIN));
  EXPECT_FALSE(table[3].audioSource->clip()) << "an entry without a clip plays nothing";

  sounds->SoundVolumeChange(0.25f);
  EXPECT_EQ(table[0].audioSource->volume(), 0.25f);
  // The player's own volume is not enough; the channel already sounding has to change with it,
  // without a new Play.
  EXPECT_EQ(output->ChannelVolume(table[0].audioSource->channel()), 0.25f) << "heard at once";
  EXPECT_EQ(table[1].audioSource->volume(), 1.0f);
  EXPECT_EQ(table[2].audioSource->volume(), 1.0f);
  EXPECT_EQ(PlayerSetting::SoundVolume(), 0.25f);

  sounds->MusicVolumeChange(1.8f);
  // This entry is called CORRECT like the first, but its type is MUSIC, so it follows the music
  // slider and ignored the sound slider above.
  EXPECT_EQ(table[1].audioSource->volume(), 1.8f) << "louder than the clip";
  EXPECT_EQ(table[2].audioSource->volume(), 1.8f);
  EXPECT_EQ(table[0].audioSource->volume(), 0.25f);
  sounds->MusicVolumeChange(0.5f);
  EXPECT_EQ(table[1].audioSource->volume(), 0.5f);
  EXPECT_EQ(table[2].audioSource->volume(), 0.5f);
  EXPECT_EQ(table[0].audioSource->volume(), 0.25f);
  EXPECT_EQ(PlayerSetting::MusicVolume(), 0.5f);

  sounds->StopSound(SoundName::CORRECT);
  EXPECT_FALSE(table[0].audioSource->isPlaying());
  EXPECT_FALSE(table[1].audioSource->isPlaying());
  // Nothing in this test plays GAMEBGM, so this also shows that the manager starts the music
  // without being asked.
  EXPECT_TRUE(table[2].audioSource->isPlaying()) << "the music is another name";
}

// The switches mute the two players the scene refers to, SoundProcessor and BackgroundProcessor,
// and leave the players made for the table alone.
TEST_F(SoundTableTest, TheMuteSwitchesActOnTheAuthoredPlayersAndSwitchSoundAlwaysRaisesItsEvent) {
  Load(engine::Json::parse(R"([{"soundName": "CORRECT", "soundType": "SFX", "clip": "correct"}])"));
  int raised = 0;
  EventHandler::RegisterEvent(EventID::m_change_sound_state,
                              EventCallback<>(this, 1, [&] { ++raised; }));
  sounds->SwitchSound(false);
  // Changes nothing about the mute state, but has to raise the event a second time.
  sounds->SwitchSound(false);
  EXPECT_EQ(raised, 2) << "raised even when the player is already muted";
  EXPECT_TRUE(sounds->SoundProcessor->mute());
  EXPECT_FALSE(sounds->BackgroundProcessor->mute());
  EXPECT_FALSE(sounds->AudioClips[0].audioSource->mute()) << "the table's players are not muted";
  sounds->SwitchSound(true);
  EXPECT_FALSE(sounds->SoundProcessor->mute());
  sounds->SwitchMusic(false);
  EXPECT_TRUE(sounds->BackgroundProcessor->mute());
  EXPECT_FALSE(sounds->SoundProcessor->mute());
  sounds->SwitchMusic(true);
  EXPECT_FALSE(sounds->BackgroundProcessor->mute());
  // Two calls with false and one with true; the two SwitchMusic calls do not raise this event.
  EXPECT_EQ(raised, 3);
}

// With no entries there is nothing to find by name, but the volumes belong to the settings store
// and are saved whether or not a player takes them up.
TEST_F(SoundTableTest, AnEmptyTableMakesEveryOperationANoOpButTheVolumesAreStillStored) {
  Load(engine::Json::array());
  rt.Tick();
  for (SoundName name : {SoundName::GAMEBGM, SoundName::CORRECT}) {
    sounds->PlayAudioClip(name);
    sounds->PlayLoop(name);
    sounds->StopSound(name);
    EXPECT_FALSE(sounds->getAudioClip(name));
  }
  sounds->SoundVolumeChange(0.0f);
  sounds->MusicVolumeChange(2.0f);
  // Covers the first frame too: with no music entry, the manager's own start requests nothing
  // either.
  EXPECT_TRUE(engine::AudioLog::Entries().empty());
  // The two authored sources sit on child objects and are not counted, so none was made for the
  // empty table.
  EXPECT_EQ(sounds->gameObject().GetComponents<engine::AudioSource>().size(), 0u);
  EXPECT_EQ(PlayerSetting::SoundVolume(), 0.0f);
  EXPECT_EQ(PlayerSetting::MusicVolume(), 2.0f);
}

// Each case spoils the entry in another way: an unknown sound name, a missing name, a member that
// does not exist, and a string in place of an object. The message must give both the place and the
// cause.
TEST_F(SoundTableTest, AFaultyEntryIsRefusedWithTheFileAndThePlace) {
  // Load expects the scene to load, so the folder and the content root are set up here by hand.
  std::filesystem::create_directories(dir.path() / "scenes");
  engine::Content::SetRoot(dir.path());
  struct Case {
    const char* entry;
    const char* says;
  };
  for (const Case c : {Case{R"({"soundName": "LOUD", "soundType": "SFX"})", "expected one of"},
                       Case{R"({"soundType": "SFX"})", "no \"soundName\""},
                       Case{R"({"soundName": "CORRECT", "soundType": "SFX", "volume": 2})",
                            "unknown member \"volume\""},
                       Case{R"("correct")", "expected a sound entry"}}) {
    SCOPED_TRACE(c.entry);
    // Each case overwrites the same file, and the temporary stream closes it at the end of the
    // statement, before LoadNow reads it.
    std::ofstream(dir.path() / "scenes" / "Bad.json")
        << R"({"objects": [{"name": "Sounds", "components": [{"type": "SoundManager", "fields": {"AudioClips": [)"
        << c.entry << "]}}]}]}";
    const std::string error = engine::SceneLoader::Current().LoadNow("Bad");
    // The place is a path through the JSON: first object, first component, and entry 0 of its
    // AudioClips field.
    EXPECT_NE(error.find("content/scenes/Bad.json at /objects/0/components/0/fields/AudioClips/0"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // After four refused loads no half-built manager may remain in the world.
  EXPECT_EQ(rt.world().FindObjectOfType<SoundManager>(), nullptr);
}

}  // namespace
}  // namespace piecewise
