#pragma once
// The table of puzzle kinds the level tools know: each recipe's "kind" picks its entry, and
// the check picks the entry that plays the loaded level's controller.

#include <memory>
#include <string>
#include <vector>

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

// Every kind, built-in first, then any added by AddedKind, in name order within each.
std::vector<const LevelKind*> LevelKinds();
// The entry for a recipe's "kind"; none for a kind the tools do not know.
const LevelKind* FindKind(const std::string& name);
// The entry that plays this controller; none when no kind does.
const LevelKind* KindPlaying(const Minigame& controller);
// "column_sort, torn_paper": for the message that refuses an unknown kind.
std::string KnownKindNames();

// A kind made outside the table (a test's own throwaway kind), known to the tools for as
// long as this object lives.
class AddedKind {
 public:
  explicit AddedKind(std::unique_ptr<LevelKind> kind);
  ~AddedKind();
  AddedKind(const AddedKind&) = delete;
  AddedKind& operator=(const AddedKind&) = delete;

 private:
  const LevelKind* kind_;
};

}  // namespace piecewise::levels
