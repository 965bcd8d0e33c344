/*
 * Tests two components that switch a list of objects on or off when they themselves are disabled
 * or enabled. The lists are filled by hand, with empty entries and one destroyed object among
 * them, and the entries after those must still be reached. The last test tears down a whole
 * screen, where the disabling must have no effect on the list.
 */
#include "util/disable_on_enable.h"
#include "util/enable_on_disable.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::SceneObject;

class ActivationListsTest : public ::testing::Test {
 protected:
  SceneObject& Make(const char* name, bool active = true) {
    SceneObject& o = engine.GetWorld().CreateObject(name);
    o.SetActive(active);
    return o;
  }

  engine::Engine engine;
};

TEST_F(ActivationListsTest, EnableOnDisableWakesItsListAndPassesOverEntriesGone) {
  SceneObject& hint = Make("Hint", false);
  SceneObject& gone = Make("Gone", false);
  SceneObject& badge = Make("Badge", false);
  auto& lister = Make("Tutorial").AddComponent<EnableOnDisable>();
  lister.objects = {hint, gone, {}, badge};
  // The frame that follows carries out the destruction, so the list holds a dead entry when the
  // lister is disabled.
  engine.GetWorld().Destroy(gone);
  engine.Frame();
  lister.SetEnabled(false);
  EXPECT_TRUE(hint.ActiveSelf());
  EXPECT_TRUE(badge.ActiveSelf());
}

TEST_F(ActivationListsTest, DisableOnEnableSwitchesItsListOffEveryEnabling) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  // Made inactive so that the list is complete before the first enabling.
  auto& lister = Make("Menu", false).AddComponent<DisableOnEnable>();
  lister.disableOnEnable = {a, {}, b};
  lister.Owner().SetActive(true);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  // Switched back on by hand, so the second enabling has something to switch off.
  a.SetActive(true);
  lister.SetEnabled(false);
  lister.SetEnabled(true);
  EXPECT_FALSE(a.ActiveSelf());
}

TEST_F(ActivationListsTest, AnUnloadWakesNothing) {
  // The listed object is a child of the lister, as in a screen that shows its own hint when it
  // closes: the unload destroys the child first, then disables the lister.
  SceneObject& screen = Make("Screen");
  SceneObject& hint = Make("Hint", false);
  hint.GetTransform().SetParent(&screen.GetTransform(), false);
  // Lies outside the screen's tree and survives the unload, so a wrongful wake would show here.
  SceneObject& other = Make("OtherRoot", false);
  auto& lister = screen.AddComponent<EnableOnDisable>();
  lister.objects = {hint, other};
  engine::LogCapture log;
  engine.GetWorld().Destroy(screen);
  engine.Frame();
  EXPECT_FALSE(other.ActiveSelf());
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
