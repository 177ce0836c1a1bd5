/*
 * Turns a JSON object of level lists into a ChapterPlan and copies that into the LevelManager. Two
 * tables tie each JSON key to the matching member on both sides, and checking keys, reading and
 * applying all loop over them. A plan is taken whole or not at all: reading fills a local plan and
 * hands it over only once every list has loaded, so a refused plan leaves the manager untouched.
 * Missing scene files give warnings and do not refuse the plan.
 */
#include "game/levels/chapter_plan.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/content.h"
#include "engine/log.h"
#include "game/levels/json_text.h"
#include "game/levels/level_manager.h"

namespace piecewise {
namespace {

using SceneList = std::vector<SceneReference>;
using BucketPlan = std::vector<int>;

// One row of a table. Both member pointers share the type V, so a row that joins lists of
// different types does not compile.
template <class V>
struct PlanField {
  const char* key;
  V ChapterPlan::*plan;
  V LevelManager::*manager;
};

// A scene list takes part only through its row here: without one its key is refused as unknown and
// the manager's list is never set. The array size must match the rows, since a larger one would
// leave entries with a null key at the end. The order is also the order of reading and of the
// search for missing scenes.
constexpr std::array<PlanField<SceneList>, 11> kSceneLists{{
    {"ListSceneChapter01", &ChapterPlan::ListSceneChapter01, &LevelManager::ListSceneChapter01},
    {"InterleaveScenes", &ChapterPlan::InterleaveScenes, &LevelManager::InterleaveScenes},
    {"Chapter02Easy", &ChapterPlan::Chapter02Easy, &LevelManager::Chapter02Easy},
    {"Chapter02Medium", &ChapterPlan::Chapter02Medium, &LevelManager::Chapter02Medium},
    {"Chapter02Middle", &ChapterPlan::Chapter02Middle, &LevelManager::Chapter02Middle},
    {"Chapter02Hard", &ChapterPlan::Chapter02Hard, &LevelManager::Chapter02Hard},
    {"Chapter03Easy", &ChapterPlan::Chapter03Easy, &LevelManager::Chapter03Easy},
    {"Chapter03Medium", &ChapterPlan::Chapter03Medium, &LevelManager::Chapter03Medium},
    {"Chapter03Middle", &ChapterPlan::Chapter03Middle, &LevelManager::Chapter03Middle},
    {"Chapter03Hard", &ChapterPlan::Chapter03Hard, &LevelManager::Chapter03Hard},
    {"Chapter03SuperHard", &ChapterPlan::Chapter03SuperHard, &LevelManager::Chapter03SuperHard},
}};

// Kept apart from the scene lists because the element type differs; these hold plain integers.
constexpr std::array<PlanField<BucketPlan>, 2> kBucketPlans{{
    {"ListSceneChapter02", &ChapterPlan::ListSceneChapter02, &LevelManager::ListSceneChapter02},
    {"ListSceneChapter03", &ChapterPlan::ListSceneChapter03, &LevelManager::ListSceneChapter03},
}};

// Accepted in the plan but never read, so it can hold a value of any shape.
constexpr const char* kAbout = "about";

bool KnownKey(const std::string& key) {
  if (key == kAbout) return true;
  // Generic, because the two tables have different row types.
  auto named = [&](const auto& field) { return key == field.key; };
  return std::any_of(kSceneLists.begin(), kSceneLists.end(), named) ||
         std::any_of(kBucketPlans.begin(), kBucketPlans.end(), named);
}

template <class V>
bool ReadList(const engine::Json& plan, const PlanField<V>& field, ChapterPlan& out,
              engine::LoadContext& ctx) {
  // Set before both checks below, so that a failure is placed at this list.
  ctx.pointer = std::string("/") + field.key;
  // A list left out refuses the plan; it does not count as empty.
  if (!plan.contains(field.key))
    return ctx.Fail("the plan has no list \"" + std::string(field.key) + "\"");
  return engine::FieldCodec<V>::Load(plan.at(field.key), out.*field.plan, ctx);
}

// A missing scene is usually named many times over (a chapter-1 list repeats its levels);
// one line per scene, at its first place, says all there is to say.
void ReportMissingScenes(const ChapterPlan& plan, const std::string& file,
                         std::vector<std::string>* warnings) {
  // Without a place for warnings the search for scene files is skipped altogether.
  if (!warnings) return;
  std::set<std::string> seen;
  for (const auto& field : kSceneLists) {
    const SceneList& list = plan.*field.plan;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string& name = list[i].name();
      // The order of the tests matters: the name is put into the set before the file is looked
      // for, so each scene is looked up once, however often it is listed.
      if (name.empty() || !seen.insert(name).second || SceneFileExists(name)) continue;
      warnings->push_back(
          file + " at /" + field.key + "/" + std::to_string(i) + ": no scene file " +
          engine::Content::Relative(engine::Content::Scene(name)) + " for \"" + name + "\"");
    }
  }
}

}  // namespace

bool ReadChapterPlan(const engine::Json& plan, const std::string& file, ChapterPlan& out,
                     std::vector<std::string>* warnings, std::string* error) {
  engine::LoadContext ctx;
  ctx.file = file;
  // Failures are collected in the context; this passes the text on to a caller that asked for it.
  auto refuse = [&]() {
    if (error) *error = ctx.error;
    return false;
  };
  if (!plan.is_object()) {
    ctx.Fail("expected an object of level lists");
    return refuse();
  }
  // Unknown keys are looked for before any list is read, so a misspelt "Chapter02Esy" is reported
  // under its own name and not as a missing "Chapter02Easy".
  for (const auto& [key, value] : plan.items()) {
    if (KnownKey(key)) continue;
    ctx.pointer = "/" + key;
    ctx.Fail("\"" + key + "\" is not a list of the chapter plan");
    return refuse();
  }
  ChapterPlan read;
  for (const auto& field : kSceneLists)
    if (!ReadList(plan, field, read, ctx)) return refuse();
  for (const auto& field : kBucketPlans)
    if (!ReadList(plan, field, read, ctx)) return refuse();
  // The scene references' own warnings repeat per mention; these are replaced by one each.
  ReportMissingScenes(read, file, warnings);
  // Reached only when every list has loaded; until here `out` keeps what it had.
  out = std::move(read);
  return true;
}

bool ApplyChapterPlan(LevelManager& manager, const ChapterPlan& plan) {
  // Assigns whole lists, replacing what the manager held instead of adding to it.
  for (const auto& field : kSceneLists) manager.*field.manager = plan.*field.plan;
  for (const auto& field : kBucketPlans) manager.*field.manager = plan.*field.plan;
  return true;
}

bool ApplyChapterPlan(LevelManager& manager, const engine::Json& plan, std::string* error) {
  ChapterPlan read;
  std::vector<std::string> warnings;
  // Messages name kChapterPlanFile here, as the JSON comes without a path of its own.
  if (!ReadChapterPlan(plan, kChapterPlanFile, read, &warnings, error)) return false;
  for (const std::string& w : warnings) engine::Log::Warning(w);
  return ApplyChapterPlan(manager, read);
}

bool LoadChapterPlanFile(LevelManager& manager, const std::string& contentPath,
                         std::string* error) {
  const std::filesystem::path path = engine::Content::Root() / contentPath;
  const std::string label = engine::Content::Relative(path);
  auto refuse = [&](const std::string& why) {
    if (error) *error = label + ": " + why;
    return false;
  };
  // Tested before the file is opened; the lines above only put the path and its label together.
  if (!engine::Content::IsSafeName(contentPath)) return refuse("not a file of the content folder");
  // Binary mode hands the parser the bytes as they are stored, without line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be read");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<engine::Json> plan = ParseJsonText(text, label, error);
  // No message is set here, because the parser was given `error` itself.
  if (!plan) return false;
  ChapterPlan read;
  std::vector<std::string> warnings;
  // The label goes in as the file name, so errors and warnings point at the file that was really
  // read.
  if (!ReadChapterPlan(*plan, label, read, &warnings, error)) return false;
  for (const std::string& w : warnings) engine::Log::Warning(w);
  return ApplyChapterPlan(manager, read);
}

}  // namespace piecewise
