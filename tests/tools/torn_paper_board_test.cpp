// The rules a torn-paper board keeps at the start, on small pieces of our own: a piece in
// two scraps, a piece hidden under others beyond a tenth of it, a finished picture too
// narrow for the play area and a piece lying off it are each refused with the piece named;
// a scatter dealt by the tool keeps to them.

#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/tools_fixtures.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/board_check.h"
#include "tools/levels/torn_paper/scatter.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;
using engine::Vec2;

// A solid square of `side` pixels.
Image Square(int side) {
  Image image(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image.at(x, y) = {30, 90, 200, 255};
  return image;
}

// Four 2 x 2 unit squares making an 8 x 2 unit picture (74% of the play area's width),
// scattered apart from each other and from their places.
class Board : public ::testing::Test {
 protected:
  Board() {
    for (int k = 0; k < 4; ++k)
      pieces.push_back({"Piece_0" + std::to_string(k + 1),
                        &square,
                        {-3.0f + 2.0f * k, 0.5f},
                        {{-3.0f + 2.0f * k, k % 2 ? 5.5f : -4.5f}, 5.0f * k}});
  }
  Image square = Square(200);
  std::vector<BoardPiece> pieces;
};

TEST_F(Board, AScatterThatKeepsTheRulesPasses) {
  EXPECT_EQ(BoardFault(pieces), "");
  // Two pieces overlapping by 7% of each still pass: 0.14 of a 2-unit square's width.
  pieces[1].scattered = {pieces[0].scattered.position + Vec2{1.86f, 0}, 0};
  pieces[0].scattered.tilt = 0;
  EXPECT_EQ(BoardFault(pieces), "");
}

TEST_F(Board, EachBrokenRuleIsRefusedAndNamed) {
  Image split = Square(200);
  for (int y = 0; y < 200; ++y)
    for (int x = 95; x < 105; ++x) split.at(x, y) = {};
  struct Case {
    const char* name;
    std::function<void(std::vector<BoardPiece>&)> breakIt;
    const char* says;
  };
  const Case cases[] = {
      {"a piece in two scraps", [&](auto& p) { p[2].image = &split; },
       "Piece_03 is in 2 scraps apart; a piece must be one"},
      {"a piece a fifth under another",
       [](auto& p) {
         p[0].scattered = {{0, -1.5f}, 0};
         p[3].scattered = {{1.6f, -1.5f}, 0};
       },
       "Piece_01 is 2"},
      {"a narrow picture",
       [](auto& p) {
         for (int k = 0; k < 4; ++k) p[static_cast<std::size_t>(k)].solved.x = -1.5f + k;
       },
       "the finished picture spans 46% of the play area's width; it must span at least 70%"},
      {"a picture reaching under the top bar", [](auto& p) { p[1].solved.y = 7.5f; },
       "the finished picture reaches out of the play area"},
      {"a piece lying on the buttons", [](auto& p) { p[3].scattered.position.y = -6.0f; },
       "Piece_04 lies partly outside the play area at the start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);  // what each says, or how it begins
    std::vector<BoardPiece> broken = pieces;
    c.breakIt(broken);
    const std::string fault = BoardFault(broken);
    EXPECT_TRUE(fault.starts_with(c.says)) << fault;
  }
}

TEST(TornScatter, DealsThatKeepToTheBoardsRulesAndTheSameEveryTime) {
  // Twelve pieces of a picture drawn 8.6 units wide: crowded, yet never hidden.
  const Image piece = Blob(250, 230);
  std::vector<ScatterPiece> scatter;
  for (int k = 0; k < 12; ++k)
    scatter.push_back({&piece, {2.5f, 2.3f}, {-3.0f + 2.0f * (k % 4), 3.0f - 2.2f * (k / 4)}});
  const PlayArea area = BoardArea();
  const engine::Rect picture{-4.3f, -2.8f, 8.6f, 7.2f};
  const ScatterResult dealt = Scatter(scatter, picture, area, 7, 101);
  ASSERT_TRUE(dealt.ok()) << dealt.error;
  std::vector<BoardPiece> board;
  for (std::size_t k = 0; k < scatter.size(); ++k) {
    board.push_back({"Piece_" + std::to_string(k + 1), &piece, scatter[k].solved, dealt.poses[k]});
    EXPECT_LE(std::abs(dealt.poses[k].tilt), MostTilt(12));
  }
  EXPECT_EQ(BoardFault(board), "");
  const ScatterResult again = Scatter(scatter, picture, area, 7, 101);
  for (std::size_t k = 0; k < scatter.size(); ++k) {
    EXPECT_EQ(again.poses[k].position, dealt.poses[k].position);
    EXPECT_EQ(again.poses[k].tilt, dealt.poses[k].tilt);
  }
  // More paper than the play area holds cannot be dealt, and says so.
  const Image big = Blob(900, 900);
  std::vector<ScatterPiece> crowd(2, {&big, {9, 9}, {0, 0}});
  const ScatterResult refused = Scatter(crowd, picture, area, 7, 101, 2);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("none more than 10% hidden"), std::string::npos) << refused.error;
}

TEST(TornScatter, TheTiltGrowsWithThePieces) {
  EXPECT_FLOAT_EQ(MostTilt(4), 10);
  EXPECT_LT(MostTilt(8), MostTilt(12));
  EXPECT_FLOAT_EQ(MostTilt(16), kMostTilt);
}

}  // namespace
}  // namespace toolstest
