#pragma once
// The two folders the file utilities write in, and the guard that keeps a caller's file
// name inside its folder.

#include <filesystem>
#include <optional>
#include <string>

namespace piecewise {

// "files/" in the player's profile (the current directory's "files/" without a runtime).
std::filesystem::path PersistentDataFolder();
// The shipped configuration folder: content/config.
std::filesystem::path ConfigurationFolder();

// The file `name` inside `folder`, or none (after logging an error naming `what`) when the
// name is absolute, empty, climbs out of the folder with "..", or leads out of it through a
// symbolic link inside it.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                const std::string& name, const std::string& what);

// Writes through a temporary file beside the target and a rename, so that a crash while
// writing never leaves a half-written file. Creates the folder. Answers the error, empty
// on success.
std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// The whole content of the file at `path`, or none with the reason in `*why` (no such
// file, a folder in its place, a refused open or a failed read).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* why);

// "<color=green>text</color>" at information level.
void LogSuccess(const std::string& text);

}  // namespace piecewise
