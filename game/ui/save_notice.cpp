/*
 * Turns the state of the save store into words for the player and shows them in the dialog.
 * ShowSaveNotice reports how the store opened, at the moment it is called, while WatchSaveProblems
 * installs a listener for writes refused later. Both use CannotSave, so the wording is the same.
 */
#include "game/ui/save_notice.h"

#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "game/ui/dialog_manager.h"

namespace piecewise {
namespace {

std::string CannotSave(const std::string& reason) {
  return "Your progress cannot be saved (" + reason +
         "). You can play on, but this game's progress will be lost when it closes.";
}

}  // namespace

std::string SaveNoticeText(const engine::KeyValueStore& store) {
  switch (store.OpenState()) {
    case engine::StoreOpenState::MovedAside:
      return "Your saved progress could not be read. It was kept as " + store.AsidePath().string() +
             " and a new game starts.";
    case engine::StoreOpenState::Unwritable:
    case engine::StoreOpenState::InMemory:
      return CannotSave(store.OpenReason());
    // Locked gives an empty text just as Clean does, and ShowSaveNotice takes empty to mean there
    // is nothing to show.
    case engine::StoreOpenState::Clean:
    case engine::StoreOpenState::Locked:
      break;
  }
  return {};
}

void ShowSaveNotice(DialogManager& dialog, const std::string& after) {
  const std::string text = SaveNoticeText(engine::Runtime::Current().store());
  if (text.empty()) return;
  engine::Ref<DialogManager> popup = &dialog;
  // A message the notice replaced comes back once the notice is dismissed, with its icon.
  dialog.ShowMessage(text, [popup, after] {
    if (popup && !after.empty())
      popup->ShowMessage(
          after, [] {}, true);
  });
}

void WatchSaveProblems(DialogManager& dialog) {
  engine::Ref<DialogManager> popup = &dialog;
  // The listener may outlive the dialog, so it holds a Ref and stays silent once the dialog is
  // gone.
  engine::Runtime::Current().store().SetRefusedWriteListener([popup](const std::string& reason) {
    if (popup) popup->ShowMessage(CannotSave(reason));
  });
}

}  // namespace piecewise
