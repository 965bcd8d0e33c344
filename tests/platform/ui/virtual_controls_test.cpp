/*
 * Plays touches on an on-screen stick, an attack button and a menu button, and checks what the
 * input service then reports. The fixture lays out the three controls on one canvas; Frame(e)
 * queues one event and runs the frame that handles it. Results are read from the shared
 * InputService as axes and Fire1 states, from the knob's position, and from the menu's click
 * count. A press has to be taken by the control under it, or else count as a plain Fire1 press.
 */
#include "platform/ui/image.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/virtual_button.h"
#include "platform/ui/virtual_stick.h"
#include "tests/platform/ui/ui_test_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A stick at the bottom left (340 pixels wide, so 170 is full input) with a knob, an attack
// button at the bottom right, and a menu button at the top, on the 1080 x 1920 headless screen.
class VirtualControlsTest : public ::testing::Test {
 protected:
  VirtualControlsTest() {
    World& world = engine.GetWorld();
    Canvas& canvas = test::AddCanvas(world, "Canvas");
    RectTransform& pad = test::AddElement(world, canvas.GetTransform(), "Stick", {0, 0}, {0, 0}, {300, 300}, {340, 340});
    pad.Owner().AddComponent<Image>();
    stick = &pad.Owner().AddComponent<VirtualStick>();
    // A child of the pad anchored at its middle, so its anchored position is its offset from the
    // stick's centre and (0, 0) means at rest.
    knob = &test::AddElement(world, pad.GetTransform(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    knob->Owner().AddComponent<Image>();
    stick->knob.Reset(knob);
    RectTransform& fire = test::AddElement(world, canvas.GetTransform(), "Attack", {1, 0}, {1, 0}, {-240, 300}, {260, 260});
    fire.Owner().AddComponent<Image>();
    fire.Owner().AddComponent<VirtualButton>();
    RectTransform& menu = test::AddElement(world, canvas.GetTransform(), "Menu", {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 120});
    menu.Owner().AddComponent<Image>();
    menu.Owner().AddComponent<Button>().onClick.AddListener([this] { ++menuClicks; });
    engine.Frame();
  }
  void Frame(InputEvent e) {
    input.Push(e);
    engine.Frame();
  }
  vec2 Axes() const { return {input.Axis(InputAxis::Horizontal), input.Axis(InputAxis::Vertical)}; }

  Engine engine;
  InputService& input = InstallInput(engine);
  UiPointer& ui = InstallUiPointer(engine);
  VirtualStick* stick = nullptr;
  RectTransform* knob = nullptr;
  int menuClicks = 0;
  // Screen positions worked out from the anchors above: the attack button is 240 in from the right
  // edge, 1080 - 240 = 840, and the menu is 100 below the top, 1920 - 100 = 1820.
  const vec2 stickCentre{300, 300};
  const vec2 attackCentre{840, 300};
  const vec2 menuCentre{540, 1820};
};

TEST_F(VirtualControlsTest, DraggingTheStickDrivesTheAxesWithinItsRimAndReleasingCentresIt) {
  Frame(InputEvent::PointerDown(stickCentre));
  EXPECT_EQ(Axes(), vec2(0, 0));
  struct Case {
    vec2 offset;
    vec2 axes;
  };
  // An offset is divided by the 170 pixel radius: 85 gives 0.5. Beyond the rim the direction is
  // kept and the length is cut to 1, so 600 gives 1 and (300, 300), about 424 long, gives 0.7071
  // on both axes instead of 1 and 1.
  for (const Case& k : {Case{{85, 0}, {0.5f, 0}}, Case{{0, -170}, {0, -1}}, Case{{600, 0}, {1, 0}},
                        Case{{300, 300}, {0.70710678f, 0.70710678f}}}) {
    SCOPED_TRACE(::testing::Message() << k.offset.x << ", " << k.offset.y);
    Frame(InputEvent::PointerMove(stickCentre + k.offset));
    EXPECT_NEAR(glm::distance(Axes(), k.axes), 0, 1e-4f);
    // The knob stops at the rim too: for the 600 pixel drag it stands 170 from the centre.
    EXPECT_NEAR(glm::distance(knob->AnchoredPosition(), k.axes * 170.0f), 0, 1e-2f);
    EXPECT_FALSE(input.ButtonHeld(InputButton::Fire1)) << "the stick's press is not an attack";
  }
  // The release comes well outside the pad, which reaches 170 from its centre, and must still end
  // the drag that began inside it.
  Frame(InputEvent::PointerUp(stickCentre + vec2(300, 300)));
  EXPECT_EQ(Axes(), vec2(0, 0));
  EXPECT_EQ(knob->AnchoredPosition(), vec2(0, 0));
  EXPECT_FALSE(input.ButtonWentUp(InputButton::Fire1));
}

TEST_F(VirtualControlsTest, TheStickGivesWayToAKeyPushedFurtherAndStopsWhenItsObjectGoes) {
  input.Push(InputEvent::KeyDown(Key::LeftArrow));
  for (int i = 0; i < 30; ++i) engine.Frame();  // the key's axis reaches -1
  // The stick alone would give (0.5, 0.5). Horizontally the key's -1 is the larger push and wins;
  // vertically no key is held, so the stick's 0.5 stands.
  Frame(InputEvent::PointerDown(stickCentre + vec2(85, 85)));
  EXPECT_FLOAT_EQ(input.Axis(InputAxis::Horizontal), -1);
  EXPECT_FLOAT_EQ(input.Axis(InputAxis::Vertical), 0.5f);
  // No PointerUp is sent: the stick goes away in mid-drag and must not leave its last value on the
  // axis.
  stick->Owner().SetActive(false);
  engine.Frame();
  EXPECT_FLOAT_EQ(input.Axis(InputAxis::Vertical), 0);
}

TEST_F(VirtualControlsTest, TheAttackButtonHoldsFire1FromTheTouchToTheRelease) {
  Frame(InputEvent::PointerDown(attackCentre));
  EXPECT_TRUE(input.ButtonWentDown(InputButton::Fire1));
  // A frame without events, with the touch still down: the button stays held, but the went-down
  // state lasts for one frame.
  engine.Frame();
  EXPECT_TRUE(input.ButtonHeld(InputButton::Fire1));
  EXPECT_FALSE(input.ButtonWentDown(InputButton::Fire1)) << "one press, not one a frame";
  Frame(InputEvent::PointerUp(attackCentre));
  EXPECT_TRUE(input.ButtonWentUp(InputButton::Fire1));
  EXPECT_FALSE(input.ButtonHeld(InputButton::Fire1));
  // A touch and release within one frame is still a press.
  input.Push(InputEvent::PointerDown(attackCentre));
  Frame(InputEvent::PointerUp(attackCentre));
  EXPECT_TRUE(input.ButtonWentDown(InputButton::Fire1));
}

TEST_F(VirtualControlsTest, OnlyAPressOnNoControlIsAFire1Press) {
  Frame(InputEvent::PointerDown(menuCentre));
  EXPECT_FALSE(input.ButtonWentDown(InputButton::Fire1));
  Frame(InputEvent::PointerUp(menuCentre));
  EXPECT_EQ(menuClicks, 1);
  EXPECT_FALSE(input.ButtonWentUp(InputButton::Fire1));
  // The middle of the screen, clear of the three controls, so this press falls through to Fire1.
  Frame(InputEvent::PointerDown({540, 960}));
  EXPECT_TRUE(input.ButtonWentDown(InputButton::Fire1));
  EXPECT_EQ(Axes(), vec2(0, 0));
}

}  // namespace
}  // namespace engine
