#include "game/minigames/contract/hint_message_sink.h"

#include "engine/log.h"
#include "engine/scene/world.h"

namespace piecewise {
namespace {

HintMessageSink::Show& Current() {
  static HintMessageSink::Show show;
  return show;
}

// The screen that took the messages over belongs to one run; a later run in the same
// process must not call into it.
void ForgetAtQuit() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::World::AddQuitHook([] { Current() = {}; });
}

}  // namespace

void HintMessageSink::Set(Show show) {
  ForgetAtQuit();
  Current() = std::move(show);
}

void HintMessageSink::ShowMessage(const std::string& message) {
  if (Current()) {
    Current()(message);
    return;
  }
  engine::Log::Info(message);
}

}  // namespace piecewise
