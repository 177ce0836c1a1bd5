// The boot scene's start-up: what it makes, what it keeps across scene loads, the progress
// store on a first and a later launch, a second boot scene, a missing pool template,
// vibration and the camera.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/template_library.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/version.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_info.h"
#include "game/core/facade.h"
#include "game/core/game_manager.h"
#include "game/core/startup_seams.h"
#include "game/ui/ui_manager.h"
#include "game/util/create_controller.h"
#include "game/util/object_pooling.h"
#include "game/util/smart_pool.h"
#include "platform/headless/silent_audio.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

// Loads the real boot scene into a headless runtime and checks the world, the log and the
// key-value store it leaves behind. The fixture boots once for each test, so a StartupTest body
// begins after the scene is made but before any frame has run. The StartupLaunchTest cases build
// their own Runtime, because they must change the content, profile or seams first. The log,
// content root, template cache and seams are reached through static calls rather than through the
// Runtime, so tests clear or restore them by hand.
bool Logged(engine::LogLevel level, const std::string& fragment) {
  for (const auto& line : engine::Log::Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

// The GAMEBGM entry of the boot scene's sound table plays, looping.
bool MusicIsLooping() {
  SoundManager* sounds = engine::World::Current().FindObjectOfType<SoundManager>();
  if (!sounds) return false;
  // An entry without an audio source is passed over; the first GAMEBGM entry that has one decides
  // the answer.
  for (const SoundAudioClip& entry : sounds->AudioClips)
    if (entry.soundName == SoundName::GAMEBGM && entry.audioSource)
      return entry.audioSource->isPlaying() && entry.audioSource->loop();
  return false;
}

std::string SceneOf(const engine::Component* c) {
  return c ? c->gameObject().root().scene()->name() : std::string("<none>");
}

// The cache is cleared before the load so that no template read under another content root is
// reused. LoadNow answers with the error text, empty on success. A failed ASSERT leaves only this
// function; when SetUp is the caller, gtest then skips the test body.
void Boot() {
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  engine::TemplateLibrary::ClearCache();
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Boot"), "");
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Clear();
    // A rate other than the 60 expected after boot, so that the check on 60 proves the boot set
    // it.
    engine::Time::SetTargetFrameRate(30);
    // The audio output must be registered before Boot, because the music starts while the scene
    // loads.
    rt.SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
    Boot();
  }
  // Puts back the root for a test that pointed it at its own directory.
  void TearDown() override { engine::Content::SetRoot(PIECEWISE_CONTENT_DIR); }

  engine::Runtime rt{engine::RuntimeOptions{}};
  // Bound from rt, so it must stay declared after it.
  engine::World& world = rt.world();
};

TEST_F(StartupTest, BootMakesTheManagersAndKeepsThemAcrossSceneLoads) {
  Facade* facade = Facade::Instance();
  ASSERT_NE(facade, nullptr);
  EXPECT_FALSE(Facade::isTemporaryInstance);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  ASSERT_TRUE(facade->PlayerData);
  EXPECT_EQ(facade->PlayerData->gameObject().name(), "PlayerData");
  EXPECT_EQ(facade->GameManager.get(), GameManager::Instance());
  EXPECT_FALSE(GameManager::isTemporaryInstance);
  EXPECT_TRUE(facade->ConfigController && facade->AssetsManager && facade->TutorialController);
  // The two pool templates are made from their files, with their authored tables.
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "no template"));
  ASSERT_NE(world.FindObjectOfType<CreateController>(), nullptr);
  EXPECT_FALSE(CreateController::isTemporaryInstance);
  ASSERT_NE(world.FindObjectOfType<ObjectPooling>(), nullptr);
  EXPECT_FALSE(ObjectPooling::isTemporaryInstance);
  EXPECT_GT(ObjectPooling::Instance()->pooledCount(), 0u);
  auto* pools = Core::Pool::SmartPool::Instance();
  EXPECT_FALSE(Core::Pool::SmartPool::isTemporaryInstance);
  // Each row of the authored table must have its pool filled in advance: a row with a poolAmount
  // of 5 needs 5 inactive objects, none handed out yet.
  for (const ObjectPoolItem& item : CreateController::Instance()->ListItemPool) {
    const Core::Pool::Pool* pool = pools->FindPool(item.poolObject);
    ASSERT_NE(pool, nullptr) << item.poolObject;
    EXPECT_EQ(pool->inactiveCount(), static_cast<std::size_t>(item.poolAmount)) << item.poolObject;
  }
  // The screens and the music are started by the boot itself, not skipped.
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Start-up: the UIManager made the five screens"));
  ASSERT_TRUE(facade->UIManager);
  EXPECT_EQ(facade->UIManager.get(), UIManager::Instance());
  EXPECT_FALSE(UIManager::isTemporaryInstance);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "GameManager: looping the background music GAMEBGM"));
  EXPECT_TRUE(MusicIsLooping()) << "started on creation, before any frame";
  // The trailing space keeps this from matching words that merely begin with "no", such as "not".
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Start-up: no "));
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "not started"));
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "no UIManager"));
  // An empty fragment is found in every line, so this demands that the boot logged no error at
  // all.
  EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));

  store_test::TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the loader reads it.
  std::ofstream(content.path() / "scenes" / "Level.json") << R"({"objects": [{"name": "Board"}]})";
  engine::Content::SetRoot(content.path());
  // The load advances with the frames, and two of them must be enough to complete it.
  auto load = engine::SceneLoader::Current().LoadAsync("Level");
  rt.Tick();
  rt.Tick();
  ASSERT_TRUE(load->isDone() && !load->failed());

  EXPECT_EQ(world.FindByPath("Boot/Facade"), nullptr) << "the boot scene itself is gone";
  EXPECT_EQ(Facade::Instance(), facade);
  // The casts give the braced list one element type; the pointers are of unrelated manager types.
  for (const engine::Component* kept :
       {static_cast<const engine::Component*>(facade),
        static_cast<const engine::Component*>(facade->PlayerData.get()),
        static_cast<const engine::Component*>(facade->GameManager.get()),
        static_cast<const engine::Component*>(facade->AssetsManager.get()),
        static_cast<const engine::Component*>(facade->UIManager.get()),
        static_cast<const engine::Component*>(CreateController::Instance()),
        static_cast<const engine::Component*>(ObjectPooling::Instance()),
        static_cast<const engine::Component*>(Core::Pool::SmartPool::Instance())})
    EXPECT_EQ(SceneOf(kept), engine::World::kSurvivorsSceneName);
  EXPECT_NE(Core::Pool::SmartPool::Instance()->FindPool("fx_star"), nullptr) << "its pools outlive the scene change";
  EXPECT_EQ(world.FindObjectsOfType<PlayerData>().size(), 1u);
}

TEST_F(StartupTest, FirstLaunchStoresOnlyTheVersionAndTheDefaultsRead) {
  PlayerData& p = *Facade::Instance()->PlayerData;
  EXPECT_EQ(p.m_HintNum, 10);
  EXPECT_EQ(p.SkipNum(), 5);
  EXPECT_TRUE(p.IsFirstOpenGame());
  // Taken after the three reads above on purpose: a getter that wrote its default back would add a
  // second entry here.
  auto entries = rt.store().All();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "BundleVersion");
  EXPECT_EQ(rt.store().GetString("BundleVersion"), engine::AppVersion());
}

TEST_F(StartupTest, ASecondBootSceneAddsNoSecondStoreOrScreens) {
  Facade* facade = Facade::Instance();
  GameManager* gm = GameManager::Instance();
  // Drops the first boot's lines, so the errors found below can only come from the second.
  engine::Log::Clear();
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Boot"), "");
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     "Another instance of Facade is already exist! Destroying self..."));
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     "Another instance of GameManager is already exist! Destroying self..."));
  EXPECT_EQ(Facade::Instance(), facade);
  EXPECT_EQ(GameManager::Instance(), gm);
  // No frame has run since the load, so the duplicates must already be gone when LoadNow returns.
  EXPECT_EQ(world.FindObjectsOfType<Facade>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<PlayerData>().size(), 1u);
}

class CountingHaptics : public engine::Haptics {
 public:
  void Vibrate() override { ++count; }
  int count = 0;
};

TEST_F(StartupTest, VibrateFollowsTheStoredSwitch) {
  Facade* facade = Facade::Instance();
  facade->Vibrate();  // no haptics on this device: nothing happens
  // The test keeps its own shared pointer so that it can read the count after handing the service
  // over.
  auto haptics = std::make_shared<CountingHaptics>();
  rt.SetService<engine::Haptics>(haptics);
  // Nothing has written the switch yet, so this call also shows that it counts as on by default.
  facade->Vibrate();
  EXPECT_EQ(haptics->count, 1);
  facade->PlayerData->SetVibrateState(0);
  facade->Vibrate();
  // A plain nonzero test would let 2 vibrate; the count staying at 1 rules that out.
  facade->PlayerData->SetVibrateState(2);
  facade->Vibrate();
  EXPECT_EQ(haptics->count, 1) << "only the value 1 means on";
}

TEST_F(StartupTest, CameraInfoDescribesTheBootCamera) {
  EXPECT_EQ(CameraInfo::Position(), (engine::Vec2{0, 0}));
  // Half extents: 5.4 by 9.6 here, so Size must give 10.8 by 19.2.
  engine::Vec2 half = CameraInfo::HaftSize();
  EXPECT_FLOAT_EQ(half.x, 5.4f);
  EXPECT_FLOAT_EQ(half.y, 9.6f);
  EXPECT_EQ(CameraInfo::Size(), half * 2.0f);
}

// The game's content with one template taken away.
class ContentWithout {
 public:
  explicit ContentWithout(const std::string& templateName) {
    namespace fs = std::filesystem;
    const fs::path real = PIECEWISE_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), dir_.path() / entry.path().filename());
    // A real directory, not a link, so that one file can be left out without touching the game's
    // own templates.
    fs::create_directories(dir_.path() / "templates");
    for (const auto& entry : fs::directory_iterator(real / "templates"))
      if (entry.path().stem() != templateName)
        fs::create_symlink(entry.path(), dir_.path() / "templates" / entry.path().filename());
  }
  // A reference into this object, which must therefore outlive any use of the path.
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  store_test::TempDir dir_;
};

// The text the start-up notice shows, or "<no notice>".
std::string NoticeText(engine::World& world) {
  // The notice is looked for among the survivors, not in the boot scene. A missing object and a
  // missing Text component read the same.
  engine::GameObject* notice =
      world.FindByPath(std::string(engine::World::kSurvivorsSceneName) + "/StartupNotice/Message");
  const engine::Text* text = notice ? notice->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no notice>";
}

TEST(StartupLaunchTest, AMissingPoolTemplateStopsStartUpAndSaysWhichFile) {
  for (const char* missing : {"CreateController", "ObjectPooling"}) {
    SCOPED_TRACE(missing);
    // Declared before the Runtime so that it is destroyed after it.
    ContentWithout content(missing);
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Log::Clear();
    engine::Content::SetRoot(content.root());
    // A template cached by an earlier test would hide the missing file.
    engine::TemplateLibrary::ClearCache();
    ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Boot"), "");
    // A few frames give any step put off to a later frame the chance to show itself before the
    // checks.
    for (int i = 0; i < 3; ++i) rt.Tick();

    const std::string file = std::string("content/templates/") + missing + ".json";
    EXPECT_TRUE(Logged(engine::LogLevel::Error, file)) << "the error names the file";
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "skipped"));
    EXPECT_NE(NoticeText(rt.world()).find(file), std::string::npos)
        << "the window says what is missing: " << NoticeText(rt.world());
    Facade* facade = Facade::Instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_FALSE(facade->UIManager) << "start-up stopped before the screens";
    // Both must be absent whichever file is missing: with only ObjectPooling gone, no
    // CreateController may be left behind either.
    EXPECT_EQ(rt.world().FindObjectOfType<CreateController>(), nullptr);
    EXPECT_EQ(rt.world().FindObjectOfType<ObjectPooling>(), nullptr);
    EXPECT_EQ(rt.world().activeScene()->name(), "Boot") << "no level starts beneath the notice";
    // There is no fixture here to undo the change of root for later tests.
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::TemplateLibrary::ClearCache();
  }
}

TEST(StartupLaunchTest, BundleVersionOfTheFirstLaunchIsNeverOverwritten) {
  store_test::TempDir profile;
  engine::RuntimeOptions options;
  options.profileDir = profile.path();
  {
    // The inner scope ends the first Runtime before the second opens the same profile directory,
    // so the value can only arrive through what was stored there.
    engine::Runtime first{options};
    Boot();
    EXPECT_EQ(first.store().GetString("BundleVersion"), engine::AppVersion());
    // As if this installation had first been launched by an older build.
    first.store().SetString("BundleVersion", "0.0.1-old");
  }
  engine::Runtime second{options};
  Boot();
  EXPECT_EQ(second.store().GetString("BundleVersion"), "0.0.1-old");
}

TEST(StartupLaunchTest, MusicStartsThroughTheSoundSeamWhenOneIsThere) {
  auto saved = StartupSeams::Get().playBackgroundMusic;
  int plays = 0;
  StartupSeams::Get().playBackgroundMusic = [&] { ++plays; };
  {
    // The Runtime is gone before the seam is restored. The lambda refers to the local counter, so
    // it must not stay installed after this test.
    engine::Runtime rt{engine::RuntimeOptions{}};
    Boot();
  }
  StartupSeams::Get().playBackgroundMusic = saved;
  EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace piecewise
