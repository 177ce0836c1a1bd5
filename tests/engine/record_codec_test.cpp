// Records authored inside a component's field: a list of slots, each with a point (an
// object of the same file) and the piece it holds, written as objects and read back, with a
// field left out, a key the record does not know, and a bad value.

#include "engine/scene/record_codec.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace enginetest {
namespace {

// Declared ahead because the two types refer to each other: a Place holds a handle to a
// RecordHolder, and a RecordHolder holds a list of Place.
class RecordHolder;

struct Place {
  // The order of the Add calls is the order of the keys in the saved JSON. The first test compares
  // the whole dumped string, so swapping two calls breaks it.
  static void ReflectRecord(engine::RecordFields<Place>& f) {
    f.Add("point", &Place::point).Add("child", &Place::child).Add("weight", &Place::weight);
  }
  engine::Ref<engine::GameObject> point;
  engine::Ref<RecordHolder> child;
  // Deliberately not zero, so that a record read without a weight (7) can be told from one whose
  // number was merely zeroed.
  int weight = 7;
};

class RecordHolder : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("places", &Self::places);
  }
  std::vector<Place> places;
};

ENGINE_REGISTER_COMPONENT(RecordHolder)

TEST(RecordCodec, ARecordIsWrittenAsAnObjectOfItsFieldsInTheirOrder) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  world.SetActiveScene(world.CreateScene("Zone"));
  engine::GameObject& point = world.CreateObject("Slot_1");
  auto* item = world.CreateObject("Item").AddComponent<RecordHolder>();
  Place place{engine::Ref<engine::GameObject>(&point), engine::Ref<RecordHolder>(item), 3};
  // The context supplies the text that a reference is saved as. Here it is the bare object name,
  // so the point becomes {"ref":"Slot_1"}, and the handle to a component is saved through the name
  // of its object, "Item".
  const engine::SaveContext ctx{[](const engine::GameObject& o) { return o.name(); }};
  // The second record is all defaults. Empty handles come out as null and the weight as 7, so
  // saving a record does not drop fields that still hold their default.
  const engine::Json j = engine::FieldCodec<std::vector<Place>>::Save({place, Place{}}, ctx);
  EXPECT_EQ(j.dump(), R"([{"point":{"ref":"Slot_1"},"child":{"ref":"Item"},"weight":3},)"
                      R"({"point":null,"child":null,"weight":7}])");
}

TEST(RecordCodec, AListOfRecordsIsReadBackWithReferencesAndDefaults) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  world.SetActiveScene(world.CreateScene("Zone"));
  engine::GameObject& point = world.CreateObject("Slot_1");
  auto* item = world.CreateObject("Item").AddComponent<RecordHolder>();
  engine::LoadContext ctx;
  ctx.file = "scenes/Zone.json";
  ctx.pointer = "/places";
  // References in the JSON leave out the scene, while FindByPath expects it first, so "Slot_1" is
  // looked up as "Zone/Slot_1".
  ctx.resolve = [&world](const std::string& path) { return world.FindByPath("Zone/" + path); };
  std::vector<Place> places;
  const auto j = engine::Json::parse(
      R"([{"point": {"ref": "Slot_1"}, "child": {"ref": "Item"}, "weight": 2}, {"point": {"ref": "Slot_1"}}])");
  // The loader appends to ctx.pointer and writes ctx.error itself, which is why the error is
  // streamed as the failure message.
  ASSERT_TRUE(engine::FieldCodec<std::vector<Place>>::Load(j, places, ctx)) << ctx.error;
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].point.get(), &point);
  EXPECT_EQ(places[0].child.get(), item);
  EXPECT_EQ(places[0].weight, 2);
  // Left out: the record's own defaults.
  EXPECT_EQ(places[1].child.get(), nullptr);
  EXPECT_EQ(places[1].weight, 7);
  // A field left out is not worth a warning; only a key the record does not know is, as the next
  // test shows.
  EXPECT_TRUE(ctx.warnings.empty());
}

TEST(RecordCodec, AnUnknownKeyIsAWarningNamingItAndTheRestIsRead) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::LoadContext ctx;
  ctx.file = "scenes/Zone.json";
  ctx.pointer = "/places";
  Place place;
  // The misspelt key stands before the good one, so the load has to go on past it to reach weight
  // 5. No resolver is set because neither key holds a reference.
  ASSERT_TRUE(engine::FieldCodec<Place>::Load(engine::Json::parse(R"({"wieght": 4, "weight": 5})"),
                                              place, ctx));
  EXPECT_EQ(place.weight, 5);
  ASSERT_EQ(ctx.warnings.size(), 1u);
  // The place is the starting pointer plus the key: "/places" and "wieght" give "/places/wieght".
  EXPECT_NE(ctx.warnings[0].find("scenes/Zone.json at /places/wieght"), std::string::npos)
      << ctx.warnings[0];
  EXPECT_NE(ctx.warnings[0].find("no field \"wieght\""), std::string::npos) << ctx.warnings[0];
}

// One refused input. The name becomes the suffix of the test's name; where and what are parts of
// the message, checked separately so that its exact wording around them may change.
struct BadRecord {
  const char* name;
  const char* json;
  const char* where;  // the place the error names
  const char* what;
};

class RecordCodecRefuses : public ::testing::TestWithParam<BadRecord> {};

TEST_P(RecordCodecRefuses, ABadValueRefusesAtItsPlaceAndLeavesTheListAsItWas) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  world.SetActiveScene(world.CreateScene("Zone"));
  // Exists but carries no RecordHolder. That lets one case fail because the object lacks the
  // component, and another, asking for "Slot_9", fail because there is no such object.
  world.CreateObject("Slot_1");
  engine::LoadContext ctx;
  ctx.file = "scenes/Zone.json";
  ctx.pointer = "/places";
  ctx.resolve = [&world](const std::string& path) { return world.FindByPath("Zone/" + path); };
  // The list starts with one record of weight 11, and each bad input also holds one element. The
  // size alone could not show a half-done load, so the weight is checked too: a loader that
  // cleared or filled the list before failing would lose the 11.
  std::vector<Place> places(1);
  places[0].weight = 11;
  EXPECT_FALSE(engine::FieldCodec<std::vector<Place>>::Load(engine::Json::parse(GetParam().json),
                                                            places, ctx));
  EXPECT_NE(ctx.error.find(GetParam().where), std::string::npos) << ctx.error;
  EXPECT_NE(ctx.error.find(GetParam().what), std::string::npos) << ctx.error;
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].weight, 11);
}

// The place grows one step per level: "/places", then the index "/0", then the field "/weight". A
// value that is no object at all fails before any field is reached, so its place stops at the
// index.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordCodecRefuses,
    ::testing::Values(BadRecord{"NotAnObject", R"([3])", "at /places/0", "expected a record"},
                      BadRecord{"WrongType", R"([{"weight": "heavy"}])", "at /places/0/weight",
                                "expected an integer"},
                      BadRecord{"MissingObject", R"([{"point": {"ref": "Slot_9"}}])",
                                "at /places/0/point", "no object \"Slot_9\""},
                      BadRecord{"NotAComponentOfTheType", R"([{"child": {"ref": "Slot_1"}}])",
                                "at /places/0/child", "no component of the field's type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordCodec, AComponentFieldOfRecordsGoesThroughTheFieldRegistry) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  world.SetActiveScene(world.CreateScene("Zone"));
  auto* holder = world.CreateObject("Zone").AddComponent<RecordHolder>();
  std::string error;
  // Goes by the field's name on a live component, so this covers the path from RecordHolder's
  // Reflect through the list to each Place, where the tests above call the codec directly.
  ASSERT_TRUE(engine::WriteField(*holder, "places",
                                 engine::Json::parse(R"([{"weight": 1}, {"weight": 2}])"), &error))
      << error;
  ASSERT_EQ(holder->places.size(), 2u);
  EXPECT_EQ(holder->places[1].weight, 2);
  engine::Json back;
  ASSERT_TRUE(engine::ReadField(*holder, "places", back));
  EXPECT_EQ(back[1]["weight"], 2);
  // The point was never given, so it is still an empty handle and reads back as null rather than
  // being absent.
  EXPECT_TRUE(back[0]["point"].is_null());
}

}  // namespace
}  // namespace enginetest
