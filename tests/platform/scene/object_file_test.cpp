/*
 * Loads valid scene and template files and checks the objects that come out of them. The tests
 * follow a file from its JSON values through resolved references to the component hooks, and back
 * to JSON for the fields. Several then instantiate a template and compare addresses, because a
 * copy with equal contents can still point into the wrong hierarchy. References to templates and
 * other assets must share one loaded object, even when templates refer to each other in a circle.
 */
#include "platform/core/instantiate.h"
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

using ObjectFileTest = SceneTest;

// Every kind of value is read into its field and written back as the same JSON.
TEST_F(ObjectFileTest, EveryValueKindReadsAndWritesBack) {
  // Serves as both input and expected output, so the values are spelled the way the writer spells
  // them, such as "@Other/Child#Transform" with its component type.
  const Json probe = Json::parse(R"({
    "type": "Probe", "flag": true, "count": -7, "speed": 2.5, "label": "héllo",
    "size": [1.5, 2], "offset": [1, -2, 3.25], "cells": [3, 4], "turn": [0, 90, 0],
    "numbers": [1, 2, 3], "words": ["a", "b"],
    "mission": {"levels": [{"Name": "L1", "LoadSceneName": "Level1"}]},
    "missions": [{"levels": []}, {"levels": [{"Name": "L2", "LoadSceneName": "Level2"}]}],
    "mask": ["Ground", "Units"],
    "target": "@Other", "anchor": "@Other/Child#Transform", "partner": "@Other#Probe",
    "anything": "@Other/Child",
    "onDone": [{"target": "@Other#Probe", "method": "Ping", "arg": null}],
    "onScore": [{"target": "@Other#Probe", "method": "Hit", "arg": 5}]
  })");
  Json scene = Json::parse(R"({"objects": [{"name": "Me", "components": []},
    {"name": "Other", "components": [{"type": "Probe", "label": "other"}], "children": [{"name": "Child"}]}]})");
  scene["objects"][0]["components"].push_back(probe);
  ASSERT_EQ(LoadText(scene.dump()), std::vector<std::string>{});

  Probe& p = Get<Probe>("Me");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -7);
  EXPECT_EQ(p.cells, ivec2(3, 4));
  EXPECT_EQ(p.missions[1].levels[0].LoadSceneName, "Level2");
  // The mask has one bit per layer number: Ground is 2 and Units is 3, which gives 4 | 8 = 12.
  EXPECT_EQ(p.mask.bits, (1u << 2) | (1u << 3));
  EXPECT_EQ(p.target.Get(), world().Find("Other"));
  EXPECT_EQ(p.anchor.Get(), &world().Find("Other/Child")->GetTransform());
  EXPECT_EQ(p.partner.Get(), &Get<Probe>("Other"));
  EXPECT_EQ(p.anything.Get(), world().Find("Other/Child"));

  WriteContext out;
  Schema fields = FieldsOf(p);
  // Walks the fields that Probe declares, not the members of the JSON. A field added to Probe
  // therefore needs a value in the text above, or the lookup below asks a const Json for a key it
  // does not have.
  for (const auto& f : fields.Fields()) {
    Json written = f.type->write(f.value, out);
    if (f.name == "turn") {  // Euler degrees come back through a quaternion
      EXPECT_NEAR(written[1].get<double>(), 90.0, 1e-3);
      continue;
    }
    EXPECT_EQ(written, probe[std::string(f.name)]) << f.name;
  }
  // The argument stored in the file wins over the one passed to Invoke: Hit gets 5, not 0. Ping
  // accounts for the remaining one of the 6 hits.
  p.onScore.Invoke(0);
  p.onDone.Invoke();
  EXPECT_EQ(Get<Probe>("Other").hits, 6);
}

TEST_F(ObjectFileTest, VectorArgumentsOfCallbacksReachTheirOperations) {
  ASSERT_EQ(LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe",
    "onDone": [{"target": "@A#Probe", "method": "Place", "arg": [1, -2, 3.5]}]}]}]})"),
            std::vector<std::string>{});
  Probe& p = Get<Probe>("A");
  p.onDone.Invoke();
  EXPECT_EQ(p.offset, vec3(1, -2, 3.5f));
  // A template copy keeps the constant, and it writes back as the same list.
  SceneObject& copy = Instantiate(p.Owner());
  Probe& q = *copy.GetComponent<Probe>();
  // Stops the test here if the copy lost its entry, since entries[0] below would then read past
  // the end.
  ASSERT_EQ(q.onDone.entries.size(), 1u);
  EXPECT_EQ(FieldCodec<Value>::Write(q.onDone.entries[0].arg, WriteContext{}), Json::parse("[1, -2, 3.5]"));
}

TEST_F(ObjectFileTest, ObjectMembersSetNameTagLayerPoseAndFlags) {
  ASSERT_EQ(LoadText(R"({"objects": [{"name": "A", "tag": "Player", "layer": "Units", "position": [1, 2, 3],
    "rotation": [0, 90, 0], "scale": [2, 2, 2], "components": [{"type": "Probe", "enabled": false}],
    "children": [{"name": "B", "active": false, "position": [0, 0, 1]}]},
    {"name": "Off", "active": false}]})"),
            std::vector<std::string>{});
  SceneObject& a = *world().Find("A");
  EXPECT_EQ(a.Tag(), "Player");
  EXPECT_EQ(a.Layer(), 3);
  EXPECT_FALSE(a.GetComponent<Probe>()->Enabled());
  SceneObject& b = *world().Find("A/B");
  EXPECT_FALSE(b.ActiveSelf());
  // Scaled by 2 and turned a quarter to the right: local +Z lands at world +X.
  const vec3 p = b.GetTransform().Position();
  // B's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by A's position (1,
  // 2, 3), which gives (3, 2, 3). The tolerance covers rounding in the rotation.
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  // Find has to return inactive objects too; both this one and A/B are looked up by path while
  // switched off.
  EXPECT_FALSE(world().Find("Off")->ActiveSelf());
  EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST_F(ObjectFileTest, ReferencesByIdAndToDerivedComponentTypes) {
  // Both roots are called Twin, so a name could not tell them apart and the ids must. A path may
  // go on from an id, as in "@#left/Hand", and anchor receives that object's Transform although
  // the text names no component type. "@#left#Sensor" has to find the Eye through the name of a
  // type it derives from.
  ASSERT_EQ(LoadText(R"({"objects": [
    {"name": "Twin", "id": "left", "components": [{"type": "Eye", "range": 4}], "children": [{"name": "Hand"}]},
    {"name": "Twin", "id": "right"},
    {"name": "User", "components": [{"type": "Probe", "target": "@#right", "anchor": "@#left/Hand",
      "anything": "@#left#Sensor"}]}]})"),
            std::vector<std::string>{});
  Probe& user = Get<Probe>("User");
  const auto roots = world().ActiveScene().Roots();
  EXPECT_EQ(user.target.Get(), &roots[1]->Owner());
  EXPECT_EQ(user.anchor->Owner().Path(), "Twin/Hand");
  // The path "Twin/Hand" would read the same under either twin, so the address settles which one
  // was meant. Roots come in file order, with "left" first.
  EXPECT_EQ(&user.anchor->Owner(), &roots[0]->Child(0).Owner());
  auto* eye = dynamic_cast<Eye*>(user.anything.Get());
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->range, 4);
}

// Every field of every component is set before the first OnCreate, whatever the file order.
TEST_F(ObjectFileTest, AllFieldsAreSetBeforeTheFirstOnCreate) {
  ASSERT_EQ(LoadText(R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "label": "first", "partner": "@Last#Probe", "target": "@Last/Deep"}]},
    {"name": "Last", "components": [{"type": "Probe", "label": "last", "partner": "@First#Probe"}],
     "children": [{"name": "Deep"}]}]})"),
            std::vector<std::string>{});
  // First is created before Last, as the events below show, yet it already sees Last's label and
  // the name of Deep. Setting fields and running hooks object by object would fail here. The "-"
  // stands for a target that was not given.
  EXPECT_EQ(Get<Probe>("First").seenAtCreate, "last,Deep");
  EXPECT_EQ(Get<Probe>("Last").seenAtCreate, "first,-");
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnCreate First first", "OnEnable First first",
                                                 "OnCreate Last last", "OnEnable Last last"}));
}

TEST_F(ObjectFileTest, TemplateReferencesAndTwoIndependentCopies) {
  assets.Template("Pair", R"({"name": "Pair", "components": [{"type": "Probe", "label": "root",
      "target": "@Left", "partner": "@Left#Probe", "anchor": "@.#Transform", "anything": "@template:Pair"}],
    "children": [{"name": "Left", "components": [{"type": "Probe", "label": "left", "partner": "@.#Probe"}]}]})");
  // One template is reached through three fields of different types: target takes its root object,
  // partner the Probe on that root, and anything the object again.
  ASSERT_EQ(LoadText(R"({"objects": [{"name": "Spawner", "components": [
    {"type": "Probe", "target": "@template:Pair", "partner": "@template:Pair", "anything": "@template:Pair"}]}]})"),
            std::vector<std::string>{});
  Probe& spawner = Get<Probe>("Spawner");
  ASSERT_TRUE(spawner.target);
  SceneObject& stored = *spawner.target;
  EXPECT_TRUE(stored.IsTemplate());
  EXPECT_FALSE(stored.ActiveInHierarchy());
  EXPECT_EQ(spawner.partner.Get(), stored.GetComponent<Probe>());
  EXPECT_EQ(world().Templates().Roots().size(), 1u);  // loaded once for three references
  EXPECT_EQ(stored.GetComponent<Probe>()->anything.Get(), &stored);
  for (const std::string& e : Events()) EXPECT_EQ(e.find("Pair"), std::string::npos) << e;  // no hook in the store

  SceneObject& one = Instantiate(stored);
  SceneObject& two = Instantiate(stored);
  Probe& p1 = *one.GetComponent<Probe>();
  Probe& p2 = *two.GetComponent<Probe>();
  EXPECT_EQ(p1.target.Get(), one.GetTransform().Find("Left") ? &one.GetTransform().Find("Left")->Owner() : nullptr);
  EXPECT_EQ(p2.target.Get(), &two.GetTransform().Find("Left")->Owner());
  // Goes from the root's Probe to Left's and back. Both steps must stay within the same copy; a
  // pointer left on the stored template or on the other copy would not return to p1.
  EXPECT_EQ(p1.partner->partner.Get(), &p1);
  EXPECT_EQ(p2.partner->partner.Get(), &p2);
  EXPECT_EQ(p1.anchor.Get(), &one.GetTransform());
  // Its reference to its own template points inside the copied hierarchy, so it lands on the copy.
  EXPECT_EQ(p1.anything.Get(), &one);
  // The spawner lies outside the copied hierarchy, so instantiating must not redirect its
  // reference.
  EXPECT_EQ(spawner.anything.Get(), &stored);
  p1.partner->label = "changed";
  EXPECT_EQ(p2.partner->label, "left");
  EXPECT_EQ(one.Name(), "Pair(Clone)");
}

// A template that names itself, or two that name each other, load once each.
TEST_F(ObjectFileTest, TemplatesThatReferToEachOtherLoadOnce) {
  // Ping leads to Pong, which leads back to Ping, and Ping also names itself. A loader that
  // followed references before it had recorded the template being read would never finish.
  assets.Template("Ping", R"({"name": "Ping", "components": [{"type": "Probe", "target": "@template:Pong", "anything": "@template:Ping"}]})");
  assets.Template("Pong", R"({"name": "Pong", "components": [{"type": "Probe", "target": "@template:Ping"}]})");
  ASSERT_EQ(LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@template:Ping"}]}]})"),
            std::vector<std::string>{});
  SceneObject& ping = *Get<Probe>("A").target;
  SceneObject& pong = *ping.GetComponent<Probe>()->target;
  EXPECT_EQ(pong.GetComponent<Probe>()->target.Get(), &ping);
  EXPECT_EQ(ping.GetComponent<Probe>()->anything.Get(), &ping);
  EXPECT_EQ(world().Templates().Roots().size(), 2u);
}

class Tint final : public Asset {
  ENGINE_OBJECT(Tint, Asset)
};

TEST_F(ObjectFileTest, OtherKindsComeFromTheAssetLibrary) {
  auto& library = *engine.FindService<AssetLibrary>();
  int loads = 0;
  // The loader holds loads by reference, so no material may be loaded once this test body has
  // returned. It ignores the JSON, which is why "{}" is enough for the file below.
  library.AddKind("material", "materials", [&](const Json&, ReadContext&) {
    ++loads;
    return std::make_unique<Tint>();
  });
  assets.Write("materials/Red.json", "{}");
  ASSERT_EQ(LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "anything": "@material:Red"}]},
    {"name": "B", "components": [{"type": "Probe", "anything": "@material:Red"}]}]})"),
            std::vector<std::string>{});
  auto* tint = dynamic_cast<Tint*>(Get<Probe>("A").anything.Get());
  ASSERT_NE(tint, nullptr);
  // The loader above sets no name, so "Red" has to come from the library. The equal pointers and
  // the single load then show that the second reference reused the first result.
  EXPECT_EQ(tint->Name(), "Red");
  EXPECT_EQ(Get<Probe>("B").anything.Get(), tint);
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace engine::testing
