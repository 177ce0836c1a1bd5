#pragma once
// Shared by the runner tests: a content folder of the test's own scenes, and a component
// that records what the pointer did to it frame by frame.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/headless_runner.h"
#include "app/runner/temporary_folder.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace apptest {

// Records the pointer as the game sees it in Update, and draws one random number when it
// wakes, so that dumps show both.
class InputProbe : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("downs", &Self::downs)
        .Add("ups", &Self::ups)
        .Add("frames", &Self::frames)
        .Add("lastDown", &Self::lastDown)
        .Add("lastUp", &Self::lastUp)
        .Add("trail", &Self::trail)
        .Add("draw", &Self::draw)
        .Add("quitAtFrame", &Self::quitAtFrame)
        .Add("buddy", &Self::buddy);
  }
  int downs = 0, ups = 0, frames = 0;
  engine::Vec2 lastDown, lastUp;
  std::vector<engine::Vec2> trail;  // the pointer on every frame it was held
  int draw = -1;
  int quitAtFrame = 0;  // 0: never asks to quit
  engine::Ref<engine::GameObject> buddy;

  void Awake() override;
  void Update() override;
};

// A camera of half-height 5 at the origin, so world (0, 0) is the screen centre (540, 960)
// and one world unit is 192 pixels.
inline const char* kCameraObject =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]})";

inline engine::Vec2 ScreenOf(engine::Vec2 world) {
  return {540 + world.x * 192, 960 + world.y * 192};
}

// A probe scene: the camera, "Probe" at the origin, and "Target" at (1, 2).
std::string ProbeScene();

class TestContent {
 public:
  TestContent();
  // Writes scenes/NAME.json.
  void AddScene(const std::string& name, const std::string& json) const;
  const std::filesystem::path& root() const { return folder_.path(); }
  std::filesystem::path File(const std::string& name) const { return folder_.path() / name; }

 private:
  piecewise::TemporaryFolder folder_;
};

// Options that boot scene "Probe" of the content with the lines as script.
piecewise::HeadlessOptions ProbeRun(const TestContent& content, std::vector<std::string> lines);

// The dumped object at path, or null.
const engine::Json* FindObject(const engine::Json& dump, const std::string& path);
// A field of the first component of that type on the dumped object; null when missing.
const engine::Json* FindField(const engine::Json& dump, const std::string& path,
                              const std::string& type, const std::string& field);

std::string ReadText(const std::filesystem::path& file);

}  // namespace apptest
