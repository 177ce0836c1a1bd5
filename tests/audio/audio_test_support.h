/*
 * Gives audio tests a running engine that needs no sound card. The fixture builds a runtime,
 * registers a silent output as its audio service, and offers helpers that find clips, put a source
 * on a new object and step frames. A test holds the same output object it registered, so it can
 * look at the channels directly after ticking the runtime.
 */
#pragma once
// A headless run with the silent output and the test clips of content/sounds/test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "platform/headless/silent_audio_output.h"

namespace audiotest {

inline constexpr const char* kHalfSecond = "test/half_second";               // WAV, 0.5 s
inline constexpr const char* kQuarterStereo = "test/quarter_second_stereo";  // 8-bit WAV, 0.25 s
inline constexpr const char* kOneSecondOgg = "test/one_second";              // Ogg Vorbis, 1 s

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    // Members are initialized before this body runs, so the runtime and the output both exist by
    // now.
    rt.SetService<engine::AudioOutput>(output);
  }

  engine::AudioClip Clip(const std::string& name) {
    std::string error;
    engine::AudioClip clip = engine::AudioClip::Find(name, &error);
    // ASSERT cannot be used in a function that returns a value, so a missing clip marks the test
    // as failed and still comes back, empty.
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  engine::AudioSource& Source(const std::string& object, const std::string& clip = "") {
    auto& o = rt.world().CreateObject(object);
    auto* s = o.AddComponent<engine::AudioSource>();
    if (!clip.empty()) s->SetClip(Clip(clip));
    return *s;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick();
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  std::shared_ptr<platform::SilentAudioOutput> output =
      std::make_shared<platform::SilentAudioOutput>();
};

}  // namespace audiotest
