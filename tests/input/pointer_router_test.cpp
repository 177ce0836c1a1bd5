// Pointer routing: what a press hits, where its drag and release go, UI over world, and
// the UI drag with its threshold.

#include "engine/input/pointer_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/draw_order.h"
#include "engine/input/input.h"
#include "engine/input/ui_raycaster.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/canvas_group.h"

namespace inputtest {
namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;
using Lines = std::vector<std::string>;

class PointerLog : public engine::Component {
 public:
  Lines* log = nullptr;
  std::vector<PointerEventData> events;  // of the UI drag calls
  void OnPointerDown() override { Note("down"); }
  void OnPointerDrag() override { Note("drag"); }
  void OnPointerUp() override { Note("up"); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", &e); }
  void OnDrag(const PointerEventData& e) override { Note("move", &e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", &e); }

 private:
  void Note(const char* what, const PointerEventData* e = nullptr) {
    if (log) log->push_back(gameObject().name() + " " + what);
    if (e) events.push_back(*e);
  }
};

// Stands in for a UI image: what the UI raycaster reports.
class FakeGraphic : public engine::Component {};

class PointerFixture : public ::testing::Test {
 protected:
  PointerFixture() {
    auto& cam = world.CreateObject("Camera");
    cam.SetLocalPosition({0, 0, -10});
    camera = cam.AddComponent<engine::Camera>();
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  engine::Camera* camera = nullptr;
  Lines log;

  Vec2 Screen(Vec2 worldPoint) const { return camera->WorldToScreenPoint({worldPoint, 0}).xy(); }

  GameObject& Piece(const std::string& name, Vec2 at, Vec2 size = {1, 1},
                    GameObject* parent = nullptr) {
    auto& o = world.CreateObject(name, parent);
    o.SetLocalPosition({at, 0});
    o.AddComponent<engine::BoxCollider2D>()->size = size;
    o.AddComponent<PointerLog>()->log = &log;
    return o;
  }

  // One frame with the pointer at a world point; returns what was logged.
  Lines Frame(Vec2 worldPoint, bool held) { return FrameAtScreen(Screen(worldPoint), held); }
  Lines FrameAtScreen(Vec2 screen, bool held) {
    log.clear();
    engine::Input::Feed(screen, held);
    rt.Tick();
    return log;
  }
};

// Stands in for a renderer: its sorting order is reported through the draw-order lookup.
class FakeSprite : public engine::Component {
 public:
  int sortingOrder = 0;
};

TEST_F(PointerFixture, APressGoesToTheTopmostColliderOnly) {
  auto& under = Piece("Under", {0, 0});
  Piece("Over", {0.3f, 0});  // later in scene order: drawn on top
  EXPECT_EQ(Frame({0.15f, 0}, true), Lines{"Over down"});
  EXPECT_EQ(Frame({0.15f, 0}, false), Lines{"Over up"});
  EXPECT_EQ(Frame({-0.4f, 0}, true), Lines{"Under down"});
  Frame({-0.4f, 0}, false);

  // A higher sorting order beats scene order.
  auto previous =
      engine::SetDrawOrderLookup([](const GameObject& o) -> std::optional<engine::DrawOrder> {
        if (auto* s = o.GetComponent<FakeSprite>())
          return engine::DrawOrder{s->sortingOrder, o.position().z};
        return std::nullopt;
      });
  under.AddComponent<FakeSprite>()->sortingOrder = 4;
  EXPECT_EQ(Frame({0.15f, 0}, true), Lines{"Under down"});
  engine::SetDrawOrderLookup(std::move(previous));
}

TEST_F(PointerFixture, DragAndReleaseStayWithThePressWhereverThePointerGoes) {
  Piece("A", {0, 0});
  Piece("B", {2, 0});
  struct Step {
    Vec2 at;
    bool held;
    Lines expected;
  };
  const std::vector<Step> steps{
      {{0, 0}, true, {"A down"}}, {{1, 0}, true, {"A drag"}},
      {{2, 0}, true, {"A drag"}},  // over B now
      {{2, 0}, true, {"A drag"}},  // every held frame, moving or not
      {{2, 0}, false, {"A up"}},   // released over B
      {{2, 0}, true, {"B down"}}, {{2, 0}, false, {"B up"}},
      {{5, 0}, true, {}},  // a press on nothing
      {{0, 0}, true, {}},  // ... holds the pointer while it crosses A
      {{0, 0}, false, {}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(Frame(steps[i].at, steps[i].held), steps[i].expected) << "step " << i;
}

TEST_F(PointerFixture, OnePressAtATimeEvenWithinOneFrame) {
  Piece("A", {0, 0});
  Piece("B", {2, 0});
  log.clear();
  engine::Input::Feed(Screen({0, 0}), true);  // a tap inside one frame
  engine::Input::Feed(Screen({0, 0}), false);
  rt.Tick();
  EXPECT_EQ(log, (Lines{"A down", "A up"}));

  EXPECT_EQ(Frame({0, 0}, true), Lines{"A down"});
  log.clear();
  engine::Input::Feed(Screen({0, 0}), false);  // released and pressed again on B
  engine::Input::Feed(Screen({2, 0}), true);
  rt.Tick();
  EXPECT_EQ(log, (Lines{"A up", "B down"}));
  EXPECT_EQ(Frame({0, 0}, true), Lines{"B drag"});
  EXPECT_EQ(rt.system<engine::PointerRouter>()->pressedObject(), world.FindByPath("Untitled/B"));
}

TEST_F(PointerFixture, SwitchedOffOrDestroyedReceiversHearNothing) {
  auto& a = Piece("A", {0, 0});
  Piece("B", {0, 0});  // on top of A
  world.FindByPath("Untitled/B")->GetComponent<engine::Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Frame({0, 0}, true), Lines{"A down"}) << "a disabled collider lets the press through";
  a.GetComponent<PointerLog>()->SetEnabled(false);
  EXPECT_EQ(Frame({0, 0}, true), Lines{});
  a.GetComponent<PointerLog>()->SetEnabled(true);
  world.Destroy(a);
  EXPECT_EQ(Frame({0, 0}, true), Lines{"A drag"}) << "destroyed at the end of this frame";
  EXPECT_EQ(Frame({0, 0}, true), Lines{});
  EXPECT_EQ(Frame({0, 0}, false), Lines{});
}

class UiPointer : public PointerFixture {
 protected:
  void SetUp() override {
    // Canvas > Button > Label: the label is the graphic hit; the button handles it, and
    // the canvas, which handles pointer events too, hears nothing of a press on it.
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<PointerLog>()->log = &log;
    button = &world.CreateObject("Button", &canvas);
    button->AddComponent<PointerLog>()->log = &log;
    label = &world.CreateObject("Label", button);
    label->SetLocalPosition({0, 0, 2});
    auto* graphic = label->AddComponent<FakeGraphic>();
    engine::Ref<FakeGraphic> hit(graphic);
    const engine::Rect area{0, 0, 300, 300};  // screen pixels
    previous_ = engine::UiRaycaster::Set([hit, area](Vec2 screen) -> engine::Component* {
      return area.Contains(screen) ? hit.get() : nullptr;
    });
  }
  void TearDown() override { engine::UiRaycaster::Set(std::move(previous_)); }

  const std::vector<PointerEventData>& Events() const {
    return button->GetComponent<PointerLog>()->events;
  }

  GameObject* button = nullptr;
  GameObject* label = nullptr;

 private:
  engine::UiRaycaster::Function previous_;
};

TEST_F(UiPointer, UiElementsWinOverTheWorldBeneathThem) {
  Vec2 inside{100, 100};
  Piece("World", camera->ScreenToWorldPoint({inside, 0}).xy(), {50, 50});
  EXPECT_EQ(FrameAtScreen(inside, true), Lines{"Button down"});
  EXPECT_EQ(FrameAtScreen(inside, false), Lines{"Button up"});
  EXPECT_EQ(FrameAtScreen({600, 600}, true), Lines{"World down"});
  FrameAtScreen({600, 600}, false);
  world.Destroy(*label, true);  // the graphic is gone: presses reach the world again
  EXPECT_EQ(FrameAtScreen(inside, true), Lines{"World down"});
}

TEST_F(UiPointer, ADragBeginsPastTheThresholdAndStaysWithItsPress) {
  const Vec2 press{100, 100};
  struct Step {
    Vec2 at;
    bool held;
    Lines expected;
  };
  const float t = engine::PointerRouter::kDragThreshold;
  const std::vector<Step> steps{
      {press, true, {"Button down"}},
      {press + Vec2{t * 0.5f, 0}, true, {"Button drag"}},  // a shaky tap
      {press + Vec2{t, 0}, true, {"Button drag", "Button begin", "Button move"}},
      {press + Vec2{t, 0}, true, {"Button drag"}},          // held still: no move
      {{900, 1500}, true, {"Button drag", "Button move"}},  // off the UI
      {{900, 1500}, false, {"Button up", "Button end"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(FrameAtScreen(steps[i].at, steps[i].held), steps[i].expected) << "step " << i;

  ASSERT_EQ(Events().size(), 4u);  // begin, move, move, end
  const PointerEventData& begin = Events()[0];
  EXPECT_EQ(begin.position, (press + Vec2{t, 0}));
  EXPECT_EQ(begin.pressPosition, press);
  EXPECT_EQ(begin.delta, (Vec2{t * 0.5f, 0}));
  EXPECT_TRUE(begin.dragging);
  EXPECT_EQ(begin.pointerPressObject.get(), label);
  Vec2 expectedWorld = camera->ScreenToWorldPoint({press + Vec2{t, 0}, 0}).xy();
  EXPECT_EQ(begin.worldPosition, (engine::Vec3{expectedWorld, 2}));
  EXPECT_EQ(Events()[2].delta, (Vec2{900, 1500} - (press + Vec2{t, 0})));
  EXPECT_EQ(Events()[3].position, (Vec2{900, 1500}));
}

// Takes the press and the release only, and hands the rest up.
class PressTaker : public engine::Component {
 public:
  Lines* log = nullptr;
  bool passOn = false;  // hears the press but leaves it to the parent as well
  void OnPointerDown() override {
    log->push_back(gameObject().name() + " takes down");
    if (passOn) Component::OnPointerDown();
  }
  void OnPointerUp() override { log->push_back(gameObject().name() + " takes up"); }
};

TEST_F(UiPointer, EachEventGoesToTheNearestObjectThatHandlesIt) {
  auto* taker = label->AddComponent<PressTaker>();
  taker->log = &log;
  const Vec2 press{100, 100};
  const Vec2 far = press + Vec2{engine::PointerRouter::kDragThreshold, 0};
  EXPECT_EQ(FrameAtScreen(press, true), Lines{"Label takes down"});
  EXPECT_EQ(FrameAtScreen(far, true), (Lines{"Button drag", "Button begin", "Button move"}));
  EXPECT_EQ(FrameAtScreen(far, false), (Lines{"Label takes up", "Button end"}));

  taker->passOn = true;
  EXPECT_EQ(FrameAtScreen(press, true), (Lines{"Label takes down", "Button down"}));
  FrameAtScreen(press, false);

  taker->SetEnabled(false);  // a switched-off handler does not count
  EXPECT_EQ(FrameAtScreen(press, true), Lines{"Button down"});
  EXPECT_EQ(FrameAtScreen(press, false), Lines{"Button up"});
}

struct CancelCase {
  const char* name;
  std::function<void(GameObject& canvas, GameObject& button)> cancel;
  Lines heard;  // in the frame after the cancel
};

void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << c.name;
}

class PressCancel : public UiPointer, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PressCancel, EndsTheDragWhereItWasAndHoldsNothingMore) {
  GameObject& canvas = *button->parent();
  canvas.GetComponent<PointerLog>()->SetEnabled(false);  // only the control is watched
  canvas.AddComponent<engine::CanvasGroup>();
  const Vec2 press{100, 100};
  const Vec2 last{150, 100};
  FrameAtScreen(press, true);
  FrameAtScreen(last, true);  // dragging now
  GetParam().cancel(canvas, *button);
  EXPECT_EQ(FrameAtScreen({200, 100}, true), GetParam().heard);
  if (!GetParam().heard.empty()) {
    const PointerEventData& end = Events().back();
    EXPECT_EQ(end.position, last) << "the end of the drag is where the drag last was";
    EXPECT_EQ(end.delta, (Vec2{0, 0}));
  }
  EXPECT_FALSE(rt.system<engine::PointerRouter>()->pressing());
  EXPECT_EQ(FrameAtScreen({250, 100}, true), Lines{}) << "the held pointer drives nothing";

  // Back as it was: the release of the cancelled press does nothing, a new press works.
  auto* group = canvas.GetComponent<engine::CanvasGroup>();
  group->interactable = group->blocksRaycasts = true;
  button->SetActive(true);
  EXPECT_EQ(FrameAtScreen({250, 100}, false), Lines{});
  EXPECT_EQ(FrameAtScreen(press, true), Lines{"Button down"});
}

INSTANTIATE_TEST_SUITE_P(
    UiPointer, PressCancel,
    ::testing::Values(CancelCase{"GroupNoLongerInteractable",
                                 [](GameObject& c, GameObject&) {
                                   c.GetComponent<engine::CanvasGroup>()->interactable = false;
                                 },
                                 {"Button up", "Button end"}},
                      CancelCase{"GroupLetsTouchesThrough",
                                 [](GameObject& c, GameObject&) {
                                   c.GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
                                 },
                                 {"Button up", "Button end"}},
                      CancelCase{"ObjectDeactivated",
                                 [](GameObject&, GameObject& b) { b.SetActive(false); },
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointer, APressOnAColliderNeverStartsAUiDrag) {
  Piece("World", {0, 0});
  EXPECT_EQ(Frame({0, 0}, true), Lines{"World down"});
  EXPECT_EQ(Frame({1, 1}, true), Lines{"World drag"});
  EXPECT_EQ(Frame({1, 1}, false), Lines{"World up"});
}

}  // namespace
}  // namespace inputtest
