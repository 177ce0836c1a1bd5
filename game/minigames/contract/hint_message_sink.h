#pragma once
// Where a puzzle sends the message it shows instead of a hint ("This level has no hints!").
// The gameplay screen's dialog takes the messages over once the screens exist (Set); until
// then, and after a run ends, they go to the log so that nothing is lost silently.

#include <functional>
#include <string>

namespace piecewise {

class HintMessageSink {
 public:
  using Show = std::function<void(const std::string& message)>;

  // Replaces where messages go; an empty function sends them to the log again.
  static void Set(Show show);
  static void ShowMessage(const std::string& message);
};

}  // namespace piecewise
