#pragma once
// What the first screen tells the player about the save file: that saved progress could not
// be read and was kept aside, or that progress cannot be saved and why. The store opens once
// per run, so each notice is shown on one launch only.

#include <string>

namespace engine {
class KeyValueStore;
}

namespace piecewise {

class DialogManager;

// The text of the notice; empty when the save file opened cleanly.
std::string SaveNoticeText(const engine::KeyValueStore& store);

// Shows the notice in the popup, then `after` (a message the notice pushed aside) once the
// player has read it. Does nothing when there is nothing to say.
void ShowSaveNotice(DialogManager& dialog, const std::string& after = {});

}  // namespace piecewise
