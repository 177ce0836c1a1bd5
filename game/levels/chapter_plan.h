#pragma once
// The chapter plan: one content file (content/levels/chapters.json) that holds every list
// of the level manager, under the names of its fields:
//
//   {"ListSceneChapter01": ["Level_01", "Level_02", ...],   chapter 1 by level index
//    "InterleaveScenes": [...],                             chapter 1 bonus scenes
//    "ListSceneChapter02": [1, 1, 2, ...],                  chapter 2 bucket per level index
//    "Chapter02Easy": [...], "Chapter02Medium": [...], "Chapter02Middle": [...],
//    "Chapter02Hard": [...],
//    "ListSceneChapter03": [...], "Chapter03Easy": [...], ..., "Chapter03SuperHard": [...]}
//
// Every list must be there (an empty one is written []); an "about" string may describe the
// plan. A plan with a fault is refused as a whole, with a message naming the file and the
// place, and leaves the manager as it was. Scene names without a scene file are reported
// once each, where they first appear, and kept.

#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "game/levels/scene_reference.h"

namespace piecewise {

class LevelManager;

inline constexpr const char* kChapterPlanFile = "levels/chapters.json";

struct ChapterPlan {
  std::vector<SceneReference> ListSceneChapter01;
  std::vector<SceneReference> InterleaveScenes;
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
};

// Reads a plan. `file` names it in messages ("content/levels/chapters.json"). False, with
// the reason in *error, when the plan is refused; the warnings are added to *warnings.
bool ReadChapterPlan(const engine::Json& plan, const std::string& file, ChapterPlan& out,
                     std::vector<std::string>* warnings, std::string* error);

// Sets the manager's lists from the plan; warnings go to the log. False, with the reason in
// *error, when the plan is refused (the manager keeps its lists).
bool ApplyChapterPlan(LevelManager& manager, const engine::Json& plan, std::string* error);
bool ApplyChapterPlan(LevelManager& manager, const ChapterPlan& plan);

// Reads the plan file under the content folder ("levels/chapters.json") and applies it.
bool LoadChapterPlanFile(LevelManager& manager, const std::string& contentPath, std::string* error);

}  // namespace piecewise
