#include "game/minigames/contract/hint_question.h"

#include "engine/log.h"
#include "engine/scene/world.h"

namespace piecewise {
namespace {

HintQuestion::Ask& Current() {
  static HintQuestion::Ask ask;
  return ask;
}

// The dialog that took the questions over belongs to one run.
void ForgetAtQuit() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::World::AddQuitHook([] { Current() = {}; });
}

}  // namespace

void HintQuestion::Set(Ask ask) {
  ForgetAtQuit();
  Current() = std::move(ask);
}

void HintQuestion::AskPlayer(const std::string& question, Answer answer, bool showNumber) {
  if (Current()) {
    Current()(question, std::move(answer), showNumber);
    return;
  }
  engine::Log::Warning("No dialog to ask \"" + question + "\"; taken as cancelled");
  if (answer) answer(HintAnswer::CANCEL);
}

}  // namespace piecewise
