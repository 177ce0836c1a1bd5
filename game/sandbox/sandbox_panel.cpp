/*
 * Rebuilds a status label whenever a button, toggle or slider reports a change. Start attaches the
 * listeners, and each of them ends in Show, which writes StatusLine into the label. Controls that
 * are not set are skipped.
 */
#include "game/sandbox/sandbox_panel.h"

#include <cmath>

namespace piecewise {

ENGINE_REGISTER_COMPONENT(SandboxPanel)

void SandboxPanel::Start() {
  // The controls may outlive the panel: listeners hold it weakly.
  engine::Ref<SandboxPanel> self = ref<SandboxPanel>();
  if (auto* b = button.get())
    b->onClick.AddListener([self] {
      // The count goes up before Show so that the label includes this tap.
      if (SandboxPanel* p = self.get()) ++p->taps_, p->Show();
    });
  if (auto* t = toggle.get())
    t->onValueChanged.AddListener([self](bool) {
      if (SandboxPanel* p = self.get()) p->Show();
    });
  if (auto* s = slider.get())
    s->onValueChanged.AddListener([self](float) {
      if (SandboxPanel* p = self.get()) p->Show();
    });
  // Fills the label before any control is used.
  Show();
}

std::string SandboxPanel::StatusLine() const {
  std::string line = "Taps " + std::to_string(taps_);
  if (auto* t = toggle.get()) line += t->isOn() ? "   Toggle on" : "   Toggle off";
  if (auto* s = slider.get())
    line += "   Slider " + std::to_string(std::lround(s->normalizedValue() * 100)) + "%";
  return line;
}

void SandboxPanel::Show() {
  if (auto* label = status.get()) label->text = StatusLine();
}

}  // namespace piecewise
