// The event bus on its hot path: raising an argument-less event heard by ten listeners.

#include <benchmark/benchmark.h>

#include <array>

#include "game/core/event_handler.h"
#include "game/core/event_id.h"

namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;

struct Listener {
  int heard = 0;
  void Hear() { ++heard; }
};

void BM_RaiseTenListeners(benchmark::State& state) {
  std::array<Listener, 10> listeners{};
  // Each callback is given the address of an array element, so all ten are unregistered below
  // before the array goes out of scope.
  for (auto& l : listeners)
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback(&l, &Listener::Hear));
  // One iteration is one raise, so the reported time covers ten Hear calls, not one.
  for (auto _ : state) EventHandler::ExecuteEvent(EventID::m_win_game);
  benchmark::DoNotOptimize(listeners[0].heard);
  for (auto& l : listeners)
    EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback(&l, &Listener::Hear));
}
BENCHMARK(BM_RaiseTenListeners);

void BM_RaiseTenListenersOfOneObject(benchmark::State& state) {
  std::array<Listener, 10> listeners{};
  // Only the address of owner matters here: it is the object the event is registered, raised and
  // unregistered on, and its value is not read.
  int owner = 0;
  for (auto& l : listeners)
    EventHandler::RegisterEvent(&owner, EventID::m_on_hint, EventCallback(&l, &Listener::Hear));
  for (auto _ : state) EventHandler::ExecuteEvent(&owner, EventID::m_on_hint);
  benchmark::DoNotOptimize(listeners[0].heard);
  for (auto& l : listeners)
    EventHandler::UnregisterEvent(&owner, EventID::m_on_hint, EventCallback(&l, &Listener::Hear));
}
BENCHMARK(BM_RaiseTenListenersOfOneObject);

// A level's puzzle registering its hint handler when enabled and dropping it when disabled.
void BM_RegisterThenUnregister(benchmark::State& state) {
  Listener l;
  // Registering and unregistering are timed as a pair, so the listener does not pile up from one
  // iteration to the next and the result is the cost of both.
  for (auto _ : state) {
    EventHandler::RegisterEvent(EventID::m_on_hint, EventCallback(&l, &Listener::Hear));
    EventHandler::UnregisterEvent(EventID::m_on_hint, EventCallback(&l, &Listener::Hear));
  }
}
BENCHMARK(BM_RegisterThenUnregister);

}  // namespace
