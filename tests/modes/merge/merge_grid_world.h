/*
 * Sets up a merge grid and its linked templates without starting them: the constructor runs no
 * frame, so a test or derived fixture can still change fields before it calls engine.Frame(). Key
 * presses go through the input service that the fixture installs in its engine.
 */
#pragma once

#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

// A 3 x 2 grid with a three-class chain A -> B -> C of tokens without units and a new-unit card;
// no level manager, so nothing refills the grid behind the test's back.
class MergeGridWorld : public ::testing::Test {
 protected:
  MergeGridWorld() {
    cell.AddComponent<PlaceSlot>();
    // Built from the end of the chain backwards, because each token needs the address of the one
    // it merges into; C gets null and so has no successor.
    c = &Token("C", nullptr);
    b = &Token("B", c);
    a = &Token("A", b);
    engine::SceneObject& gridObject = world.CreateObject("Grid");
    grid = &gridObject.AddComponent<PlaceGrid>();
    grid->GridSize = {3, 2};
    grid->CellSize = {2, 1.5f};
    grid->SlotPrefab.Reset(cell.GetComponent<PlaceSlot>());
    grid->PickablePrefabs.emplace_back(a);
    grid->StartMergesPerRound = 3;
    grid->AddMergesPerWave = 2;
    grid->MaxMergesPerRound = 6;
    engine::SceneObject& card = world.CreateObject("Card");
    canvas = &card.AddComponent<UI_NewUnitCanvas>();
    canvas->newUnitSpawnPoint.Reset(&world.CreateObject("Spawn", &card.GetTransform()).GetTransform());
    card.SetActive(false);
    grid->unitCanvas.Reset(canvas);
  }

  Pickable& Token(const std::string& cls, Pickable* into) {
    engine::SceneObject& t = world.CreateTemplate(cls);
    auto& p = t.AddComponent<Pickable>();
    p.PickableClass = cls;
    p.MergesIntoPrefab.Reset(into);
    return p;
  }
  Pickable* At(int column, int row) const { return grid->Slot(column, row)->MyPickable.Get(); }
  // Down and up go in separate frames, so one press advances the engine by two frames and leaves
  // the key released.
  void Press(engine::Key key) {
    input.Push(engine::InputEvent::KeyDown(key));
    engine.Frame();
    input.Push(engine::InputEvent::KeyUp(key));
    engine.Frame();
  }

  // Members initialise in this order, before the constructor body runs: world and input need
  // engine, and cell needs world.
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::InputService& input = engine::InstallInput(engine);
  engine::SceneObject& cell = world.CreateTemplate("Cell");
  Pickable* a = nullptr;
  Pickable* b = nullptr;
  Pickable* c = nullptr;
  PlaceGrid* grid = nullptr;
  UI_NewUnitCanvas* canvas = nullptr;
};

}  // namespace game::testing
