/*
 * Files tweens in two separate tables, one keyed by string and one by type, through shared helpers
 * for adding and killing. Each table is made on first use and hooks its own clearing to the
 * application's quit.
 */
#include "game/util/tween_handler.h"

#include "engine/scene/world.h"

namespace piecewise {
namespace {

template <class Key>
struct Table {
  std::unordered_map<Key, TweenMemory> entries;
  Table() {
    // Capturing this is sound only because each Table is a function-local static that is never
    // moved or copied.
    engine::World::AddQuitHook([this] { entries.clear(); });
  }
};

template <class Key>
void File(std::unordered_map<Key, TweenMemory>& table, const Key& key, const engine::Tween& tw) {
  table[key].Add(tw);  // a missing key gets a new, empty memory first
}

template <class Key>
void KillUnder(const std::unordered_map<Key, TweenMemory>& table, const Key& key) {
  // Uses find, not the index operator, so killing under an unknown key leaves no empty entry
  // behind.
  auto it = table.find(key);
  if (it != table.end()) it->second.KillAll();
}

}  // namespace

std::unordered_map<std::string, TweenMemory>& TweenHandler::s_TweenTable() {
  static Table<std::string> table;
  return table.entries;
}

std::unordered_map<std::type_index, TweenMemory>& TweenHandler::t_TweenTable() {
  static Table<std::type_index> table;
  return table.entries;
}

void TweenHandler::AddTween(const engine::Tween& tw, const std::string& obj) {
  File(s_TweenTable(), obj, tw);
}

void TweenHandler::AddTweener(const std::string& obj, const engine::Tween& Tweener) {
  AddTween(Tweener, obj);
}

void TweenHandler::AddTweener(std::type_index obj, const engine::Tween& Tweener) {
  File(t_TweenTable(), obj, Tweener);
}

void TweenHandler::KillAllTween(const std::string& obj) {
  KillUnder(s_TweenTable(), obj);
}

void TweenHandler::KillAllTween(std::type_index obj) {
  KillUnder(t_TweenTable(), obj);
}

void TweenHandler::DeleteTweener(const std::string& obj) {
  // Drops only the record; to stop the tweens as well, KillAllTween must come first, as the key no
  // longer leads to them afterwards.
  s_TweenTable().erase(obj);
}

void TweenHandler::DeleteTweener(std::type_index obj) {
  t_TweenTable().erase(obj);
}

}  // namespace piecewise
