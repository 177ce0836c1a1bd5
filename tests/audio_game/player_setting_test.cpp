// The audio and vibration settings store: defaults on a fresh install, values read back as
// written (the sliders' whole 0..2 range), the shake flag both ways, the device views, and
// the values kept across a restart.

#include "game/persistence/player_setting.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

TEST(PlayerSettingTest, AFreshInstallReadsTheDefaultsAndReadingStoresNothing) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  EXPECT_EQ(PlayerSetting::SoundVolume(), 1.0f);
  EXPECT_EQ(PlayerSetting::MusicVolume(), 1.0f);
  EXPECT_TRUE(PlayerSetting::CanShake());
  EXPECT_EQ(PlayerSetting::DeviceVolume(), 1.0f);
  EXPECT_FALSE(PlayerSetting::DeviceMuteState());
  // A getter that wrote its default back would leave an entry here.
  EXPECT_TRUE(rt.store().All().empty());
}

TEST(PlayerSettingTest, VolumesReadBackExactlyAsWrittenUnderTheirOwnKeys) {
  // The settings functions take no store, yet their values turn up in this runtime's, so a runtime
  // has to exist before the first call.
  engine::Runtime rt{engine::RuntimeOptions{}};
  for (float value : {0.0f, 0.35f, 1.0f, 2.0f}) {
    SCOPED_TRACE(value);
    PlayerSetting::SetSoundVolume(value);
    EXPECT_EQ(PlayerSetting::SoundVolume(), value);
    EXPECT_EQ(PlayerSetting::MusicVolume(), 1.0f) << "the music volume is a key of its own";
    EXPECT_FLOAT_EQ(static_cast<float>(rt.store().GetFloat("sound_volume")), value);
  }
  PlayerSetting::SetMusicVolume(0.0f);
  EXPECT_EQ(PlayerSetting::MusicVolume(), 0.0f);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(rt.store().GetFloat("music_volume", -1), 0.0);
}

TEST(PlayerSettingTest, CanShakeReadsBackWhatWasSet) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  PlayerSetting::SetCanShake(false);
  EXPECT_FALSE(PlayerSetting::CanShake());
  // The flag is stored inverted: 0 allows shaking and 1 forbids it.
  EXPECT_EQ(rt.store().GetInt("CanShake", -1), 1);
  PlayerSetting::SetCanShake(true);
  EXPECT_TRUE(PlayerSetting::CanShake());
  EXPECT_EQ(rt.store().GetInt("CanShake", -1), 0);
  rt.store().SetInt("CanShake", 7);
  EXPECT_FALSE(PlayerSetting::CanShake()) << "anything but 0 forbids shaking";
}

TEST(PlayerSettingTest, SettingsSurviveARestart) {
  // Declared before both runtimes, so the folder outlives them.
  store_test::TempDir profile;
  engine::RuntimeOptions options;
  options.profileDir = profile.path();
  {
    // The block destroys the first runtime before the second opens the same profile, so the values
    // below can only come from what the first one left there.
    engine::Runtime first{options};
    PlayerSetting::SetSoundVolume(0.0f);
    PlayerSetting::SetMusicVolume(1.5f);
    PlayerSetting::SetCanShake(false);
  }
  engine::Runtime second{options};
  // All three values differ from the defaults of 1, 1 and true, so a lost setting cannot pass
  // unnoticed.
  EXPECT_EQ(PlayerSetting::SoundVolume(), 0.0f);
  EXPECT_EQ(PlayerSetting::MusicVolume(), 1.5f);
  EXPECT_FALSE(PlayerSetting::CanShake());
}

}  // namespace
}  // namespace piecewise
