#pragma once
// A column-sorting level of the test's own, played through the pointer: its columns and
// items by name, the slots where items rest, drags, confirmed or cancelled hints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/minigames/contract/hint_question.h"
#include "tests/minigames/level_fixture.h"
#include "tests/minigames/minigame04_level.h"

namespace minigametest {

using piecewise::HintAnswer;
using piecewise::HintQuestion;
using piecewise::MG04_DraggeableItem;
using piecewise::MG04_DropZone;
using piecewise::Minigame04;

class ColumnSortTest : public LevelFixture {
 protected:
  ~ColumnSortTest() override { HintQuestion::Set({}); }

  void Play(const SortLevel& level) {
    level_ = level;
    WriteScene("Sort", SortLevelScene(level));
    LoadLevel("Sort");
    TakeSounds();
  }
  Minigame04& Controller() { return Get<Minigame04>("Minigame04"); }
  MG04_DropZone& Column(int i) { return Get<MG04_DropZone>("Column" + std::to_string(i)); }
  MG04_DraggeableItem& Item(int column, int k) {
    return Get<MG04_DraggeableItem>("Item" + std::to_string(column) + "_" + std::to_string(k));
  }
  Vec2 Slot(int column, int k) const { return SortSlot(level_, column, k); }
  // Kinds in a column, bottom first, as the column lists them.
  std::vector<int> Kinds(int column) {
    std::vector<int> kinds;
    for (const auto& item : Column(column).ListChildren) kinds.push_back(item ? item->type : -1);
    return kinds;
  }
  std::vector<std::string> Names(int column) {
    std::vector<std::string> names;
    for (const auto& item : Column(column).ListChildren)
      names.push_back(item ? item->gameObject().name() : "?");
    return names;
  }
  // Drags the top item of a column along the points, then lets go at the last one.
  void DragAlong(std::vector<Vec2> points) {
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vec2 from = points[i - 1], to = points[i];
      for (int s = 1; s <= 6; ++s) Frame(from + (to - from) * (s / 6.0f), true);
    }
    Release(points.back());
    Wait(0.5f);
  }
  void Hint(HintAnswer answer) {
    asked_.clear();
    HintQuestion::Set([this, answer](const std::string& q, HintQuestion::Answer reply, bool badge) {
      asked_.push_back(q);
      badge_ = badge;
      reply(answer);
    });
    piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  }
  void ExpectResting(int column, int k, const std::string& name) {
    const Vec3 at = Object(name).position();
    EXPECT_NEAR(at.x, Slot(column, k).x, 1e-3) << name;
    EXPECT_NEAR(at.y, Slot(column, k).y, 1e-3) << name;
  }

  SortLevel level_;
  std::vector<std::string> asked_;
  bool badge_ = true;
};

}  // namespace minigametest
