/*
 * Turns screenshots into brightness figures and the game's JSON files into plain values, and
 * starts the built game through the shell. A run takes a level's index from the chapter list,
 * writes it into a profile's store, and then starts the game on that profile, so the store must be
 * written before the launch. What the run leaves behind, dumps and images, is judged afterwards by
 * the remaining functions. A JSON file that is missing or malformed never throws here: it becomes
 * a value that is not an object, which each reader tests for before looking up a key.
 */
#include "tests/app/window_screens_support.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/scene/field_codec.h"
#include "engine/store/key_value_store.h"

namespace piecewise::windowtest {
namespace {

// The weights add up to 1000, so channels of 0 to 255 give a result of 0 to 255, rounded down; the
// fourth channel is ignored. Pure red gives 255 * 299 / 1000 = 76.
int Luma(const std::array<int, 4>& p) {
  return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

engine::Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return engine::Json();
  // With exceptions turned off, malformed text gives a discarded value, for which is_object() is
  // false just as it is for the null above.
  return engine::Json::parse(in, nullptr, false);
}

bool AnyWonField(const engine::Json& objects) {
  for (const engine::Json& object : objects) {
    if (!object.contains("components")) continue;
    for (const engine::Json& component : object["components"]) {
      // The objects are const, and operator[] on a const value must not be given an absent key, so
      // contains() goes first.
      const engine::Json* fields = component.contains("fields") ? &component["fields"] : nullptr;
      // Only a JSON true counts; the number 1 or the string "true" does not compare equal.
      if (fields && fields->contains("isWon") && (*fields)["isWon"] == true) return true;
    }
  }
  return false;
}

}  // namespace

int DarkPixels(const platform::ImagePixels& image, const Box& b) {
  int dark = 0;
  // x1 and y1 are exclusive. The box is not clipped to the image, so it has to lie inside it.
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) dark += Luma(image.At(x, y)) < 90 ? 1 : 0;
  return dark;
}

double LumaSpread(const platform::ImagePixels& image) {
  double sum = 0, sumSq = 0;
  int n = 0;
  // One pixel in sixteen is enough: 540 x 960 gives 135 * 240 = 32400 samples.
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const double l = Luma(image.At(x, y));
      sum += l;
      sumSq += l * l;
      ++n;
    }
  const double mean = sum / n;
  // The standard deviation, as the mean of the squares less the square of the mean. An image half
  // black and half white gives 127.5.
  return std::sqrt(sumSq / n - mean * mean);
}

double MeanDifference(const platform::ImagePixels& a, const platform::ImagePixels& b) {
  double total = 0;
  int n = 0;
  // The loops follow the size of a and read b at the same places, so b must be at least as large.
  for (int y = 0; y < a.height; y += 4)
    for (int x = 0; x < a.width; x += 4, ++n)
      total += std::abs(Luma(a.At(x, y)) - Luma(b.At(x, y)));
  return total / n;
}

std::vector<std::string> ChapterOneList(const std::filesystem::path& content, std::string* error) {
  const std::filesystem::path file = content / "levels" / "chapters.json";
  const engine::Json plan = ReadJson(file);
  const char* key = "ListSceneChapter01";
  if (!plan.is_object() || !plan.contains(key) || !plan[key].is_array()) {
    *error = file.string() + ": no list " + key;
    return {};
  }
  std::vector<std::string> list;
  // Entries that are not strings are left out, so an index into the result equals the one in the
  // file only when every entry is a string.
  for (const engine::Json& name : plan[key])
    if (name.is_string()) list.push_back(name.get<std::string>());
  return list;
}

std::optional<int> PickLevel(const std::vector<std::string>& list, const std::string& prefix,
                             const std::vector<std::string>& wanted) {
  // The wanted names are the outer loop, so preference beats position: with Row_04 at 3 and Row_05
  // at 4, wanting Row_05 then Row_04 gives 4.
  for (const std::string& name : wanted)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].rfind(prefix + "_", 0) == 0) return static_cast<int>(i);
  return std::nullopt;
}

void StartChapterOneAt(const std::filesystem::path& profile, int level) {
  std::filesystem::create_directories(profile);
  engine::KeyValueStore store(profile);
  store.SetInt("LevelChapter01", level);
  store.SetInt("HightestLevelChapter1", level);
  store.SetInt("HintNum", 99);
}

int RunGame(const std::filesystem::path& profile, const std::filesystem::path& script,
            const std::filesystem::path& log, bool window, const std::string& screen) {
  const std::string game = std::string("'") + PIECEWISE_BIN + "' " +
                           (window ? "" : "run --headless ") + "--content '" +
                           PIECEWISE_CONTENT_DIR + "' --profile '" + profile.string() +
                           // A window plays a fresh seed unless told one: the same seed
                           // every run makes the same pictures (the rotation grid's turns).
                           "' --seed 1 --script '" + script.string() + "' >'" + log.string() +
                           "' 2>&1";
  // xvfb-run's -a picks a free display number, and "x24" adds the colour depth, as in
  // "1280x1024x24". The redirection at the end of the game's part covers the whole command, so
  // xvfb-run's own messages reach the log too.
  const std::string command =
      window ? "xvfb-run -a -s '-screen 0 " + screen + "x24' " + game : game;
  return std::system(command.c_str());
}

bool DumpShowsWin(const std::filesystem::path& dump) {
  const engine::Json state = ReadJson(dump);
  return state.is_object() && state.contains("objects") && AnyWonField(state["objects"]);
}

std::string DumpActiveScene(const std::filesystem::path& dump) {
  const engine::Json state = ReadJson(dump);
  if (!state.is_object() || !state.contains("scenes")) return "";
  const engine::Json& active = state["scenes"]["active"];
  return active.is_string() ? active.get<std::string>() : "";
}

}  // namespace piecewise::windowtest
