// Whether a tile's turn shows: a picture compared with itself turned by 90, 180 and 270
// degrees.

#include "tools/levels/picture_turns.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tools_fixtures.h"

namespace toolstest {
namespace {

using piecewise::levels::Image;
using piecewise::levels::Rgba;

constexpr Rgba kInk{30, 30, 30, 255}, kPaper{250, 250, 250, 255};

Image Filled(int w, int h, Rgba c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = c;
  return img;
}

// A square with a mark in its top-left quarter: every turn moves the mark.
Image Corner() {
  Image img = Filled(20, 20, kPaper);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.at(x, y) = kInk;
  return img;
}

// A plus sign: the same after any quarter turn.
Image Plus() {
  Image img = Filled(21, 21, kPaper);
  for (int i = 0; i < 21; ++i)
    for (int t = 8; t < 13; ++t) img.at(i, t) = img.at(t, i) = kInk;
  return img;
}

// A bar across the middle: the same after a half turn only.
Image Bar() {
  Image img = Filled(20, 20, kPaper);
  for (int x = 0; x < 20; ++x)
    for (int y = 8; y < 12; ++y) img.at(x, y) = kInk;
  return img;
}

TEST(PictureTurns, AQuarterTurnIsCounterClockwiseAsThePlayerSeesIt) {
  Image img(3, 2);  // a b c / d e f, rows from the top
  const Rgba a{1, 0, 0, 255}, c{3, 0, 0, 255}, d{4, 0, 0, 255}, f{6, 0, 0, 255};
  img.at(0, 0) = a, img.at(2, 0) = c, img.at(0, 1) = d, img.at(2, 1) = f;
  const Image quarter = piecewise::levels::Turned(img, 1);
  ASSERT_EQ(quarter.width(), 2);
  ASSERT_EQ(quarter.height(), 3);
  EXPECT_EQ(quarter.at(0, 0), c) << "the top-right corner comes to the top-left";
  EXPECT_EQ(quarter.at(0, 2), a) << "the top-left corner comes to the bottom-left";
  EXPECT_EQ(quarter.at(1, 2), d);
  EXPECT_EQ(piecewise::levels::Turned(img, 2).at(0, 0), f);
  EXPECT_EQ(piecewise::levels::Turned(img, 3).at(0, 0), d);
  EXPECT_EQ(piecewise::levels::Turned(img, -1), piecewise::levels::Turned(img, 3));
  EXPECT_EQ(piecewise::levels::Turned(img, 4), img);
  EXPECT_EQ(piecewise::levels::Turned(piecewise::levels::Turned(img, 1), 3), img);
}

struct TurnCase {
  const char* name;
  Image (*make)();
  std::array<bool, 3> visible;  // 90, 180, 270
};

class TurnLooks : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnLooks, ShowWhereThePictureChanges) {
  const TurnCase& c = GetParam();
  const auto looks = piecewise::levels::CompareTurns(c.make());
  EXPECT_EQ(looks.visible, c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TurnLooks,
    ::testing::Values(TurnCase{"MarkedCorner", Corner, {true, true, true}},
                      TurnCase{"PlusSign", Plus, {false, false, false}},
                      TurnCase{"Bar", Bar, {true, false, true}},
                      TurnCase{"Plain", [] { return Filled(10, 10, kInk); }, {false, false, false}},
                      TurnCase{
                          "NotSquare", [] { return Filled(12, 10, kInk); }, {true, false, true}},
                      TurnCase{"Drawing", [] { return Blob(40, 40); }, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureTurns, AFaintChangeDoesNotShowAndClearPixelsCountByAlphaOnly) {
  Image faint = Filled(16, 16, kPaper);
  faint.at(0, 0) = {240, 250, 250, 255};  // one pixel, a little darker
  EXPECT_LT(piecewise::levels::TurnDifference(faint, 1), piecewise::levels::kVisibleTurnDifference);
  Image clear(16, 16);
  clear.at(0, 0) = {255, 0, 0, 0};  // a colour nobody sees
  EXPECT_EQ(piecewise::levels::TurnDifference(clear, 2), 0);
  EXPECT_TRUE(piecewise::levels::CompareTurns(Corner()).visible[1]);
  EXPECT_TRUE(piecewise::levels::CompareTurns(Bar()).anyHidden());
  EXPECT_TRUE(piecewise::levels::CompareTurns(Plus()).allHidden());
}

}  // namespace
}  // namespace toolstest
