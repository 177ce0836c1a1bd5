/*
 * Runs a headless game for a test. The constructor boots a small scene from a temporary content
 * folder, WriteScene and LoadLevel then bring in the test's own level, and Frame feeds the pointer
 * and advances the runtime by one tick. Press, Release, Drag and Wait all go through Frame, so
 * game time moves on only when a test asks for it. The logs, input, content root and assets are
 * reached through static calls, so the constructor resets or redirects them before booting and the
 * destructor puts the content root back. A scene has to be written before it is loaded.
 */
#include "tests/minigames/level_fixture.h"

#include <fstream>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_sink.h"
#include "engine/time/time.h"
#include "tests/core/pool_templates.h"

namespace minigametest {
namespace fs = std::filesystem;

namespace {

// TakeSounds reports the clip, not the sound name, so tests compare against the lower-case
// spelling such as "papertouch".
Json Sound(const char* name, const char* clip) {
  return {{"soundName", name}, {"soundType", "SFX"}, {"clip", clip}};
}

Json BootScene() {
  Json sounds = Json::array(
      {Sound("PAPERTOUCH", "papertouch"), Sound("PAPERMOVEMENT", "papermovement"),
       Sound("PAPERDOWN", "paperdown"), Sound("CORRECT", "correct"), Sound("GAMEWIN", "gamewin"),
       Sound("CANPUTDOWN", "canputdown")});
  // An orthographic size of 9.6 shows 19.2 units of height; on the 1920 pixel screen set by the
  // fixture that gives 100 pixels per unit. The camera and the sound manager carry
  // SurviveSceneLoads because the level loaded afterwards brings neither.
  return {{"objects",
           {{{"name", "Main Camera"},
             {"position", {0, 0, -10}},
             {"components",
              {{{"type", "Camera"}, {"fields", {{"orthographicSize", 9.6}}}},
               {{"type", "SurviveSceneLoads"}}}}},
            {{"name", "Facade"},
             {"components",
              {{{"type", "Facade"}, {"fields", {{"GameManager", {{"ref", "GameManager"}}}}}}}}},
            {{"name", "GameManager"},
             {"components",
              {{{"type", "GameManager"}, {"fields", {{"LevelManager", {{"ref", "GameManager"}}}}}},
               {{"type", "LevelManager"}}}}},
            {{"name", "SoundManager"},
             {"components",
              {{{"type", "SoundManager"}, {"fields", {{"AudioClips", sounds}}}},
               {{"type", "SurviveSceneLoads"}}}}}}}};
}

Json Ref(const std::string& path) {
  return {{"ref", path}};
}

Json Piece(const PiecePlan& p, int order) {
  Json shadow = {{"name", "Shadow"},
                 {"position", {0, 0, 0.01}},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"fields", {{"color", {0, 0, 0, 0}}, {"sortingOrder", order}}}}}}};
  // The animator and renderer references name the piece itself, since both components sit on the
  // same object.
  Json piece = {{"type", "DrageableObject_01"},
                {"fields",
                 {{"InitPos", {p.home.x, p.home.y, p.home.z}},
                  {"InitRotation", p.homeRotation},
                  {"animTouch", Ref(p.name)},
                  {"sprRenderer", Ref(p.name)},
                  {"distanceCheck", p.distanceCheck}}}};
  return {{"name", p.name},
          {"position", {p.at.x, p.at.y, p.at.z}},
          {"rotation", p.rotation},
          {"components",
           {{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", order}}}},
            {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
            {{"type", "Animator"}, {"fields", {{"controller", "paper_piece"}}}},
            piece}},
          {"children", {shadow}}};
}

}  // namespace

Json PaperLevelScene(const PaperLevel& level) {
  Json objects = Json::array();
  Json targets = Json::array();
  for (const std::string& name : level.hintOrder) targets.push_back(Ref(name));
  int order = 1;
  for (const PiecePlan& p : level.pieces) {
    // Sorting orders rise from 1 in list order, so where pieces overlap the later one is drawn on
    // top.
    objects.push_back(Piece(p, order++));
    // An explicit hint order replaces the default completely: pieces it leaves out are still in
    // the scene but not in ListTarget.
    if (level.hintOrder.empty()) targets.push_back(Ref(p.name));
  }
  Json highlights = Json::array();
  if (level.highlight) {
    objects.push_back({{"name", "Frame"}, {"components", {{{"type", "SpriteRenderer"}}}}});
    highlights.push_back(Ref("Frame"));
  }
  // The two corners are given twice, as marker objects here and as vector fields of the controller
  // below, both from the same plan values so that they agree.
  objects.push_back({{"name", "ClampBot"}, {"position", {level.bottom.x, level.bottom.y, 0}}});
  objects.push_back({{"name", "ClampTop"}, {"position", {level.top.x, level.top.y, 0}}});
  objects.push_back({{"name", "Minigame01"},
                     {"components",
                      {{{"type", "Minigame01"},
                        {"fields",
                         {{"ListTarget", targets},
                          {"ClampVecBottom", {level.bottom.x, level.bottom.y}},
                          {"ClampVecTop", {level.top.x, level.top.y}},
                          {"HightLightList", highlights}}}}}}});
  if (level.tutorialTouches >= 0)
    objects.push_back({{"name", "Tutorial"},
                       {"components",
                        {{{"type", "Minigame01_Tutorial"},
                          {"fields", {{"countTouchDestroy", level.tutorialTouches}}}}}}});
  return {{"objects", objects}};
}

// Order matters here: the logs are cleared before anything can write to them, the audio service is
// in place before the boot scene loads, and the folder is filled before it becomes the content
// root.
LevelFixture::LevelFixture() {
  engine::Log::Clear();
  engine::AudioLog::Clear();
  engine::Input::Reset();
  engine::Camera::SetScreenSize({1080, 1920});
  rt.SetService<engine::AudioOutput>(audio);
  // The game's sounds, sprites and animations; the scenes are the test's own.
  for (const char* shared : {"sounds", "sprites", "animations"})
    fs::create_directory_symlink(fs::path(PIECEWISE_CONTENT_DIR) / shared, content.path() / shared);
  fs::create_directories(content.path() / "scenes");
  piecewise::testing_support::LinkPoolTemplates(content.path());
  engine::Content::SetRoot(content.path());
  engine::Assets::Clear();
  WriteScene("TestBoot", BootScene());
  const std::string error = engine::SceneLoader::Current().LoadNow("TestBoot");
  EXPECT_EQ(error, "");
}

// The content root outlives the fixture, so it is pointed away from the temporary folder, which is
// a member and is destroyed after this body.
LevelFixture::~LevelFixture() {
  engine::Input::Reset();
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  engine::Assets::Clear();
}

void LevelFixture::WriteScene(const std::string& name, const Json& scene) {
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before a load can read it. Writing the same name again replaces the scene.
  std::ofstream(content.path() / "scenes" / (name + ".json")) << scene.dump(1);
}

void LevelFixture::LoadLevel(const std::string& name) {
  auto load = engine::SceneLoader::Current().LoadAsync(name);
  // Ten ticks bound the wait, so a load that never ends fails the test instead of hanging it. A
  // failed ASSERT leaves only this function; the calling test carries on.
  for (int i = 0; i < 10 && !load->isDone(); ++i) rt.Tick();
  ASSERT_TRUE(load->isDone());
  ASSERT_FALSE(load->failed()) << load->error();
  rt.Tick();  // the level's first frame: Start of its components
}

void LevelFixture::Frame(Vec2 world, bool held) {
  // Remembered so that Wait can repeat the same pointer state.
  pointer_ = world;
  held_ = held;
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
  rt.Tick();
}

void LevelFixture::Drag(Vec2 from, Vec2 to, int steps) {
  Press(from);
  // The last step lands exactly on the target, so a drag takes steps + 2 frames: the press, the
  // moves and the release. With no steps the release itself makes the jump.
  for (int i = 1; i <= steps; ++i)
    Frame(from + (to - from) * (static_cast<float>(i) / steps), true);
  Release(to);
}

void LevelFixture::Wait(float seconds) {
  // Assumes 60 frames a second and rounds to the nearest: 0.5 s is 30 frames, 0.05 s is 3. A
  // pointer that was held stays held throughout.
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) Frame(pointer_, held_);
}

engine::GameObject& LevelFixture::Object(const std::string& name) {
  engine::GameObject* found = nullptr;
  rt.world().ForEachObject([&](engine::GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  if (!found) {
    ADD_FAILURE() << "no object " << name;
    return rt.world().CreateObject("missing " + name);
  }
  return *found;
}

std::vector<std::string> LevelFixture::TakeSounds() {
  std::vector<std::string> clips;
  const auto entries = engine::AudioLog::Entries();
  // Starts at the first entry not yet reported, so each request is returned once. The count begins
  // at 0, which matches the log cleared in the constructor.
  for (std::size_t i = soundsSeen_; i < entries.size(); ++i)
    if (entries[i].kind == engine::AudioRequest::Kind::Play) clips.push_back(entries[i].clip);
  soundsSeen_ = entries.size();
  return clips;
}

std::vector<std::string> LevelFixture::AnalyticsEvents() const {
  std::vector<std::string> names;
  for (const auto& e : engine::AnalyticsSink::Current().Events()) names.push_back(e.name);
  return names;
}

bool LevelFixture::Logged(engine::LogLevel level, const std::string& fragment) {
  // The level must match exactly: an error containing the fragment does not satisfy a search for a
  // warning.
  for (const auto& line : engine::Log::Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace minigametest
