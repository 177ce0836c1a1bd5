/*
 * Hands each message to the function held in the run-scoped hook, or writes it to the log as
 * information when that function is empty.
 */
#include "game/minigames/contract/hint_message_sink.h"

#include "engine/log.h"
#include "game/core/run_scoped_hook.h"

namespace piecewise {
namespace {
using Hook = RunScopedHook<HintMessageSink, HintMessageSink::Show>;
}  // namespace

void HintMessageSink::Set(Show show) { Hook::Set(std::move(show)); }

void HintMessageSink::ShowMessage(const std::string& message) {
  if (const Show& show = Hook::Current()) {
    show(message);
    return;
  }
  engine::Log::Info(message);
}

}  // namespace piecewise
