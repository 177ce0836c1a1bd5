/*
 * Converts one sound table entry to and from JSON by handing each member to the codec of its own
 * type. Saving writes all four members, while loading checks the shape first, then reads the
 * members one by one and stops at the first failure.
 */
#include "game/audio/sound_audio_clip.h"

#include <string>

namespace engine {
namespace {

// Reads one member of the entry, keeping the place in the file exact for messages.
template <class T>
bool LoadMember(const Json& entry, const char* key, T& out, LoadContext& ctx) {
  // For a base of "/AudioClips/2" and the key "clip", the codec runs with "/AudioClips/2/clip".
  // The base is put back on failure as well, so the next member starts from the entry's own place.
  const std::string base = ctx.pointer;
  ctx.pointer = base + "/" + key;
  bool ok = FieldCodec<T>::Load(entry.at(key), out, ctx);
  ctx.pointer = base;
  return ok;
}

}  // namespace

Json FieldCodec<piecewise::SoundAudioClip>::Save(const piecewise::SoundAudioClip& entry,
                                                 const SaveContext& ctx) {
  return Json{{"soundName", FieldCodec<piecewise::SoundName>::Save(entry.soundName, ctx)},
              {"soundType", FieldCodec<piecewise::SoundType>::Save(entry.soundType, ctx)},
              {"clip", FieldCodec<AudioClip>::Save(entry.clip, ctx)},
              {"audioSource", FieldCodec<Ref<AudioSource>>::Save(entry.audioSource, ctx)}};
}

bool FieldCodec<piecewise::SoundAudioClip>::Load(const Json& j, piecewise::SoundAudioClip& entry,
                                                 LoadContext& ctx) {
  if (!j.is_object())
    return ctx.Fail(
        "expected a sound entry {\"soundName\": ..., \"soundType\": ..., \"clip\": ...}");
  for (const auto& [key, value] : j.items()) {
    // A dump of the table names the players; they are made at run time, never read back.
    if (key != "soundName" && key != "soundType" && key != "clip" && key != "audioSource")
      return ctx.Fail("unknown member \"" + key + "\" of a sound entry");
  }
  if (!j.contains("soundName")) return ctx.Fail("the sound entry has no \"soundName\"");
  if (!j.contains("soundType")) return ctx.Fail("the sound entry has no \"soundType\"");
  // Filled apart from the caller's entry, which therefore stays untouched when a member fails. On
  // success the whole entry is replaced, leaving its audioSource empty even if the JSON names one.
  piecewise::SoundAudioClip read;
  if (!LoadMember(j, "soundName", read.soundName, ctx)) return false;
  if (!LoadMember(j, "soundType", read.soundType, ctx)) return false;
  if (j.contains("clip") && !LoadMember(j, "clip", read.clip, ctx)) return false;
  entry = std::move(read);
  return true;
}

}  // namespace engine
