// The banner covers no button of the gameplay screen: the hint and skip buttons sit above
// the height the ad manager reports, on every screen shape and for banners of other
// heights, and they stay whole on the screen when the banner is hidden.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/scene/field_codec.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "game/services/max_manager.h"
#include "game/ui/gameplay_bars.h"
#include "tests/store/store_test_support.h"
#include "tests/ui_game/ui_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::Vec2;

struct BannerCase {
  const char* name;
  Vec2 screen;
  int bannerHeight;  // 0: the shipped service settings
};

const BannerCase kCases[] = {
    {"Phone9x19_5_ShippedBanner", {1080, 2340}, 0},
    {"Reference9x16_ShippedBanner", {1080, 1920}, 0},
    {"Tablet3x4_ShippedBanner", {1536, 2048}, 0},
    {"Reference9x16_TallBanner", {1080, 1920}, 300},
    {"Phone9x19_5_TallBanner", {1080, 2340}, 260},
    {"Tablet3x4_FullHeightBanner", {1536, 2048}, 150},
};

// Service settings of the player's own (in $XDG_CONFIG_HOME/piecewise/services.json) that
// change only the simulated banner's height, for as long as the test runs.
class BannerHeightSettings {
 public:
  explicit BannerHeightSettings(int height) {
    if (height <= 0) return;
    std::ifstream in(fs::path(PIECEWISE_CONTENT_DIR) / "config" / "services.json");
    engine::Json settings = engine::Json::parse(in);
    settings["simulated_ads"]["banner_height"] = height;
    fs::create_directories(dir_.path() / "piecewise");
    std::ofstream(dir_.path() / "piecewise" / "services.json") << settings.dump(1);
    if (const char* was = std::getenv("XDG_CONFIG_HOME")) before_ = was;
    setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    set_ = true;
  }
  ~BannerHeightSettings() {
    if (!set_) return;
    if (before_)
      setenv("XDG_CONFIG_HOME", before_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }

 private:
  store_test::TempDir dir_;
  std::optional<std::string> before_;
  bool set_ = false;
};

class BannerRoom : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerRoom, HintAndSkipSitAboveTheBanner) {
  const BannerCase c = GetParam();
  BannerHeightSettings settings(c.bannerHeight);
  uitest::UiRun run({}, c.screen);
  ASSERT_TRUE(run.PlayLevel("Level_01"));
  // Long enough for the banner to load and show.
  run.Seconds(3);
  const float reported = piecewise::MaxManager::Instance()->GetBannerHeight();
  if (c.bannerHeight > 0) {
    EXPECT_FLOAT_EQ(reported, static_cast<float>(c.bannerHeight));
  }
  ASSERT_GT(reported, 0);
  const Rect banner{0, 0, c.screen.x, piecewise::BannerPixels(c.screen, reported)};
  const engine::GameObject* strip =
      engine::World::Current().FindByPath("DontDestroyOnLoad/AdBanner/Strip");
  ASSERT_TRUE(strip) << "the banner does not show";
  const std::optional<Rect> drawn = engine::ScreenRectOf(*strip);
  ASSERT_TRUE(drawn);
  // The banner is drawn as tall as the screens make room for.
  EXPECT_NEAR(drawn->h, banner.h, 1.0f);
  for (const char* button : {"pfb_Gameplay/BottomBar/Hint", "pfb_Gameplay/BottomBar/Skip"}) {
    SCOPED_TRACE(button);
    const engine::GameObject* object = engine::World::Current().FindByPath(uitest::Screen(button));
    ASSERT_TRUE(object);
    const std::optional<Rect> r = engine::ScreenRectOf(*object);
    ASSERT_TRUE(r);
    EXPECT_FALSE(engine::Intersection(*r, *drawn)) << "button from y " << r->y << ", banner up to " << drawn->h;
    EXPECT_GE(r->y, banner.h);
    EXPECT_LE(r->y + r->h, c.screen.y);
    EXPECT_GE(r->x, 0);
    EXPECT_LE(r->x + r->w, c.screen.x);
    // The button takes presses where it is drawn.
    EXPECT_TRUE(run.Click(button));
  }
}

TEST_P(BannerRoom, AHiddenBannerLeavesTheButtonsWholeWhereTheyWere) {
  const BannerCase c = GetParam();
  BannerHeightSettings settings(c.bannerHeight);
  uitest::UiRun run({}, c.screen);
  ASSERT_TRUE(run.PlayLevel("Level_01"));
  run.Seconds(3);
  const auto hintAt = [] {
    const engine::GameObject* hint =
        engine::World::Current().FindByPath(uitest::Screen("pfb_Gameplay/BottomBar/Hint"));
    return hint ? engine::ScreenRectOf(*hint) : std::nullopt;
  };
  const std::optional<Rect> shown = hintAt();
  piecewise::MaxManager::Instance()->HideBanner();
  run.Frames(2);
  const std::optional<Rect> hidden = hintAt();
  ASSERT_TRUE(shown && hidden);
  EXPECT_EQ(*shown, *hidden);
  EXPECT_GE(hidden->y, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerRoom, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
