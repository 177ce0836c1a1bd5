/*
 * Gives the runner tests a small scene to play, the options to run it with, and ways to look into
 * the dump that comes out. TestContent makes a temporary folder holding the probe scene, ProbeRun
 * points a headless run at it, and the InputProbe in the scene records the pointer frame by frame.
 * FindObject and FindField return pointers into the dump they are given, so the dump must outlive
 * them.
 */
#include "tests/app/app_test_support.h"

#include <iterator>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/time/time.h"

namespace apptest {

ENGINE_REGISTER_COMPONENT(InputProbe)

void InputProbe::Awake() {
  // The range starts at 0, so a draw still at -1 means that the probe has not woken.
  draw = engine::Random::Range(0, 1'000'000);
}

void InputProbe::Update() {
  ++frames;
  if (engine::Input::GetMouseButtonDown()) {
    ++downs;
    lastDown = engine::Input::mousePosition();
  }
  if (engine::Input::GetMouseButtonUp()) {
    ++ups;
    lastUp = engine::Input::mousePosition();
  }
  if (engine::Input::GetMouseButton()) trail.push_back(engine::Input::mousePosition());
  if (quitAtFrame > 0 && engine::Time::frameCount() >= quitAtFrame)
    engine::Runtime::Current().RequestQuit();
}

std::string ProbeScene() {
  // Probe refers to Target, which comes later in the list, so the reference can be resolved only
  // once both objects exist.
  return std::string(R"({"objects": [)") + kCameraObject + R"(,
    {"name": "Probe", "components": [{"type": "InputProbe", "fields": {"buddy": {"ref": "Target"}}}]},
    {"name": "Target", "position": [1, 2, 0]}]})";
}

TestContent::TestContent() {
  std::string error;
  folder_ = piecewise::TemporaryFolder::Make("piecewise-app-test", &error);
  if (folder_.empty()) throw std::runtime_error(error);
  std::filesystem::create_directories(folder_.path() / "scenes");
  AddScene("Probe", ProbeScene());
}

void TestContent::AddScene(const std::string& name, const std::string& json) const {
  std::ofstream(folder_.path() / "scenes" / (name + ".json"), std::ios::binary) << json;
}

piecewise::HeadlessOptions ProbeRun(const TestContent& content, std::vector<std::string> lines) {
  piecewise::HeadlessOptions o;
  o.contentDir = content.root();
  o.scene = "Probe";
  o.scriptName = "probe.jsonl";
  o.scriptLines = std::move(lines);
  return o;
}

const engine::Json* FindObject(const engine::Json& dump, const std::string& path) {
  if (!dump.contains("objects")) return nullptr;
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

const engine::Json* FindField(const engine::Json& dump, const std::string& path,
                              const std::string& type, const std::string& field) {
  const engine::Json* object = FindObject(dump, path);
  if (!object) return nullptr;
  // A component of the right type without the field is passed over, and the search goes on to the
  // next of that type.
  for (const auto& c : (*object)["components"])
    if (c["type"] == type && c["fields"].contains(field)) return &c["fields"][field];
  return nullptr;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace apptest
