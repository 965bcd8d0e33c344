#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "util/single_instance.h"

#include <set>
#include <string>
#include <vector>

namespace game {

class Pickable;
class PlaceSlot;
class UI_NewUnitCanvas;
class Unit;

// The player's merge grid: builds its cells, keeps inserting tokens into the first free one,
// counts the moves of the round and hands the battle its units.
class PlaceGrid final : public engine::Component {
  ENGINE_COMPONENT(PlaceGrid, Component)

 public:
  engine::ivec2 GridSize{0, 0};  // columns, rows
  engine::vec2 CellSize{1, 1};  // x is also the lane width
  engine::Ref<PlaceSlot> SlotPrefab;
  std::vector<engine::Ref<Pickable>> PickablePrefabs;  // index 0 is what BuyFirst buys
  bool AutoFill = false;  // kept for scene wiring
  int MaxMergesPerRound = 0;
  int StartMergesPerRound = 0;
  int MergesLeft = 0;
  int AddMergesPerWave = 0;
  engine::Ref<UI_NewUnitCanvas> unitCanvas;
  bool _hideUnitCanvas = false;
  std::set<std::string> _unitNames;  // classes already announced
  std::vector<engine::Ref<Pickable>> RiggedSpawn;  // scripted first tokens; a none entry ends them
  int _rigId = 0;
  int round = 0;
  engine::CallbackList<PlaceSlot&> OnMerged;  // after each merge, with the cell it happened on

  static PlaceGrid* Instance();

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // [column, row]; none outside the grid or before the first frame.
  PlaceSlot* Slot(int column, int row) const;
  std::vector<Unit*> GetUnits() const;
  void ClearGrid();
  bool HasEmptyCell() const;
  void AddUnit();
  void InsertNewPickableAtFreeSlot(int pickid);
  void BuyFirst();
  void FillGrid();
  void NotifyPickableSpawned(Pickable& newPickable);

 private:
  PlaceSlot* FirstFreeSlot() const;
  void RequireTemplates(const char* what) const;

  std::vector<engine::Ref<PlaceSlot>> Slots;  // column-major: [column * rows + row]
  static SingleInstance<PlaceGrid> _instance;
};

}  // namespace game
