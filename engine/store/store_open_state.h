#pragma once
// What opening the save file found, and how long it waits for a file another process holds.

#include <chrono>

namespace engine {

// How the save file was found, which tells the game what to say to the player.
enum class StoreOpenState {
  Clean,       // opened (or made on a first launch) and writable
  MovedAside,  // damaged or another program's: kept under another name, a fresh store made
  Unwritable,  // readable, but writes are refused (a full disk, a read-only file or folder)
  Locked,      // another process held it for the whole wait; left untouched
  InMemory,    // no file at all could be used: nothing is saved this run
};

struct StoreOpenOptions {
  // How long a save file held by another process is waited for before giving up.
  std::chrono::milliseconds lockWait{3000};
};

}  // namespace engine
