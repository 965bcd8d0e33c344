/*
 * These tests feed animator controller JSON to the asset reader and check what comes out, both for
 * broken input and for the files the game ships. Broken snippets go straight through FromJson, and
 * one broken file goes through an AssetLibrary so that the file name in the fault is covered too.
 * Both paths report through a ReadContext, whose list of faults is what the checks inspect. The
 * last test loads the real controllers and holds them against a table of parameter, state and
 * event names, so a rename in an asset fails here.
 */
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/scene/asset_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace engine {
namespace {

// One row of the fault table; file holds the JSON text itself, not a path.
struct FaultCase {
  const char* file;
  const char* fragment;  // of the single fault expected, path included
};

// Each snippet has one mistake and must give exactly one fault, so a reader that reports a
// follow-on fault for the same mistake fails as well. The returned asset is ignored; only the
// context is looked at.
TEST(AnimatorControllerAsset, BadFilesGetAFaultThatSaysWhatAndWhere) {
  // Fragments are matched literally, number format included. The key case wants "time 2.0" and
  // "length 1.0", while the event case wants "length 1", which would also be found inside "length
  // 1.0". Some fragments leave out the leading path, such as "trigger 't' takes no test", and then
  // only the message is pinned down, not the place.
  const FaultCase cases[] = {
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "a"}], "extra": 1})", "unknown member 'extra'"},
      {R"({"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "a"}]})",
       "parameters[0]: type 'int' is not one of float, bool, trigger"},
      {R"({"parameters": [{"name": "p", "type": "bool"}, {"name": "p", "type": "float"}], "states": [{"name": "a"}]})",
       "parameters[1]: parameter 'p' is listed twice"},
      {R"({"states": [{"name": "a"}, {"name": "a"}]})", "states[1]: state 'a' is listed twice"},
      {R"({"states": [{"name": "a", "length": 1, "events": [{"time": 1.5, "method": "X"}]}]})",
       "states[0].events[0]: time 1.5 is outside the state's length 1"},
      {R"({"states": [{"name": "a", "length": "long"}]})", "states[0].length: expected a number"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
       "transitions[0]: no state is named 'b'"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "q"}]}]})",
       "transitions[0].conditions[0]: no parameter is named 'q'"},
      {R"({"parameters": [{"name": "m", "type": "bool"}], "states": [{"name": "a"}],
          "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "m", "above": 1}]}]})",
       "conditions[0]: bool 'm' needs exactly the test \"is\""},
      {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "a"}],
          "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "t", "is": true}]}]})",
       "trigger 't' takes no test"},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "a"}],
          "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "f", "above": 1, "below": 2}]}]})",
       "float 'f' needs exactly one test"},
      {R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]})",
       "transitions[0]: a transition needs conditions or an exit time"},
      {R"({"states": [{"name": "a"}], "defaultState": "b"})", "defaultState: no state is named 'b'"},
      {R"({"states": [{"name": "a"}, {"name": "any"}]})", "states[1]: 'any' names every state"},
      {R"({"states": [{"name": "a", "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 1}]}]}]})",
       "states[0].tracks[0]: property 'rotation' is not one of"},
      {R"({"states": [{"name": "a", "tracks": [{"property": "active", "keys": []}]}]})",
       "states[0].tracks[0]: a track needs at least one key"},
      {R"({"states": [{"name": "a", "tracks": [{"target": "A//B", "property": "active", "keys": [{"time": 0, "value": true}]}]}]})",
       "states[0].tracks[0]: target 'A//B' is not a path of child names"},
      {R"({"states": [{"name": "a", "length": 1, "tracks": [{"property": "localScale",
           "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [2, 2, 2]}]}]}]})",
       "states[0].tracks[0].keys[1]: time 2.0 is outside the state's length 1.0"},
      {R"({"states": [{"name": "a", "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": 3}]}]}]})",
       "states[0].tracks[0].keys[0].value: expected"},
      {R"({"states": [{"name": "a", "tracks": [{"property": "colorAlpha", "keys": [{"time": 0}]}]}]})",
       "states[0].tracks[0].keys[0]: missing member 'value'"},
      {R"({"states": [{"name": "a", "tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]}]})",
       "states[0].tracks[0].keys[0].value: expected"},
      {R"({"states": [{"name": "a", "tracks": [{"target": "X", "property": "colorAlpha", "keys": [{"time": 0, "value": 1}]},
                                               {"target": "X", "property": "colorAlpha", "keys": [{"time": 0, "value": 0}]}]}]})",
       "states[0].tracks[1]: 'colorAlpha' of target 'X' has two tracks in this state"},
  };
  // The trace prints the JSON of the failing row, as the rows share the same check lines.
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.file);
    // A new context for each row keeps the faults of earlier rows out of the count.
    ReadContext ctx;
    AnimatorControllerAsset::FromJson(Json::parse(c.file), ctx);
    // This has to be an ASSERT because the next line reads element 0. It ends the whole test, so
    // rows after the first one with a wrong count are not tried. The message guards against an
    // empty list itself, since it is also built when there was no fault at all.
    ASSERT_EQ(ctx.Faults().size(), 1u) << (ctx.Faults().empty() ? "" : ctx.Faults()[0]);
    EXPECT_NE(ctx.Faults()[0].find(c.fragment), std::string::npos) << ctx.Faults()[0];
  }
}

// Goes through a real folder because FromJson sees only parsed JSON; the file name can only come
// from the library.
TEST(AnimatorControllerAsset, LibraryNamesTheFileOfABrokenController) {
  const auto dir = std::filesystem::temp_directory_path() / "anim_asset_test";
  // An ofstream creates a file but not its folder, so the controllers folder must exist before the
  // write. The stream there is a temporary that closes at the end of its statement, which puts the
  // text on disk before the library reads it.
  std::filesystem::create_directories(dir / "controllers");
  { std::ofstream(dir / "controllers" / "Broken.json") << R"({"states": [{"name": "a", "speed": -1}]})"; }
  Engine engine;
  AssetLibrary library(dir);
  // This comes before the first Get, which asks for the kind "controller" by name.
  RegisterAnimAssetKinds(library);
  ReadContext ctx;
  // A controller with a fault is not handed out half read: Get gives null and the reason is in the
  // context.
  EXPECT_EQ(library.Get("controller", "Broken", ctx), nullptr);
  ASSERT_EQ(ctx.Faults().size(), 1u);
  EXPECT_NE(ctx.Faults()[0].find("Broken.json"), std::string::npos) << ctx.Faults()[0];
  EXPECT_NE(ctx.Faults()[0].find("speed must not be negative"), std::string::npos) << ctx.Faults()[0];
  std::filesystem::remove_all(dir);
}

// The names game code uses with each shipped controller.
struct Contract {
  // File name without folder or extension; it is compared with the stems of the files in the
  // controllers folder.
  const char* controller;
  // The first four lists are minimums: a controller may have more parameters or states than are
  // named, and an empty list checks nothing. The events list is exact, so an empty one demands
  // that no state fires an event.
  std::vector<const char*> floats, bools, triggers, states, events;
};

// When game code starts to use another name, add it to the row of its controller; when a
// controller is added, give it a row, or the folder check at the end fails.
TEST(AnimatorControllerAsset, ShippedControllersLoadAndCarryTheNamesTheGameUses) {
  const Contract contracts[] = {
      {"CombatUnit", {"rndoffst"}, {"Moving", "win"}, {}, {"idle", "attack", "death", "spin"}, {}},
      {"CombatUnitAttackFX", {"rndoffst"}, {"Moving", "win"}, {}, {"idle", "attack", "death", "spin"},
       {"AttackStart", "AttackEnd"}},
      {"CombatUnitThrower", {"rndoffst"}, {"Moving", "win"}, {}, {"idle", "attack", "death", "spin"}, {"Wanish"}},
      {"Golem", {}, {"Moving"}, {"attack"}, {}, {}},
      {"Worker", {"blend_action", "blend_idle", "blend_walk"}, {"movement"}, {"action", "action_end"}, {},
       {"ChopStrike", "AnimationEvent_StepR", "AnimationEvent_StepL", "OnAnimation_PickUp_Begin", "OnAnimation_PickUp",
        "OnAnimation_PickUp_End", "OnAnimation_PutDown_Begin", "OnAnimation_PutDown", "OnAnimation_PutDown_End"}},
      {"MineWorker", {"blend_action", "blend_idle", "blend_walk"}, {"movement"}, {"action", "action_end"},
       {"idle", "walk", "chop", "mine"},
       {"ChopStrike", "AnimationEvent_StepR", "AnimationEvent_StepL", "OnAnimation_PickUp_Begin", "OnAnimation_PickUp",
        "OnAnimation_PickUp_End", "OnAnimation_PutDown_Begin", "OnAnimation_PutDown", "OnAnimation_PutDown_End"}},
      {"NaturalResource", {}, {}, {"hit_reaction", "resume"}, {}, {}},
      {"MineTree", {}, {}, {"hit_reaction", "resume"}, {"hit_reaction", "resume"}, {}},
      {"MineRock", {}, {}, {"hit_reaction", "resume"}, {"hit_reaction", "resume"}, {}},
      {"Chest", {}, {}, {"open"}, {}, {}},
      {"PopupLabel", {}, {}, {"fly_up"}, {"fly_up"}, {"Off"}},
      {"LevelTimer", {}, {"hide"}, {}, {}, {}},
      {"CameraEffects", {}, {}, {"boss_vingette"}, {}, {}},
      {"GolemTimer", {}, {}, {}, {}, {}},
      {"TriggerZone", {}, {}, {"tick"}, {}, {}},
      {"BuildSite", {}, {}, {"tick"}, {"tick"}, {}},
      {"ZoneWidget", {}, {}, {"final_pulse"}, {}, {}},
      {"InfoPanelMoney", {}, {"pulse"}, {}, {}, {}},
      {"MineButtons", {}, {"show"}, {}, {}, {}},
      {"WalkingMonster", {"Speed"}, {"isAttacking"}, {"Attack", "isDead"}, {}, {}},
  };
  Engine engine;
  // GAME_SOURCE_DIR has to be defined by the build; the test reads the assets in the source tree,
  // not copies of its own.
  AssetLibrary library(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
  RegisterAnimAssetKinds(library);
  // Names of the rows that loaded. Together with the loop over the folder this checks both
  // directions: a row without a file fails at its load, and a file without a row fails at the end.
  std::set<std::string> checked;
  using Type = AnimatorControllerAsset::ParameterType;
  for (const Contract& c : contracts) {
    SCOPED_TRACE(c.controller);
    ReadContext ctx;
    // A dynamic_cast of null gives null, so a failed load and an asset of another type both end at
    // the assertion below.
    auto* asset = dynamic_cast<AnimatorControllerAsset*>(library.Get("controller", c.controller, ctx));
    ASSERT_NE(asset, nullptr) << (ctx.Faults().empty() ? "" : ctx.Faults()[0]);
    checked.insert(c.controller);
    // FindParameter gives a negative index for an unknown name, so the range test must stay in
    // front of the subscript. A name that exists with another type fails too, for example "Moving"
    // stored as a trigger.
    auto expectParameter = [&](const char* name, Type type) {
      const int i = asset->FindParameter(name);
      EXPECT_TRUE(i >= 0 && asset->Parameters()[static_cast<size_t>(i)].type == type) << name;
    };
    for (const char* n : c.floats) expectParameter(n, Type::Float);
    for (const char* n : c.bools) expectParameter(n, Type::Bool);
    for (const char* n : c.triggers) expectParameter(n, Type::Trigger);
    for (const char* n : c.states) EXPECT_GE(asset->FindState(n), 0) << n;
    // The set folds repeats, so a method fired by several states or several times in one state
    // counts once. How often and when an event fires is not checked.
    std::set<std::string> events;
    for (const auto& s : asset->States())
      for (const auto& e : s.events) events.insert(e.method);
    EXPECT_EQ(events, std::set<std::string>(c.events.begin(), c.events.end()));
  }
  // Every shipped controller is covered above.
  for (const auto& entry : std::filesystem::directory_iterator(library.Root() / "controllers"))
    EXPECT_TRUE(checked.count(entry.path().stem().string())) << entry.path();
}

}  // namespace
}  // namespace engine
