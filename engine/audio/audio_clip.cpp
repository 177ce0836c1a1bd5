/*
 * Implements the clip handle, its lookup in the running game and its form in files. Loading a
 * field passes the name to Find, which goes through the current runtime's audio system to its clip
 * library and output; saving writes back the name alone.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime.h"

namespace engine {
namespace {
// An empty handle returns references to these, so they have to outlive the call.
const std::string kNoName;
const std::filesystem::path kNoFile;
}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds)
    : asset_(
          std::make_shared<const Asset>(Asset{std::move(name), std::move(file), lengthSeconds})) {}

const std::string& AudioClip::name() const {
  return asset_ ? asset_->name : kNoName;
}
const std::filesystem::path& AudioClip::file() const {
  return asset_ ? asset_->file : kNoFile;
}

AudioClip AudioClip::Find(const std::string& name, std::string* error) {
  std::string why;
  AudioClip clip;
  AudioSystem* audio = Runtime::HasCurrent() ? Runtime::Current().system<AudioSystem>() : nullptr;
  AudioOutput* output = audio ? audio->output() : nullptr;
  if (!output)
    why = "sound \"" + name + "\" cannot be read: the game has no audio output";
  else
    clip = audio->clips().Find(name, *output, why);
  // Also written on success, when it clears whatever the caller's string held.
  if (error) *error = why;
  return clip;
}

Json FieldCodec<AudioClip>::Save(const AudioClip& clip, const SaveContext&) {
  return clip ? Json(clip.name()) : Json(nullptr);
}

bool FieldCodec<AudioClip>::Load(const Json& j, AudioClip& clip, LoadContext& ctx) {
  if (j.is_null()) {
    clip = {};
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a sound name or null");
  std::string error;
  clip = AudioClip::Find(j.get<std::string>(), &error);
  // The load still succeeds with an empty clip, and saving that clip later writes null, not the
  // unknown name.
  if (!clip) ctx.Warn(error + "; made without it");
  return true;
}

}  // namespace engine
