/*
 * Turns sound names into clips and caches them per output. A name is looked up in the cache, then
 * as a file under sounds/, and the output loads that file to learn its length.
 */
#include "engine/audio/clip_library.h"

#include <system_error>

#include "engine/audio/audio_output.h"
#include "engine/content.h"

namespace engine {

AudioClip ClipLibrary::Find(const std::string& name, AudioOutput& output, std::string& error) {
  // Cached clips were loaded by another output, and this one has to load the files itself.
  if (loadedBy_ != &output) {
    clips_.clear();
    loadedBy_ = &output;
  }
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto file = FileOf(name, error);
  if (!file) return {};
  std::string why;
  auto length = output.LoadClip(*file, why);
  // Failures are not cached, so the next Find tries again.
  if (!length) {
    error = "sound \"" + name + "\" (" + Content::Relative(*file) + ") cannot be played: " + why;
    return {};
  }
  AudioClip clip(name, *file, *length);
  clips_.emplace(name, clip);
  return clip;
}

std::optional<std::filesystem::path> ClipLibrary::FileOf(const std::string& name,
                                                         std::string& error) {
  // Checked before the name becomes part of a path.
  if (!Content::IsSafeName(name)) {
    error = "\"" + name + "\" is not a sound name";
    return std::nullopt;
  }
  std::error_code ec;
  // When both files exist, the .wav is used.
  for (const char* ext : {".wav", ".ogg"}) {
    auto file = Content::Root() / "sounds" / (name + ext);
    // With ec, a file system error counts as not found instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  error = "unknown sound \"" + name + "\" (no sounds/" + name + ".wav or .ogg)";
  return std::nullopt;
}

}  // namespace engine
