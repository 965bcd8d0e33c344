/*
 * Deals damage to a unit and checks that its body turns white for a moment and then shows its own
 * material again. The fixture hangs a mesh with the flash component under the victim and runs one
 * frame before a test starts. Materials are compared by address as well as colour, which tells a
 * swapped material from a recoloured one.
 */
#include "units/flash_on_damage.h"

#include "platform/render/mesh_renderer.h"
#include "tests/units/unit_world.h"

namespace game::testing {
namespace {

class HitFlash : public UnitWorld {
 protected:
  HitFlash() {
    own.SetMainColor({0.2f, 0.4f, 1, 1});
    engine::SceneObject& body = world.CreateObject("Body", &unit.GetTransform());
    renderer = &body.AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(&own);
    flash = &body.AddComponent<FlashOnDamage>();
    Frames(1);
  }
  engine::Color Shown() const { return renderer->sharedMaterial->GetMainColor(); }

  engine::Material own;
  Unit& unit = MakeUnit("Victim", 1, {0, 0, 0});
  engine::MeshRenderer* renderer = nullptr;
  FlashOnDamage* flash = nullptr;
};

TEST_F(HitFlash, AHitFlashesTheBodyWhiteForAMomentThenGivesItsOwnMaterialBack) {
  unit.DealDamage(1);
  Frames(1);
  EXPECT_NE(renderer->sharedMaterial.Get(), &own);
  EXPECT_EQ(Shown(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(own.GetMainColor(), engine::Color(0.2f, 0.4f, 1, 1)) << "the shared material is left alone";
  Frames(3);
  unit.DealDamage(1);  // a hit mid-flash makes it last from this hit on
  // Nine frames after the first hit but only five after the second, so a flash timed from the
  // first hit could already be over.
  Frames(5);
  EXPECT_TRUE(flash->Flashing());
  Frames(10);
  EXPECT_EQ(renderer->sharedMaterial.Get(), &own);
}

TEST_F(HitFlash, TheDeathHitHandsBackTheOwnMaterialAtOnceAndDoesNotFlash) {
  unit.DealDamage(1);
  Frames(1);
  ASSERT_TRUE(flash->Flashing());
  unit.DealDamage(unit.MaxHealth);
  // No frame runs between the killing hit and this check, so the material has to be restored
  // inside the DealDamage call.
  EXPECT_EQ(renderer->sharedMaterial.Get(), &own) << "before anything that dissolves the body reads it";
  Frames(2);
  EXPECT_EQ(renderer->sharedMaterial.Get(), &own);
  EXPECT_FALSE(flash->Flashing());
}

}  // namespace
}  // namespace game::testing
