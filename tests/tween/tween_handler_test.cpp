// The tween registry: filing tweens under string and type keys, killing all of a key, and
// forgetting a key.

#include "game/util/tween_handler.h"

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/util/tween_id.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Tween;
using piecewise::TweenHandler;

// Checks the registry that files tweens under a string or a type and then acts on a whole key at
// once. Filing adds a tween to its key's list unless it is there already, killing stops the tweens
// in the list, and deleting drops the list while the tweens run on. The tables are reached through
// static functions, so everything in a run shares them. These two empty structs serve just as type
// keys.
struct Ball {};
struct Joystick {};

class TweenHandlerTest : public TweenRun {
 protected:
  // The tween lasts 60 ticks. It keeps the pointer to the counter, so the counter has to outlive
  // it.
  Tween Slide(float to, int* completions) {
    return Tween::MoveX(piece, to, 1.0f).OnComplete([completions] { ++*completions; });
  }
  static std::size_t Filed(const std::string& key) {
    // Looking the key up with find leaves the table unchanged, whereas indexing would create an
    // empty entry and hide that the key was missing.
    auto it = TweenHandler::StringTable().find(key);
    return it == TweenHandler::StringTable().end() ? 0 : it->second.ListTween.size();
  }
};

TEST_F(TweenHandlerTest, FilingKeepsFirstFiledOrderWithoutDuplicates) {
  int completions = 0;
  auto a = Slide(1, &completions), b = Slide(2, &completions);
  TweenHandler::AddTween(a, "Board");
  TweenHandler::AddTweener("Board", b);  // the same, arguments the other way round
  // Filing both again must neither add entries nor move them, so a stays ahead of b.
  TweenHandler::AddTween(a, "Board");
  TweenHandler::AddTween(b, "Board");
  const auto& list = TweenHandler::StringTable().at("Board").ListTween;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0] == a);
  EXPECT_TRUE(list[1] == b);

  TweenHandler::AddTweener<Ball>(a);
  TweenHandler::AddTweener<Ball>(a);
  EXPECT_EQ(TweenHandler::TypeTable().at(typeid(Ball)).ListTween.size(), 1u);
}

TEST_F(TweenHandlerTest, KillAllTweenKillsEveryTweenOfTheKeyWithoutCompletingAndKeepsTheKey) {
  int completions = 0;
  auto a = Slide(10, &completions), b = Tween::RotateZ(piece, 90, 1.0f);
  // This tween moves the same object but has another key, so its survival shows that killing goes
  // by key and not by target.
  auto spared = Tween::Scale(piece, 2, 1.0f);
  TweenHandler::AddTween(a, piecewise::TweenID::tw_Joystick);
  TweenHandler::AddTween(b, piecewise::TweenID::tw_Joystick);
  TweenHandler::AddTween(spared, "Other");
  Ticks(30);
  const float x = piece.position().x;

  TweenHandler::KillAllTween(piecewise::TweenID::tw_Joystick);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(spared.IsActive());
  // These ticks would carry the slide from half-way to its end and call its completion if it were
  // still alive.
  Ticks(60);
  EXPECT_EQ(piece.position().x, x) << "stopped where it was";
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Filed(piecewise::TweenID::tw_Joystick), 2u) << "killed tweens stay filed";

  // Later tweens under the same key die with the old ones on the next call.
  auto c = Slide(-5, &completions);
  TweenHandler::AddTween(c, piecewise::TweenID::tw_Joystick);
  TweenHandler::KillAllTween(piecewise::TweenID::tw_Joystick);
  EXPECT_FALSE(c.IsActive());
  // The list isn't emptied by a kill, so it grows from 2 to 3, and the next kill passes over the
  // dead tweens without harm.
  EXPECT_EQ(Filed(piecewise::TweenID::tw_Joystick), 3u);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenHandlerTest, StringAndTypeKeysOfTheSameTextAreSeparate) {
  int completions = 0;
  auto byString = Slide(1, &completions), byType = Tween::RotateZ(piece, 90, 1.0f);
  TweenHandler::AddTween(byString, "Ball");
  // Filing by type information and killing through the template argument must reach the same
  // entry, while the string spelled like the type has its own.
  TweenHandler::AddTweener(typeid(Ball), byType);
  TweenHandler::KillAllTween<Ball>();
  EXPECT_TRUE(byString.IsActive());
  EXPECT_FALSE(byType.IsActive());
  TweenHandler::KillAllTween("Ball");
  EXPECT_FALSE(byString.IsActive());
}

TEST_F(TweenHandlerTest, KeysNeverFiledOrDeletedKillNothing) {
  int completions = 0;
  auto a = Slide(1, &completions), b = Tween::RotateZ(piece, 90, 1.0f);
  TweenHandler::AddTween(a, "Panel");
  TweenHandler::AddTweener<Joystick>(b);

  // None of these four keys was ever filed; both killing and deleting must accept that quietly.
  TweenHandler::KillAllTween("Nothing here");
  TweenHandler::KillAllTween<Ball>();
  TweenHandler::DeleteTweener("Nothing here");
  TweenHandler::DeleteTweener<Ball>();

  TweenHandler::DeleteTweener("Panel");
  TweenHandler::DeleteTweener<Joystick>();
  EXPECT_EQ(TweenHandler::StringTable().count("Panel"), 0u);
  EXPECT_EQ(TweenHandler::TypeTable().count(typeid(Joystick)), 0u);
  // Once a key is deleted, its tweens can no longer be reached through it, so these kills find
  // nothing.
  TweenHandler::KillAllTween("Panel");
  TweenHandler::KillAllTween<Joystick>();
  EXPECT_TRUE(a.IsActive()) << "deleting forgets without killing";
  EXPECT_TRUE(b.IsActive());
}

// This test uses no fixture because the runtime must end inside the test: the inner block closes
// it before the tables are looked at again.
TEST(TweenHandlerRunTest, TheSharedKeyIsItsOwnNameAndTheTablesLastForOneRun) {
  EXPECT_STREQ(piecewise::TweenID::tw_Joystick, "tw_Joystick");
  {
    engine::Runtime rt{engine::RuntimeOptions{}};
    auto& o = rt.world().CreateObject("Stick");
    TweenHandler::AddTween(Tween::MoveX(o, 1, 1), piecewise::TweenID::tw_Joystick);
    TweenHandler::AddTweener<Joystick>(Tween::MoveY(o, 1, 1));
    EXPECT_EQ(TweenHandler::StringTable().count(piecewise::TweenID::tw_Joystick), 1u);
  }
  EXPECT_TRUE(TweenHandler::StringTable().empty()) << "a new run starts with empty tables";
  EXPECT_TRUE(TweenHandler::TypeTable().empty());
}

}  // namespace
}  // namespace tweentest
