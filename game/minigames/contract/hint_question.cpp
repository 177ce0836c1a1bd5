/*
 * Passes a question and its answer callback to the installed dialog function, or logs a warning
 * and answers CANCEL before AskPlayer returns.
 */
#include "game/minigames/contract/hint_question.h"

#include "engine/log.h"
#include "game/core/run_scoped_hook.h"

namespace piecewise {
namespace {
using Hook = RunScopedHook<HintQuestion, HintQuestion::Ask>;
}  // namespace

void HintQuestion::Set(Ask ask) { Hook::Set(std::move(ask)); }

void HintQuestion::AskPlayer(const std::string& question, Answer answer, bool showNumber) {
  if (const Ask& ask = Hook::Current()) {
    ask(question, std::move(answer), showNumber);
    return;
  }
  engine::Log::Warning("No dialog to ask \"" + question + "\"; taken as cancelled");
  // The callback may be empty, and calling an empty std::function would throw.
  if (answer) answer(HintAnswer::CANCEL);
}

}  // namespace piecewise
