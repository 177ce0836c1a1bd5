#include "game/ui/review_prompt.h"

#include <string>

#include "engine/log.h"
#include "engine/scene/game_object.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(ReviewPrompt)

void ReviewPrompt::Awake() {
  if (rateBtn) rateBtn->onClick.AddListener([this] { Close("rate"); });
  if (laterBtn) laterBtn->onClick.AddListener([this] { Close("later"); });
}

void ReviewPrompt::Show(std::function<void()> onClosed) {
  onClosed_ = std::move(onClosed);
  gameObject().SetActive(true);
}

void ReviewPrompt::Close(const char* how) {
  if (!isOpen()) return;
  engine::Log::Info(std::string("Review prompt closed: ") + how);
  gameObject().SetActive(false);
  // Taken out first so that a callback that opens the prompt again keeps its own.
  std::function<void()> closed = std::move(onClosed_);
  onClosed_ = nullptr;
  if (closed) closed();
}

}  // namespace piecewise
