#pragma once
// What the game tells the player about the save file: on the first screen, that saved
// progress could not be read and was kept aside, or that progress cannot be saved and why;
// later, the first time a save is refused. The store opens once per run, so each notice is
// shown on one launch only.

#include <string>

namespace engine {
class KeyValueStore;
}

namespace piecewise {

class DialogManager;

// The text of the notice; empty when the save file opened cleanly.
std::string SaveNoticeText(const engine::KeyValueStore& store);

// From now on, the first write the store refuses for no fault of the file (a full disk, say)
// tells the player in the popup that progress cannot be saved, and why. Once per run.
void WatchSaveProblems(DialogManager& dialog);

// Shows the notice in the popup, then `after` (a message the notice pushed aside) once the
// player has read it. Does nothing when there is nothing to say.
void ShowSaveNotice(DialogManager& dialog, const std::string& after = {});

}  // namespace piecewise
