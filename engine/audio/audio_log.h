#pragma once
// Every play and stop request of the run, in order, for the state dump and for tests:
// what was asked of which source, with which settings, on which frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"

namespace engine {

struct AudioRequest {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  std::string clip;    // empty when the source had no clip
  std::string source;  // path of the source's object ("Scene/Root/Child")
  bool loop = false;
  float volume = 1;
  bool mute = false;
  std::int64_t frame = 0;

  bool operator==(const AudioRequest&) const = default;
};

const char* ToString(AudioRequest::Kind kind);

class AudioLog {
 public:
  static void Add(AudioRequest request);
  // Oldest first.
  static std::vector<AudioRequest> Entries();
  // How many of the oldest requests were let go to keep the record bounded.
  static std::size_t Dropped();
  static void Clear();  // a new run
  // [{"request": "play", "clip": ..., "source": ..., "loop": ..., "volume": ...,
  //   "mute": ..., "frame": ...}, ...]
  static Json ToJson();

  // A game that plays a sound on every drag step would otherwise grow the record forever.
  static constexpr std::size_t kMaxEntries = 4000;
};

}  // namespace engine
