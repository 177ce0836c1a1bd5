#pragma once
// Connects the audio sources of the world to the runtime's audio output: hands out one
// channel per source, forwards play, stop and volume, records every request, and at the
// end of each frame asks the output which sounds have finished so that isPlaying stays
// true to what is heard.

#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/ref.h"
#include "engine/system.h"

namespace engine {

class AudioOutput;
class AudioSource;

class AudioSystem : public System {
 public:
  explicit AudioSystem(Runtime& runtime);

  // The runtime's output, or none (then nothing sounds and nothing plays).
  AudioOutput* output() const;
  ClipLibrary& clips() { return clips_; }

  // Channels handed out so far (the highest channel in use is below this).
  int channelCount() const { return static_cast<int>(channels_.size()); }

  // What is playing now: [{"source": path, "clip": name, "time": seconds, "loop": ...}].
  Json Playing() const;

  void EndFrame() override;
  void OnComponentDestroyed(Component& component) override;

 private:
  friend class AudioSource;
  enum class StopCause { Request, Internal };  // Internal: disabled, destroyed, clip changed

  void Attach(AudioSource& source);
  void Play(AudioSource& source);
  void Stop(AudioSource& source, StopCause cause);
  void ApplyVolume(AudioSource& source);
  void Record(const AudioSource& source, bool play) const;

  Runtime& runtime_;
  ClipLibrary clips_;
  std::vector<Ref<AudioSource>> channels_;  // by channel; empty once its source is gone
};

}  // namespace engine
