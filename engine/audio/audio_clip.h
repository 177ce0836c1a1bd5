#pragma once
// A sound asset: content/sounds/<name>.wav or .ogg, named by its path under sounds/
// without the extension ("sfx/paper_down"). A clip is a cheap shared handle; an empty one
// is "no clip" and plays nothing.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/field_codec.h"

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, std::filesystem::path file, double lengthSeconds);

  // The named clip of the running game, read through its audio output (once per run).
  // None, with a reason in *error, when there is no such sound or it cannot be played.
  static AudioClip Find(const std::string& name, std::string* error = nullptr);

  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& name() const;
  const std::filesystem::path& file() const;
  double length() const { return asset_ ? asset_->length : 0.0; }

  // Same asset (two finds of one name in one run give equal clips).
  bool operator==(const AudioClip& other) const { return asset_ == other.asset_; }

 private:
  struct Asset {
    std::string name;
    std::filesystem::path file;
    double length;
  };
  std::shared_ptr<const Asset> asset_;
};

// In files a clip is its name, or null for none. An unknown name is not fatal: the object
// is made without the clip and the load reports where the name was.
template <>
struct FieldCodec<AudioClip> {
  static Json Save(const AudioClip& clip, const SaveContext&);
  static bool Load(const Json& j, AudioClip& clip, LoadContext& ctx);
};

}  // namespace engine
