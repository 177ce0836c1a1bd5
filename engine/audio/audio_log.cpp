/*
 * Keeps the sound requests in one process-wide queue shared by the static methods. Adding beyond
 * the limit lets the oldest go and counts it, and readers get copies in order. The queue has no
 * lock, so calls must not overlap between threads.
 */
#include "engine/audio/audio_log.h"

#include <deque>

namespace engine {
namespace {
struct Record {
  std::deque<AudioRequest> entries;
  std::size_t dropped = 0;
};
Record& TheRecord() {
  static Record record;
  return record;
}
}  // namespace

const char* ToString(AudioRequest::Kind kind) {
  return kind == AudioRequest::Kind::Play ? "play" : "stop";
}

void AudioLog::Add(AudioRequest request) {
  Record& r = TheRecord();
  r.entries.push_back(std::move(request));
  // With 4000 entries held, the next one is appended, the first removed, and dropped rises by one.
  if (r.entries.size() > kMaxEntries) {
    r.entries.pop_front();
    ++r.dropped;
  }
}

std::vector<AudioRequest> AudioLog::Entries() {
  const Record& r = TheRecord();
  return {r.entries.begin(), r.entries.end()};
}

std::size_t AudioLog::Dropped() {
  return TheRecord().dropped;
}

void AudioLog::Clear() {
  // Resets the dropped count together with the entries.
  TheRecord() = {};
}

Json AudioLog::ToJson() {
  Json out = Json::array();
  for (const AudioRequest& e : TheRecord().entries) {
    out.push_back({{"request", ToString(e.kind)},
                   {"clip", e.clip.empty() ? Json(nullptr) : Json(e.clip)},
                   {"source", e.source},
                   {"loop", e.loop},
                   {"volume", e.volume},
                   {"mute", e.mute},
                   {"frame", e.frame}});
  }
  return out;
}

}  // namespace engine
