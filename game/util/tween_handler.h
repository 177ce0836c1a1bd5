#pragma once
// A registry that files running tweens under a key, a string or a type, so that every tween
// filed under one key can be stopped with one call. Killing leaves the key and its list in
// place (killing again is harmless); only DeleteTweener removes a key.
//
// The tables belong to one run of the game: they start empty at first use and are emptied
// when the application quits, as if the process ended there.

#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/tween/tween.h"
#include "game/util/tween_memory.h"

namespace piecewise {

class TweenHandler {
 public:
  using TweenMemory = piecewise::TweenMemory;

  static void AddTween(const engine::Tween& tw, const std::string& obj);
  static void AddTweener(const std::string& obj, const engine::Tween& Tweener);
  static void AddTweener(std::type_index obj, const engine::Tween& Tweener);
  template <class T>
  static void AddTweener(const engine::Tween& Tweener) {
    AddTweener(std::type_index(typeid(T)), Tweener);
  }

  // Kills every tween filed under the key, without completing; nothing when it is absent.
  static void KillAllTween(const std::string& obj);
  static void KillAllTween(std::type_index obj);
  template <class T>
  static void KillAllTween() {
    KillAllTween(std::type_index(typeid(T)));
  }

  // Forgets the key and its list without killing anything.
  static void DeleteTweener(const std::string& obj);
  static void DeleteTweener(std::type_index obj);
  template <class T>
  static void DeleteTweener() {
    DeleteTweener(std::type_index(typeid(T)));
  }

  // The tables, for inspection.
  static const std::unordered_map<std::string, TweenMemory>& StringTable() {
    return s_TweenTable();
  }
  static const std::unordered_map<std::type_index, TweenMemory>& TypeTable() {
    return t_TweenTable();
  }

 private:
  static std::unordered_map<std::string, TweenMemory>& s_TweenTable();
  static std::unordered_map<std::type_index, TweenMemory>& t_TweenTable();
};

}  // namespace piecewise
