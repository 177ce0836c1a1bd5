#pragma once
// The clips of one run, by name. Each file is read once through the audio output that
// will play it; a different output (a new run, a fallback) reads them afresh.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioOutput;

class ClipLibrary {
 public:
  // content/sounds/<name>.wav, then .ogg. None, with a reason, when the name is not a
  // safe content name, no file exists or the output cannot read it.
  AudioClip Find(const std::string& name, AudioOutput& output, std::string& error);
  void Clear() { clips_.clear(); }

 private:
  static std::optional<std::filesystem::path> FileOf(const std::string& name, std::string& error);

  const AudioOutput* loadedBy_ = nullptr;
  std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace engine
