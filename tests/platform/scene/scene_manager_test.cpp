#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

class SceneManagerTest : public SceneTest {
 protected:
  SceneManagerTest() {
    assets.Scene("A", R"({"objects": [{"name": "Keeper", "components": [{"type": "Probe", "label": "keeper"}]},
      {"name": "Doomed", "components": [{"type": "Probe", "label": "doomed"}],
       "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]}]})");
    assets.Scene("B", R"({"objects": [{"name": "Newcomer", "components": [{"type": "Probe", "label": "new"}]}]})");
    scenes->sceneLoaded.AddListener([](const std::string& name) { Events().push_back("loaded " + name); });
  }
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
  EXPECT_EQ(scenes->ActiveSceneName(), "Untitled");
  scenes->LoadScene("B");  // the last request of a frame wins
  scenes->LoadScene("A");
  EXPECT_TRUE(scenes->LoadPending());
  EXPECT_EQ(world().Find("Keeper"), nullptr);
  engine.Frame();
  EXPECT_FALSE(scenes->LoadPending());
  EXPECT_EQ(scenes->ActiveSceneName(), "A");
  ASSERT_NE(world().Find("Doomed/Kid"), nullptr);
  EXPECT_EQ(scenes->LoadedScenes(), std::vector<std::string>{"A"});
}

// The old scene goes with its hooks (children first), the survivor stays, the new scene is
// created and enabled, and only then does the notification come.
TEST_F(SceneManagerTest, SceneChangeKeepsSurvivorsAndDestroysTheRestWithHooks) {
  ASSERT_TRUE(scenes->LoadSceneNow("A"));
  SceneObject& keeper = *world().Find("Keeper");
  scenes->MarkSurviveLoads(keeper);
  Ref<SceneObject> doomed = world().Find("Doomed");
  Events().clear();

  scenes->LoadScene("B");
  engine.Frame();
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnDisable Doomed/Kid kid", "OnDestroy Doomed/Kid kid",
                                                 "OnDisable Doomed doomed", "OnDestroy Doomed doomed",
                                                 "OnCreate Newcomer new", "OnEnable Newcomer new", "loaded B"}));
  EXPECT_FALSE(doomed);
  EXPECT_EQ(world().Find("Keeper"), &keeper);
  EXPECT_TRUE(keeper.ActiveInHierarchy());
  EXPECT_EQ(scenes->ActiveSceneName(), "B");
  EXPECT_EQ(scenes->LoadedScenes(), (std::vector<std::string>{"A", "B"}));
}

// A load may be asked for again from a hook of the scene being loaded; it waits for the
// next frame.
TEST_F(SceneManagerTest, ReloadingTheSameSceneGivesFreshObjects) {
  ASSERT_TRUE(scenes->LoadSceneNow("A"));
  Ref<SceneObject> first = world().Find("Doomed");
  scenes->LoadScene("A");
  engine.Frame();
  EXPECT_FALSE(first);
  ASSERT_NE(world().Find("Doomed"), nullptr);
  EXPECT_EQ(world().ActiveScene().Roots().size(), 2u);
}

// Roots come on in file order; a root that an earlier root's hook switched off or on before
// its turn keeps that flag, and only roots that end up on see hooks.
TEST_F(SceneManagerTest, AFlagAnEarlierRootsHookSetsOnALaterRootStands) {
  assets.Scene("S", R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "label": "first"},
      {"type": "Switcher", "target": "@Second", "on": false}, {"type": "Switcher", "target": "@Third", "on": true}]},
    {"name": "Second", "components": [{"type": "Probe", "label": "second"}]},
    {"name": "Third", "active": false, "components": [{"type": "Probe", "label": "third"}]},
    {"name": "Fourth", "components": [{"type": "Probe", "label": "fourth"}]}]})");
  ASSERT_TRUE(scenes->LoadSceneNow("S"));
  EXPECT_FALSE(world().Find("Second")->ActiveSelf());
  EXPECT_FALSE(world().Find("Second")->ActiveInHierarchy());
  EXPECT_TRUE(world().Find("Third")->ActiveInHierarchy());
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnCreate First first", "OnEnable First first", "OnCreate Third third",
                                                 "OnEnable Third third", "OnCreate Fourth fourth",
                                                 "OnEnable Fourth fourth", "loaded S"}));
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheCurrentScene) {
  ASSERT_TRUE(scenes->LoadSceneNow("A"));
  assets.Scene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  Events().clear();
  Log::SetEcho(false);
  struct Case {
    std::string name;
    std::string message;
  };
  for (const Case& c : {Case{"Missing", "no scene named 'Missing'"}, Case{"Broken", "unknown component type 'Nope'"},
                        Case{"../A", "leaves the assets folder"}, Case{"/etc/passwd", "leaves the assets folder"}}) {
    LogCapture capture;
    scenes->LoadScene(c.name);
    engine.Frame();
    EXPECT_TRUE(AnyHas(capture.Errors(), {c.message})) << c.name;
    EXPECT_TRUE(AnyHas(capture.Errors(), {"scene '" + c.name + "' was not loaded; 'A' stays"})) << c.name;
    EXPECT_EQ(scenes->ActiveSceneName(), "A");
  }
  Log::SetEcho(true);
  EXPECT_TRUE(Events().empty());  // neither the old scene nor the broken one ran a hook
  ASSERT_NE(world().Find("Doomed/Kid"), nullptr);
  EXPECT_EQ(world().LiveScenes().size(), 2u);  // A and the survivors: the broken one left nothing
}

}  // namespace
}  // namespace engine::testing
