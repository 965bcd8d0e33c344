/*
 * Loads the game's real assets into an engine, copies unit templates onto a baked ground and
 * checks the health bar each one carries. SetUp has to finish first, since Copy reads the
 * templates from the services it fills. A test then copies a unit, runs a frame so the bar is up
 * to date, and reaches the bar through WidgetOf and its canvas through CanvasOf. The first test
 * checks placement, size and colour for a list of templates; the second follows one bar through
 * damage, movement, death, respawn and destruction.
 */
#include "app/game_setup.h"
#include "platform/anim/animation_system.h"
#include "platform/app/log.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_surface.h"
#include "platform/render/mesh_renderer.h"
#include "platform/nav/navigation_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "tests/platform/nav/nav_test_world.h"
#include "units/character_info_widget.h"
#include "units/unit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::vec3;

// The shipped unit templates with every component type, copied onto a baked ground.
class UnitTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> faults;
    game_ = game_app::SetUpGame(engine_, std::filesystem::path(GAME_SOURCE_DIR) / "assets", faults);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on assets that did
    // not load.
    ASSERT_TRUE(faults.empty()) << faults.front();
    game_app::InstallPhysicsFromProject(engine_);
    engine::NavigationService& nav = engine::InstallNavigation(engine_);
    engine::InstallAnimation(engine_);
    auto& surface = engine_.GetWorld().CreateObject("Navigation").AddComponent<engine::NavSurface>();
    ASSERT_TRUE(nav.BakeScene(engine_.GetWorld().ActiveScene(), surface, std::vector{engine::testing::Ground(40, 40)}, {}));
  }
  // Throws when the template is missing, which gtest reports as a failure with the first fault as
  // its text. The template's root object must itself carry the Unit, because the result is
  // dereferenced.
  Unit& Copy(const std::string& name, vec3 at) {
    engine::ReadContext ctx;
    engine::SceneObject* root = game_.scenes->Templates().Get(name, ctx);
    if (!root) throw std::runtime_error("template " + name + ": " + ctx.Faults().front());
    return *engine::Instantiate(*root, at, engine::Identity()).GetComponent<Unit>();
  }
  // Matches on the unit a widget points at rather than on the hierarchy, so it finds the right bar
  // when several units are in the world.
  static CharacterInfoWidget& WidgetOf(Unit& u) {
    for (CharacterInfoWidget* w : u.Owner().GetWorld().FindObjectsOfType<CharacterInfoWidget>())
      if (w->hc.Get() == &u) return *w;
    throw std::runtime_error("no health bar widget shows " + u.Owner().Name());
  }
  // The world canvas the widget's bar is drawn on.
  static engine::Canvas* CanvasOf(const CharacterInfoWidget& w) {
    return w.hpSliderImage->Owner().GetComponentInParent<engine::Canvas>();
  }

  engine::Engine engine_;
  game_app::GameServices game_;
  engine::LogCapture log_;
};

TEST_F(UnitTemplates, EveryUnitShowsItsHealthOnAWorldCanvasAboveItsHeadInItsTeamsColour) {
  for (const char* name : {"MeleeUnitPlayer", "RangedUnitPlayer", "MeleeUnitEnemy", "RangedUnitEnemy", "MeleeToken4",
                           "RangedToken1", "BombToken", "FlyingEnemy", "BerserkEnemy"}) {
    SCOPED_TRACE(name);
    Unit& u = Copy(name, {0, 0, 0});
    engine_.Frame();
    CharacterInfoWidget& widget = WidgetOf(u);
    engine::Canvas* canvas = CanvasOf(widget);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->InWorld());
    EXPECT_TRUE(canvas->faceCamera);
    EXPECT_TRUE(canvas->GetTransform().IsChildOf(u.GetTransform())) << "it goes where its unit goes";
    // Over the top of everything the unit shows, and about as wide as the unit.
    float top = 0;
    for (const engine::MeshRenderer* r : u.Owner().GetComponentsInChildren<engine::MeshRenderer>()) {
      // Capsule and cylinder meshes are 2 units high at scale 1 and the others are taken as 1
      // high, so half the height is the full or half the scale. A capsule at y = 1 with scale 1
      // tops out at 2, a cube there at 1.5.
      const bool tall = r->mesh == engine::PrimitiveMesh::Capsule || r->mesh == engine::PrimitiveMesh::Cylinder;
      top = std::max(top, r->GetTransform().Position().y + r->GetTransform().LossyScale().y * (tall ? 1.0f : 0.5f));
    }
    EXPECT_GT(top, 0.5f);
    EXPECT_GT(canvas->GetTransform().Position().y, top);
    // The canvas size is in its own units; the lossy scale turns it into world units.
    const float width = canvas->Size().x * canvas->GetTransform().LossyScale().x;
    EXPECT_GT(width, 0.8f);
    EXPECT_LT(width, 2.5f);
    // The drawn colour is the image tint times the sprite tint, so both count. Team 0 must come
    // out clearly green and the rest clearly red.
    const engine::vec4 fill = widget.hpSliderImage->color * widget.hpSliderImage->sprite->color;
    if (u.team == 0) EXPECT_GT(fill.y, 2 * fill.x);
    else EXPECT_GT(fill.x, 2 * fill.y);
    EXPECT_EQ(fill.w, 1);
    engine_.GetWorld().DestroyNow(u.Owner());
  }
}

TEST_F(UnitTemplates, TheBarFollowsHealthGoesWithTheDeadAndComesBackOnRespawn) {
  Unit& u = Copy("MeleeUnitEnemy", {2, 0, 5});
  engine_.Frame();
  CharacterInfoWidget& widget = WidgetOf(u);
  engine::Image& fill = *widget.hpSliderImage;
  engine::SceneObject& bar = CanvasOf(widget)->Owner();
  // The offset is taken before the unit moves, to be compared with the offset after the move.
  const vec3 above = bar.GetTransform().Position() - u.GetTransform().Position();
  u.DealDamage(u.MaxHealth * 0.25f);
  engine_.Frame();
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.75f);
  // A walking unit carries its bar.
  u.GetTransform().SetPosition({-3, 0, 9});
  engine_.Frame();
  EXPECT_LT(glm::distance(bar.GetTransform().Position(), vec3(-3, 0, 9) + above), 1e-4f);
  // Empty at death, and gone with the body.
  u.DealDamage(u.MaxHealth);
  engine_.Frame();
  EXPECT_EQ(fill.FillAmount(), 0);
  // 90 frames are 1.5 s, time enough for the body to be switched off together with the bar.
  engine_.RunFrames(90);
  EXPECT_FALSE(bar.ActiveInHierarchy());
  u.Respawn();
  engine_.Frame();
  EXPECT_TRUE(bar.ActiveInHierarchy());
  EXPECT_EQ(fill.FillAmount(), 1);
  // A unit that goes for good (a merged token) takes its whole bar along.
  engine::Ref<engine::SceneObject> widgetObject(widget.Owner());
  engine::Destroy(u.Owner());
  engine_.RunFrames(2);
  EXPECT_FALSE(widgetObject);
  EXPECT_TRUE(log_.Errors().empty()) << log_.Errors().front();
}

}  // namespace
}  // namespace game
