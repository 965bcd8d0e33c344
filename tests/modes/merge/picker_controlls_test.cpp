#include "modes/merge/mr_drop_highlight.h"
#include "modes/merge/picker_controlls.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "tests/modes/merge/merge_grid_world.h"

namespace game::testing {
namespace {

constexpr int kTokenLayer = 8;
constexpr int kCellLayer = 9;

// The grid world seen from above by the main camera, cells and tokens with colliders on their
// own layers, a ground collider that is not a cell, and the three markers.
class Picker : public MergeGridWorld {
 protected:
  Picker() {
    physics.SetGravity({0, 0, 0});
    auto& cellBox = cell.AddComponent<engine::BoxCollider>();
    cellBox.size = {1.8f, 0.2f, 1.4f};
    cell.SetLayer(kCellLayer);
    for (Pickable* p : {a, b, c}) {
      auto& box = p->Owner().AddComponent<engine::BoxCollider>();
      box.size = {0.8f, 1, 0.8f};
      box.center = {0, 0.5f, 0};
      p->Owner().SetLayer(kTokenLayer);
    }
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({9, -0.2f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {4, 0.2f, 4};
    ground.SetLayer(kCellLayer);
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({2, 30, 0.75f});
    eye.GetTransform().SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
    camera = &eye.AddComponent<engine::Camera>();
    picker = &world.CreateObject("Picker").AddComponent<PickerControlls>();
    picker->UnitsMask = engine::LayerMask{1u << kTokenLayer};
    picker->PlacesMask = engine::LayerMask{1u << kCellLayer};
    for (auto* marker : {&canPlace, &canMerge, &cantPlace}) marker->SetActive(false);
    picker->CanPlace.Reset(&canPlace);
    picker->CanMerge.Reset(&canMerge);
    picker->CantPlace.Reset(&cantPlace);
    engine.Frame();
    for (int n = 0; n < 3; ++n) grid->InsertNewPickableAtFreeSlot(0);
    engine.Frame();
  }

  engine::vec2 Screen(engine::vec3 at) const { return engine::vec2(camera->WorldToScreenPoint(at)); }
  engine::vec2 Over(int column, int row) const { return Screen(grid->Slot(column, row)->GetTransform().Position()); }
  void Down(engine::vec2 at) {
    input.Push(engine::InputEvent::PointerDown(at));
    engine.Frame();
  }
  void MoveTo(engine::vec2 at) {
    input.Push(engine::InputEvent::PointerMove(at));
    engine.Frame();
  }
  void Up(engine::vec2 at) {
    input.Push(engine::InputEvent::PointerUp(at));
    engine.Frame();
  }
  bool Markers(bool place, bool merge, bool cant) const {
    return canPlace.ActiveSelf() == place && canMerge.ActiveSelf() == merge && cantPlace.ActiveSelf() == cant;
  }

  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  engine::Camera* camera = nullptr;
  PickerControlls* picker = nullptr;
  engine::SceneObject& canPlace = world.CreateObject("CanPlace");
  engine::SceneObject& canMerge = world.CreateObject("CanMerge");
  engine::SceneObject& cantPlace = world.CreateObject("CantPlace");
};

TEST_F(Picker, APressThatMissesLeavesItIdle) {
  Down(Screen({9, 0, 0}));
  EXPECT_EQ(picker->CurrentPickable.Get(), nullptr);
  EXPECT_TRUE(Markers(false, false, false));
  EXPECT_EQ(picker->h, 0);
}

TEST_F(Picker, PressAndReleaseInPlaceShowsCanPlaceAndChangesNothing) {
  Pickable* held = At(0, 0);
  Down(Over(0, 0));
  EXPECT_EQ(picker->CurrentPickable.Get(), held);
  EXPECT_TRUE(held->Picked);
  EXPECT_TRUE(Markers(true, false, false));
  EXPECT_EQ(picker->CurrentSlot.Get(), grid->Slot(0, 0));
  Up(Over(0, 0));
  EXPECT_FALSE(held->Picked);
  EXPECT_EQ(At(0, 0), held);
  engine.Frame();
  EXPECT_TRUE(Markers(false, false, false));
}

TEST_F(Picker, TheLiftRisesFifteenPerSecondUpToFive) {
  Down(Over(0, 0));
  EXPECT_NEAR(picker->h, 0.25f, 1e-4);
  for (int f = 0; f < 18; ++f) engine.Frame();
  EXPECT_NEAR(picker->h, 4.75f, 1e-3);
  engine.Frame();
  EXPECT_EQ(picker->h, 5);
}

TEST_F(Picker, DropsMoveToAFreeCellMergeEqualsAndRefuseTheRest) {
  // Onto a free cell.
  Pickable* first = At(0, 0);
  Down(Over(0, 0));
  MoveTo(Over(1, 1));
  EXPECT_TRUE(Markers(true, false, false));
  Up(Over(1, 1));
  EXPECT_EQ(At(1, 1), first);
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(first->MySlot.Get(), grid->Slot(1, 1));
  // Onto an equal token: a merge for one move.
  Down(Over(1, 0));
  MoveTo(Over(2, 0));
  EXPECT_TRUE(Markers(false, true, false));
  Up(Over(2, 0));
  EXPECT_EQ(At(2, 0)->PickableClass, "B");
  EXPECT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(grid->MergesLeft, 2);
  // Onto another class: refused, nothing spent.
  engine.Frame();
  Down(Over(1, 1));
  MoveTo(Over(2, 0));
  EXPECT_TRUE(Markers(false, false, true));
  Up(Over(2, 0));
  EXPECT_EQ(At(1, 1), first);
  EXPECT_EQ(grid->MergesLeft, 2);
  engine.Frame();  // back on its cell, where the next press finds it
  // Onto a collider that is no cell, then over nothing: back to its own cell.
  Down(Over(1, 1));
  MoveTo(Screen({9, 0, 0}));
  EXPECT_TRUE(Markers(false, false, true));
  MoveTo(Screen({-6, 0, 0}));
  EXPECT_EQ(picker->CurrentSlot.Get(), nullptr);
  Up(Screen({-6, 0, 0}));
  engine.Frame();
  EXPECT_EQ(At(1, 1), first);
  EXPECT_NEAR(glm::distance(first->GetTransform().Position(), grid->Slot(1, 1)->GetTransform().Position()), 0, 1e-4);
}

// The lit cell follows the markers: the place light on a free cell, the merge light on an
// equal token's cell, neither over a refused cell or once the token is let go.
TEST_F(Picker, TheCellADropWouldLandInLightsUp) {
  auto& lights = world.CreateObject("DropHighlight").AddComponent<MR_DropHighlight>();
  engine::SceneObject& place = world.CreateObject("PlaceLight");
  engine::SceneObject& merge = world.CreateObject("MergeLight");
  place.SetActive(false);
  merge.SetActive(false);
  lights.picker.Reset(picker);
  lights.placeLight.Reset(&place);
  lights.mergeLight.Reset(&merge);
  auto litOver = [&](const engine::SceneObject& light, int column, int row) {
    const engine::vec3 d = light.GetTransform().Position() - grid->Slot(column, row)->GetTransform().Position();
    return light.ActiveSelf() && glm::length(engine::vec2(d.x, d.z)) < 1e-4f;
  };
  Down(Over(0, 0));
  MoveTo(Over(1, 1));
  EXPECT_TRUE(litOver(place, 1, 1));
  EXPECT_FALSE(merge.ActiveSelf());
  MoveTo(Over(1, 0));  // an equal token
  EXPECT_TRUE(litOver(merge, 1, 0));
  EXPECT_FALSE(place.ActiveSelf());
  Up(Over(1, 0));
  engine.Frame();
  EXPECT_FALSE(place.ActiveSelf());
  EXPECT_FALSE(merge.ActiveSelf());
}

TEST_F(Picker, APressDuringTheAttackIsIgnored) {
  // A manager that never refills: its grid is not the one the tokens stand on.
  auto& manager = world.CreateObject("Manager").AddComponent<MergeRoll_LevelManager>();
  manager.attack = true;
  Down(Over(0, 0));
  EXPECT_EQ(picker->CurrentPickable.Get(), nullptr);
  EXPECT_FALSE(At(0, 0)->Picked);
}

}  // namespace
}  // namespace game::testing
