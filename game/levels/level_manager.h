#pragma once
// Decides which level scene is played next in each of the three chapters and loads it.
//
// Chapter 1 plays an authored list of scenes; once the player reaches its end, the list is
// extended with draws of its scenes that never repeat one within 20 places, and there a
// bonus scene takes the place of every fifth level beyond 100 (chapter_one_extension.h).
// Chapters 2 and 3 map each level index to a difficulty bucket and draw a scene of it that
// is not one of the chapter's last 10; past the end of their plan the bucket is drawn at
// random. A level number of chapters 2 and 3 played before shows the same scene again
// (chapter_memory.h). The player's place in each chapter is the level counter of the
// progress store.
//
// Every load is asynchronous and replaces the current level scene. The caller's callback
// runs as soon as the load has been requested (the screens switch themselves there); the
// analytics event "Chapter0N_<counter>" follows once the scene has loaded.
//
// A player is never stuck: an empty bucket borrows the nearest bucket that has scenes (then
// chapter 1's list), and a scene that does not load is replaced by the next one that does.
// Each of these is logged.
//
// The lists come from the chapter plan file named by `chapterPlan` (content/levels/...),
// read when the manager wakes; a manager without one keeps the lists authored on it.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/time/routine.h"
#include "game/levels/level_buckets.h"
#include "game/levels/scene_reference.h"

namespace piecewise {

class PlayerData;

class LevelManager : public engine::Component {
 public:
  using Callback = std::function<void()>;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("ListSceneChapter01", &Self::ListSceneChapter01)
        .Add("ListSceneChapter02", &Self::ListSceneChapter02)
        .Add("Chapter02Easy", &Self::Chapter02Easy)
        .Add("Chapter02Medium", &Self::Chapter02Medium)
        .Add("Chapter02Middle", &Self::Chapter02Middle)
        .Add("Chapter02Hard", &Self::Chapter02Hard)
        .Add("ListSceneChapter03", &Self::ListSceneChapter03)
        .Add("Chapter03Easy", &Self::Chapter03Easy)
        .Add("Chapter03Medium", &Self::Chapter03Medium)
        .Add("Chapter03Middle", &Self::Chapter03Middle)
        .Add("Chapter03Hard", &Self::Chapter03Hard)
        .Add("Chapter03SuperHard", &Self::Chapter03SuperHard)
        .Add("InterleaveScenes", &Self::InterleaveScenes)
        .Add("chapter", &Self::chapter)
        .Add("randomRange", &Self::randomRange)
        .Add("chapterPlan", &Self::chapterPlan);
  }

  // Reads the chapter plan, when one is named.
  void Awake() override;

  // The current chapter's level counter and highest level, from the progress store.
  int LevelChapter() const;
  int HighestLevelChapter() const;

  void SetPlayChapter(int value) { chapter = value; }

  // Asks for an interstitial, moves the counter on and loads that level (a bonus scene at
  // chapter-1 indexes 105, 110, ... past the authored list).
  void LoadNextSceneChapter(Callback callBack = {});
  // Asks for an interstitial and goes back one level; at index 0 nothing happens (no ad is
  // asked for) and the callback is not called.
  void LoadBackSceneChapter(Callback callBack = {});
  // Loads the level at the current counter again.
  void ReloadLevelChatoper(Callback callBack = {});

  void LoadInterleaveLevel(Callback callback = {});
  void LoadSceneChapter01(Callback callback);
  void LoadSceneChapter02(Callback callback = {});
  void LoadSceneChapter03(Callback callback = {});

  // Extends the chapter-1 list and moves randomRange to its new end. The draws follow a seed
  // kept in the progress store, so every launch extends the list alike.
  void ConfuseListLevelChapter01();

  // The loading routine for a scene named outside the lists; one that does not load is
  // replaced from chapter 1's list.
  engine::Routine LoadYourAsyncScene(std::string sceneName);

  // Authored lists (or read from the chapter plan).
  std::vector<SceneReference> ListSceneChapter01;
  std::vector<int> ListSceneChapter02;
  std::vector<SceneReference> Chapter02Easy;
  std::vector<SceneReference> Chapter02Medium;
  std::vector<SceneReference> Chapter02Middle;
  std::vector<SceneReference> Chapter02Hard;
  std::vector<int> ListSceneChapter03;
  std::vector<SceneReference> Chapter03Easy;
  std::vector<SceneReference> Chapter03Medium;
  std::vector<SceneReference> Chapter03Middle;
  std::vector<SceneReference> Chapter03Hard;
  std::vector<SceneReference> Chapter03SuperHard;
  std::vector<SceneReference> InterleaveScenes;

  // The pending callbacks of the load under way; the chapter-1 slot also serves bonus
  // scenes.
  Callback CallBackLoadSceneChapter01;
  Callback CallBackLoadSceneChapter02;
  Callback CallBackLoadSceneChapter03;

  // 1, 2 or 3; any value but 1 and 2 plays chapter 3.
  int chapter = 1;
  // The chapter-1 index at which the next load first extends the list: the end of the list,
  // set when the manager wakes; in memory only.
  int randomRange = 100;
  // The chapter plan under the content folder ("levels/chapters.json"); empty for none.
  std::string chapterPlan;

 private:
  // Where a scene to load was taken from, so that a scene that fails to load can be
  // replaced by its neighbour in the same list.
  enum class SceneList {
    None,
    Chapter01,
    Interleave,
    Chapter02Easy,
    Chapter02Medium,
    Chapter02Middle,
    Chapter02Hard,
    Chapter03Easy,
    Chapter03Medium,
    Chapter03Middle,
    Chapter03Hard,
    Chapter03SuperHard,
  };
  struct ScenePick {
    SceneList list = SceneList::None;
    int index = -1;
    std::string name;
    // The chapter (2 or 3) and level number that remember the scene once it has loaded.
    int chapter = 0;
    int counter = -1;
  };

  PlayerData* Progress() const;
  int Counter(int chapterNumber) const;
  void SetCounter(int chapterNumber, int value);
  int PlayedChapter() const;

  const std::vector<SceneReference>* List(SceneList list) const;
  SceneList BucketList(int chapterNumber, LevelBucket bucket) const;
  LevelBucket ChooseBucket(int chapterNumber, int counter) const;
  // The scene of the bucket, or of the nearest bucket with scenes, or of chapter 1.
  bool PickFromBucket(int chapterNumber, int counter, LevelBucket bucket, ScenePick& pick) const;
  bool PickChapterOne(int counter, ScenePick& pick) const;
  // A scene remembered at the level number of chapter 2 or 3, while the chapter holds it.
  bool PickRemembered(int chapterNumber, int counter, ScenePick& pick) const;
  // A random scene of the list; with `recent`, one not among them when the list allows.
  bool PickAnyOf(SceneList list, ScenePick& pick,
                 const std::vector<std::string>* recent = nullptr) const;
  int AuthoredChapterOne() const;
  bool NextAfterFailure(const std::vector<std::string>& failed, ScenePick& pick) const;

  void LoadChapter(int chapterNumber, Callback callback);
  void StartLoad(ScenePick pick);
  void RunPendingCallbacks();
  void LogLoaded();
  engine::Routine LoadRoutine(ScenePick pick);

  // The length of the authored chapter-1 list, taken when the manager wakes.
  int authoredChapterOne_ = 0;
  std::mt19937_64 extensionDraw_;
  bool extensionSeeded_ = false;
};

}  // namespace piecewise
