#pragma once
// Where a puzzle asks the player to confirm a hint ("The suggestion will sort random a
// column"). The gameplay screen's dialog manager takes the questions over once it exists
// (Set) and answers each one through the callback. Until then, and after a run ends, the
// question is written to the log and answered "no": a hint is never carried out without
// the player's yes.

#include <functional>
#include <string>

namespace piecewise {

enum class HintAnswer { OK, CANCEL };

class HintQuestion {
 public:
  using Answer = std::function<void(HintAnswer)>;
  // showNumber: whether the dialog shows the hint counter's badge.
  using Ask = std::function<void(const std::string& question, Answer answer, bool showNumber)>;

  // Replaces who answers; an empty function makes the log answer "no" again.
  static void Set(Ask ask);
  static void AskPlayer(const std::string& question, Answer answer, bool showNumber);
};

}  // namespace piecewise
