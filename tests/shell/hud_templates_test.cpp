/*
 * Instantiates shipped templates and checks that the copies arrive with working references and the
 * components the HUD relies on.
 */
#include "platform/core/instantiate.h"
#include "platform/ui/image.h"
#include "shell/ui_popup_label.h"
#include "tests/shell/hud_fixture.h"

namespace game {
namespace {

using HudTemplates = testing::HudTest;

TEST_F(HudTemplates, PopupLabelCopiesCarryTheirOwnParts) {
  engine::SceneObject& copy = engine::Instantiate(Template("PopupLabel"));
  auto* popup = copy.GetComponent<UI_PopupLabel>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->animator && popup->label && popup->icon);
  // A reference still pointing into the template would pass the null checks above, so these
  // compare owner and parentage: changing one popup must not touch the template or another copy.
  EXPECT_EQ(&popup->animator->Owner(), &copy);
  EXPECT_TRUE(popup->label->GetTransform().IsChildOf(copy.GetTransform()));
  EXPECT_TRUE(popup->icon->GetTransform().IsChildOf(copy.GetTransform()));
  EXPECT_EQ(popup->animator->controller->Name(), "PopupLabel");
}

TEST_F(HudTemplates, FlyingCoinIsAPicture) {
  engine::SceneObject& copy = engine::Instantiate(Template("FlyingCoin"), &canvas_->GetTransform());
  auto* image = copy.GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->sprite);
  EXPECT_FALSE(image->raycastTarget);
}

}  // namespace
}  // namespace game
