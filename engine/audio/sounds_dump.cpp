/*
 * Joins the logged requests, the dropped count and the live playing list into one JSON object;
 * without a running AudioSystem the list is empty.
 */
#include "engine/audio/sounds_dump.h"

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime.h"

namespace engine {

Json SoundsDump() {
  AudioSystem* audio = Runtime::HasCurrent() ? Runtime::Current().system<AudioSystem>() : nullptr;
  return {{"requests", AudioLog::ToJson()},
          {"dropped", AudioLog::Dropped()},
          {"playing", audio ? audio->Playing() : Json::array()}};
}

}  // namespace engine
