// The GameManager starts the background music when it is created, through its start-up
// seam. The seam only asks a sound manager that is really there: a scene without one must
// not get a stand-by manager (with an empty table) just because the game controller woke.

#include "engine/log.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"
#include "game/core/startup_seams.h"

namespace piecewise {
namespace {

void LoopBackgroundMusic() {
  if (!engine::World::HasCurrent() || !engine::World::Current().FindObjectOfType<SoundManager>()) {
    engine::Log::Info(
        "GameManager: no SoundManager in the scene; the music GAMEBGM is not started");
    return;
  }
  engine::Log::Info("GameManager: looping the background music GAMEBGM");
  SoundManager::Instance()->PlayLoop(SoundName::GAMEBGM);
}

[[maybe_unused]] const bool kMusicSeamFilled = [] {
  StartupSeams::Get().playBackgroundMusic = LoopBackgroundMusic;
  return true;
}();

}  // namespace
}  // namespace piecewise
