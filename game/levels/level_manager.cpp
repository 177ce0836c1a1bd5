/*
 * Turns a level counter into a scene name and sees that scene loaded. A public call settles the
 * chapter and, for next or back, writes the counter first; the chapter's loader then stores the
 * callback in its slot, reads the counter back, fills a ScenePick and hands it to LoadRoutine.
 * That routine runs the pending callbacks while it waits, tries replacements when a scene fails,
 * and logs the event at the end. The counters live in the progress store, while chapter 1's list
 * grows in memory, so Awake must record its authored length before anything extends it.
 */
#include "game/levels/level_manager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/key_value_store.h"
#include "game/core/facade.h"
#include "game/levels/chapter_memory.h"
#include "game/levels/chapter_one_extension.h"
#include "game/levels/chapter_plan.h"
#include "game/levels/fresh_draw.h"
#include "game/levels/interstitial_requester.h"
#include "game/persistence/player_data.h"
#include "game/services/firebase_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(LevelManager)

namespace {

// Indexed by the played chapter minus one, so the order must stay chapter 1, 2, 3.
constexpr std::array<const char*, 3> kLoadedEventPrefix = {"Chapter01_", "Chapter02_",
                                                           "Chapter03_"};
// The seed of the chapter-1 extension, drawn once, so that every launch extends the list
// the same way and a relaunch shows what was played before.
constexpr const char* kExtensionSeed = "ExtensionSeedChapter01";

std::string Text(int n) {
  return std::to_string(n);
}

}  // namespace

void LevelManager::Awake() {
  if (!chapterPlan.empty()) {
    std::string error;
    if (!LoadChapterPlanFile(*this, chapterPlan, &error))
      engine::Log::Error("LevelManager: the chapter plan is refused: " + error);
  }
  // Taken after the plan has been applied, so that it measures the plan's list and not the one it
  // replaced. An authored randomRange is overwritten here.
  authoredChapterOne_ = static_cast<int>(ListSceneChapter01.size());
  randomRange = authoredChapterOne_;
}

// The boundary between authored and drawn scenes. The current size stands in when Awake has not
// recorded a length, or when the list has since become shorter than the recorded one.
int LevelManager::AuthoredChapterOne() const {
  const int size = static_cast<int>(ListSceneChapter01.size());
  return authoredChapterOne_ > 0 && authoredChapterOne_ <= size ? authoredChapterOne_ : size;
}

// --- progress ---------------------------------------------------------------------------

PlayerData* LevelManager::Progress() const {
  Facade* facade = Facade::Instance();
  PlayerData* data = facade ? facade->PlayerData.get() : nullptr;
  if (!data)
    engine::Log::Error("LevelManager: no progress store; the level counters are not there");
  return data;
}

// Folds every value but 1 and 2 into 3, which keeps LogLoaded's index into the prefix table within
// 0 to 2.
int LevelManager::PlayedChapter() const {
  return chapter == 1 || chapter == 2 ? chapter : 3;
}

// Without a progress store this answers 0, so the loaders go on with the first level, while
// SetCounter drops its write.
int LevelManager::Counter(int chapterNumber) const {
  const PlayerData* data = Progress();
  if (!data) return 0;
  if (chapterNumber == 1) return data->LevelChapter01();
  if (chapterNumber == 2) return data->LevelChapter02();
  return data->LevelChapter03();
}

void LevelManager::SetCounter(int chapterNumber, int value) {
  PlayerData* data = Progress();
  if (!data) return;
  if (chapterNumber == 1)
    data->SetLevelChapter01(value);
  else if (chapterNumber == 2)
    data->SetLevelChapter02(value);
  else
    data->SetLevelChapter03(value);
}

int LevelManager::LevelChapter() const {
  return Counter(PlayedChapter());
}

int LevelManager::HighestLevelChapter() const {
  const PlayerData* data = Progress();
  if (!data) return 1;
  if (PlayedChapter() == 1) return data->HightestLevelChapter01();
  if (PlayedChapter() == 2) return data->HightestLevelChapter02();
  return data->HightestLevelChapter03();
}

// --- moving through a chapter -----------------------------------------------------------

void LevelManager::LoadNextSceneChapter(Callback callBack) {
  // Asked before the counter moves; the ad is shown, or not, without holding up the level.
  InterstitialRequester::Request();
  const int played = PlayedChapter();
  const int next = Counter(played) + 1;
  // Written before the load is asked for, because the loaders take no level number and read the
  // counter back from the store.
  SetCounter(played, next);
  if (played == 1 && IsChapterOneBonusPlace(next, AuthoredChapterOne()))
    LoadInterleaveLevel(std::move(callBack));
  else
    LoadChapter(played, std::move(callBack));
}

void LevelManager::LoadBackSceneChapter(Callback callBack) {
  engine::Log::Info("Backkkkk");
  const int played = PlayedChapter();
  const int counter = Counter(played);
  // At the first level the callback is dropped without being called, so a caller must not rely on
  // it to finish its own work.
  if (counter <= 0) return;
  // Only a Back that changes the level asks for an interstitial.
  InterstitialRequester::Request();
  SetCounter(played, counter - 1);
  LoadChapter(played, std::move(callBack));
}

void LevelManager::ReloadLevelChatoper(Callback callBack) {
  LoadChapter(PlayedChapter(), std::move(callBack));
}

void LevelManager::LoadChapter(int chapterNumber, Callback callback) {
  if (chapterNumber == 1)
    LoadSceneChapter01(std::move(callback));
  else if (chapterNumber == 2)
    LoadSceneChapter02(std::move(callback));
  else
    LoadSceneChapter03(std::move(callback));
}

// --- choosing the scene -----------------------------------------------------------------

void LevelManager::LoadInterleaveLevel(Callback callback) {
  if (InterleaveScenes.empty()) {
    engine::Log::Warning("LevelManager: chapter 1 level " + Text(Counter(1)) +
                         " should be a bonus level, but there are no bonus scenes; its list "
                         "scene plays instead");
    LoadSceneChapter01(std::move(callback));
    return;
  }
  const int counter = Counter(1);
  // Past the authored list the extension has drawn the bonus level at its place.
  if (IsChapterOneBonusPlace(counter, AuthoredChapterOne())) {
    LoadSceneChapter01(std::move(callback));
    return;
  }
  CallBackLoadSceneChapter01 = std::move(callback);
  // Elsewhere a bonus scene is drawn that the levels around this one do not play.
  std::vector<std::string> near;
  // The window runs kChapterOneFreshSpan places to each side of the counter, clipped to the list.
  // Its names are in list order, so if every bonus scene is among them, DrawFresh takes the one
  // whose last place in the window is earliest.
  const int size = static_cast<int>(ListSceneChapter01.size());
  for (int i = std::max(0, counter - kChapterOneFreshSpan);
       i < std::min(size, counter + kChapterOneFreshSpan + 1); ++i)
    near.push_back(ListSceneChapter01[i].name());
  ScenePick pick;
  PickAnyOf(SceneList::Interleave, pick, &near);
  StartLoad(std::move(pick));
}

void LevelManager::LoadSceneChapter01(Callback callback) {
  // The slot must be filled before StartLoad, since the routine's first pass empties it inside
  // that call.
  CallBackLoadSceneChapter01 = std::move(callback);
  const int counter = Counter(1);
  // A relaunch far beyond the authored list extends it as often as it takes.
  while (counter >= randomRange) {
    // The loop ends once an extension no longer reaches past the old length; without this check a
    // list that cannot grow would keep it spinning.
    const int before = static_cast<int>(ListSceneChapter01.size());
    ConfuseListLevelChapter01();
    if (randomRange <= before) break;
  }
  ScenePick pick;
  if (!PickChapterOne(counter, pick)) {
    engine::Log::Error("LevelManager: chapter 1 has no scenes; level " + Text(counter) +
                       " cannot be loaded");
    // Emptied so that a later load does not run the callback of a request that failed.
    CallBackLoadSceneChapter01 = nullptr;
    return;
  }
  StartLoad(std::move(pick));
}

// Maps the counter to a valid index of the list and fails only when the list is empty. With 100
// scenes, counter -1 plays index 0, counter 42 plays index 42, and counter 130 plays 130 % 100 =
// 30.
bool LevelManager::PickChapterOne(int counter, ScenePick& pick) const {
  const int size = static_cast<int>(ListSceneChapter01.size());
  if (size == 0) return false;
  int index = counter;
  if (counter < 0) {
    engine::Log::Warning("LevelManager: chapter 1 counter " + Text(counter) +
                         " is below 0; the first level plays");
    index = 0;
  } else if (counter >= size) {
    // Only a list that could not be extended gets here: it is played again from its start
    // rather than read past its end.
    index = counter % size;
    engine::Log::Warning("LevelManager: chapter 1 counter " + Text(counter) + " is past the " +
                         Text(size) + " scenes of its list; the scene at index " + Text(index) +
                         " plays");
  }
  pick = {SceneList::Chapter01, index, ListSceneChapter01[index].name()};
  return true;
}

void LevelManager::LoadSceneChapter02(Callback callback) {
  CallBackLoadSceneChapter02 = std::move(callback);
  // Raised to 0 at least, because ChooseBucket indexes the plan with it.
  const int counter = std::max(0, Counter(2));
  const bool pastPlan = counter >= static_cast<int>(ListSceneChapter02.size());
  ScenePick pick;
  // The order matters: a remembered scene wins, and only when there is none is a bucket chosen, so
  // replaying a level uses up no random draw.
  if (!PickRemembered(2, counter, pick) &&
      !PickFromBucket(2, counter, ChooseBucket(2, counter), pick)) {
    CallBackLoadSceneChapter02 = nullptr;
    return;
  }
  if (!pastPlan) engine::Log::Info(Text(counter) + " " + pick.name);
  StartLoad(std::move(pick));
}

void LevelManager::LoadSceneChapter03(Callback callback) {
  CallBackLoadSceneChapter03 = std::move(callback);
  int counter = Counter(3);
  if (counter < 0) {
    // The plan is indexed by the counter; a negative one plays the first level.
    engine::Log::Warning("LevelManager: chapter 3 counter " + Text(counter) +
                         " is below 0; the first level plays");
    counter = 0;
  }
  const bool pastPlan = counter >= static_cast<int>(ListSceneChapter03.size());
  ScenePick pick;
  if (!PickRemembered(3, counter, pick) &&
      !PickFromBucket(3, counter, ChooseBucket(3, counter), pick)) {
    CallBackLoadSceneChapter03 = nullptr;
    return;
  }
  // The plan may be read here only because pastPlan is false and the counter was raised to 0
  // above.
  if (!pastPlan) engine::Log::Info(Text(counter) + " " + Text(ListSceneChapter03[counter]));
  StartLoad(std::move(pick));
  engine::Log::Info("Load level chapter 3");
}

// Expects a counter of 0 or more. With a plan of 50 entries, counter 49 reads the last entry and
// counter 50 is the first to draw its bucket at random.
LevelBucket LevelManager::ChooseBucket(int chapterNumber, int counter) const {
  const std::vector<int>& plan = chapterNumber == 2 ? ListSceneChapter02 : ListSceneChapter03;
  if (counter >= static_cast<int>(plan.size()))
    return BucketOfDraw(engine::Random::Range(0, kBucketDrawRange));
  return BucketOfPlanValue(chapterNumber, plan[counter]);
}

// Looks the remembered name up in the chapter's buckets from the easiest on and takes the first
// match, so a scene held by two buckets counts as one of the easier. The list and index found are
// kept in the pick, which lets NextAfterFailure carry on from that place.
bool LevelManager::PickRemembered(int chapterNumber, int counter, ScenePick& pick) const {
  const std::string name = ChapterMemory(chapterNumber).PlayedAt(counter);
  if (name.empty()) return false;
  for (int b = 0; b < BucketCount(chapterNumber); ++b) {
    const SceneList list = BucketList(chapterNumber, static_cast<LevelBucket>(b));
    const std::vector<SceneReference>& scenes = *List(list);
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
      if (scenes[i].name() != name) continue;
      pick = {list, i, name, chapterNumber, counter};
      engine::Log::Info("LevelManager: chapter " + Text(chapterNumber) + " level " + Text(counter) +
                        " plays \"" + name + "\" again, as it did before");
      return true;
    }
  }
  // A scene the chapter no longer holds is not brought back; the level is drawn afresh.
  return false;
}

// Tries the chosen bucket, then the others by distance, then chapter 1, and fails only when all of
// them are empty. Each draw avoids the chapter's recent scenes where its list allows, but a bucket
// holding only recent scenes still plays: the search moves on for an empty list alone.
bool LevelManager::PickFromBucket(int chapterNumber, int counter, LevelBucket bucket,
                                  ScenePick& pick) const {
  const std::vector<std::string> recent = ChapterMemory(chapterNumber).Recent();
  auto drawFrom = [&](SceneList list) {
    if (!PickAnyOf(list, pick, &recent)) return false;
    // Set after PickAnyOf, which overwrites the whole pick. A scene borrowed from chapter 1 gets
    // them too, so LoadRoutine remembers it under the chapter being played.
    pick.chapter = chapterNumber;
    pick.counter = counter;
    return true;
  };
  if (drawFrom(BucketList(chapterNumber, bucket))) return true;
  const std::string where = "LevelManager: chapter " + Text(chapterNumber) + " level " +
                            Text(counter) + ": the " + BucketName(bucket) +
                            " bucket has no scenes; ";
  for (LevelBucket other : BucketsNearestTo(bucket, chapterNumber)) {
    if (!drawFrom(BucketList(chapterNumber, other))) continue;
    engine::Log::Warning(where + "a scene of the " + BucketName(other) + " bucket plays");
    return true;
  }
  if (drawFrom(SceneList::Chapter01)) {
    engine::Log::Warning(where + "no bucket of the chapter has any, so a chapter 1 scene plays");
    return true;
  }
  engine::Log::Error(where + "nor has any other bucket or chapter 1; nothing can be loaded");
  return false;
}

bool LevelManager::PickAnyOf(SceneList list, ScenePick& pick,
                             const std::vector<std::string>* recent) const {
  const std::vector<SceneReference>* scenes = List(list);
  if (!scenes || scenes->empty()) return false;
  int index = 0;
  if (recent) {
    std::vector<std::string> names;
    for (const SceneReference& scene : *scenes) names.push_back(scene.name());
    // DrawFresh compares names rather than indexes, so a scene that also stands in another list
    // still counts as recent.
    index = DrawFresh(names, *recent, [](int n) { return engine::Random::Range(0, n); });
  } else {
    index = engine::Random::Range(0, static_cast<int>(scenes->size()));
  }
  // The fields not named here return to their defaults, chapter 0 and counter -1, so a pick is not
  // remembered unless the caller fills them in.
  pick = {list, index, (*scenes)[index].name()};
  return true;
}

// Both tables follow the order of LevelBucket, whose value is the index, so a new bucket must be
// added in the same place in each. Chapter 2 has no entry for SuperHard and answers with its hard
// list.
LevelManager::SceneList LevelManager::BucketList(int chapterNumber, LevelBucket bucket) const {
  static constexpr std::array<SceneList, 4> kChapter02 = {
      SceneList::Chapter02Easy, SceneList::Chapter02Medium, SceneList::Chapter02Middle,
      SceneList::Chapter02Hard};
  static constexpr std::array<SceneList, 5> kChapter03 = {
      SceneList::Chapter03Easy, SceneList::Chapter03Medium, SceneList::Chapter03Middle,
      SceneList::Chapter03Hard, SceneList::Chapter03SuperHard};
  const auto at = static_cast<std::size_t>(bucket);
  if (chapterNumber == 2) return at < kChapter02.size() ? kChapter02[at] : SceneList::Chapter02Hard;
  return kChapter03[at];
}

// None gives null, which the callers treat like a list without scenes. The pointer leads to the
// manager's own vector, so it must not be kept across a change of the lists.
const std::vector<SceneReference>* LevelManager::List(SceneList list) const {
  switch (list) {
    case SceneList::None:
      return nullptr;
    case SceneList::Chapter01:
      return &ListSceneChapter01;
    case SceneList::Interleave:
      return &InterleaveScenes;
    case SceneList::Chapter02Easy:
      return &Chapter02Easy;
    case SceneList::Chapter02Medium:
      return &Chapter02Medium;
    case SceneList::Chapter02Middle:
      return &Chapter02Middle;
    case SceneList::Chapter02Hard:
      return &Chapter02Hard;
    case SceneList::Chapter03Easy:
      return &Chapter03Easy;
    case SceneList::Chapter03Medium:
      return &Chapter03Medium;
    case SceneList::Chapter03Middle:
      return &Chapter03Middle;
    case SceneList::Chapter03Hard:
      return &Chapter03Hard;
    case SceneList::Chapter03SuperHard:
      return &Chapter03SuperHard;
  }
  return nullptr;
}

void LevelManager::ConfuseListLevelChapter01() {
  // Seeded once per manager: the generator then runs on from one extension to the next, whereas
  // seeding it again would repeat the same draws within one launch.
  if (!extensionSeeded_) {
    engine::KeyValueStore& store = engine::Runtime::Current().store();
    // An existing seed is left alone; replacing it would change which scenes stand beyond the
    // authored list for a player already there.
    if (!store.Has(kExtensionSeed))
      store.SetInt(kExtensionSeed, engine::Random::Range(0, std::numeric_limits<int>::max()));
    extensionDraw_.seed(static_cast<std::uint64_t>(store.GetInt(kExtensionSeed, 0)));
    extensionSeeded_ = true;
  }
  randomRange = ExtendChapterOneList(ListSceneChapter01, AuthoredChapterOne(), InterleaveScenes,
                                     extensionDraw_);
}

// --- loading ----------------------------------------------------------------------------

engine::Routine LevelManager::LoadYourAsyncScene(std::string sceneName) {
  // With no list and index -1, a failure goes straight to the start of chapter 1's list, and with
  // the default chapter 0 nothing is remembered.
  return LoadRoutine({SceneList::None, -1, std::move(sceneName)});
}

void LevelManager::StartLoad(ScenePick pick) {
  StartRoutine(LoadRoutine(std::move(pick)));
}

// Loads the picked scene and, as long as loads fail, the next candidate. The pick is taken by
// value because the routine outlives the call that started it and changes the pick as it goes.
// Each failure adds a name that NextAfterFailure then skips, so the loop ends at the latest when
// the lists have no untried scene left.
engine::Routine LevelManager::LoadRoutine(ScenePick pick) {
  std::vector<std::string> failed;
  for (;;) {
    engine::Log::Info("Load async scene " + pick.name);
    std::shared_ptr<engine::SceneLoadOperation> load =
        engine::SceneLoader::Current().LoadAsync(pick.name);
    // The first pass runs inside the call that asked for the level, so the callback runs
    // before that call returns; later passes find none.
    while (!load->isDone()) {
      RunPendingCallbacks();
      co_await engine::NextFrame{};
    }
    if (!load->failed()) {
      // Remembered only after the load succeeded, so a broken scene is not brought back.
      // NextAfterFailure leaves chapter and counter alone, so a replacement is stored under the
      // level it stood in for.
      if (pick.chapter == 2 || pick.chapter == 3)
        ChapterMemory(pick.chapter).Remember(pick.counter, pick.name);
      break;
    }
    failed.push_back(pick.name);
    // Built before NextAfterFailure, which overwrites pick.name with the replacement.
    const std::string lost = "LevelManager: the level scene \"" + pick.name + "\" did not load";
    if (!NextAfterFailure(failed, pick)) {
      engine::Log::Error(lost + ", and no other level scene could be loaded either");
      co_return;
    }
    engine::Log::Error(lost + "; trying \"" + pick.name + "\" in its place");
  }
  LogLoaded();
}

// Moves the pick on to a scene whose name has not failed yet, and leaves it unchanged when there
// is none. Because names are compared, a scene that stands at several places of a list is skipped
// at all of them.
bool LevelManager::NextAfterFailure(const std::vector<std::string>& failed, ScenePick& pick) const {
  auto untried = [&](const SceneReference& scene) {
    return !scene.empty() && std::find(failed.begin(), failed.end(), scene.name()) == failed.end();
  };
  // First the neighbours in the list the scene came from, then chapter 1 from its start.
  auto nextIn = [&](SceneList list, int after) {
    const std::vector<SceneReference>* scenes = List(list);
    if (!scenes) return false;
    const int size = static_cast<int>(scenes->size());
    // Walks once round the list and ends on the starting place: from index 3 of 5 it visits 4, 0,
    // 1, 2, 3. Starting after -1 it visits 0 first.
    for (int step = 1; step <= size; ++step) {
      const int index = ((after + step) % size + size) % size;
      if (!untried((*scenes)[index])) continue;
      pick.list = list;
      pick.index = index;
      pick.name = (*scenes)[index].name();
      return true;
    }
    return false;
  };
  return nextIn(pick.list, pick.index) || nextIn(SceneList::Chapter01, -1);
}

// Called on every frame of the wait, yet each callback runs once, since its slot is null
// afterwards. All three are emptied before the first one runs, so a slot filled by a callback is
// not run by this same pass.
void LevelManager::RunPendingCallbacks() {
  // Taken out of their slots before they run: a callback may well ask for another load.
  Callback first = std::exchange(CallBackLoadSceneChapter01, nullptr);
  Callback second = std::exchange(CallBackLoadSceneChapter02, nullptr);
  Callback third = std::exchange(CallBackLoadSceneChapter03, nullptr);
  if (first) first();
  if (second) second();
  if (third) third();
}

// Chapter and counter are read when the load finishes, not when it was requested. Chapter 2 at
// counter 14 gives "Chapter02_14"; the counter is written as stored, without padding or adding
// one.
void LevelManager::LogLoaded() {
  const int played = PlayedChapter();
  const std::string name = kLoadedEventPrefix[played - 1] + Text(Counter(played));
  FirebaseManager::LogEvent(name);
  engine::Log::Info(name);
}

}  // namespace piecewise
