/*
 * Checks that scenes and templates written in JSON load into working gathering components, and
 * that their methods can be called by name. Each test writes a small assets folder, sets the game
 * up on it, checks the first scene's files, sets up headless play with a data folder of its own,
 * and only then loads the scene and plays it. The files must be written before SetUpGame is given
 * the folder. The log capture starts before the load, so errors raised while loading also fail the
 * final check. Both temporary folders are declared ahead of the engine and so outlive it.
 */
#include "modes/gathering/gathering_registration.h"

#include "app/command_line.h"
#include "app/game_setup.h"
#include "modes/gathering/mine_buttons_anim_controller.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/product_data_extension.h"
#include "modes/gathering/stockpile.h"
#include "modes/gathering/trigger_zone.h"
#include "modes/gathering/ui_info_panel.h"
#include "modes/gathering/ui_trigger_zone_widget.h"
#include "modes/gathering/worker_behaviour.h"
#include "modes/gathering/workers_spawner.h"
#include "modes/gathering/workers_spawner_auto.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_check.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "shell/player_data.h"
#include "tests/support/temp_folder.h"
#include "util/pooling_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// A worker template and a small mine scene written with the designer's field names, read by the
// game's own registry in an assets folder of their own.
constexpr const char* kWorker = R"({"name": "Worker", "components": [
  {"type": "NavAgent", "stoppingDistance": 0.3, "speed": 4},
  {"type": "AnimationController", "controller": "@controller:Worker"},
  {"type": "SphereCollider", "isTrigger": true, "radius": 2},
  {"type": "ToolsController", "default_tool": "@Hands#Transform", "tools": [
    {"product_id": "stone", "tool": "@Pickaxe#Transform", "animation_number": 1, "additional_animation_number": 3}]},
  {"type": "TransformCatalog", "catalog": [{"id": "default", "items": ["@Cap#Transform"]}]},
  {"type": "WorkerBehaviour", "movement_control": "@.#PlayerAssistDummy", "animator": "@.#AnimationController",
   "toolsController": "@.#ToolsController", "physic_collider": "@.#SphereCollider",
   "uniform_controller": "@.#TransformCatalog"},
  {"type": "WorkerTask_Base"},
  {"type": "PlayerAssistDummy", "agent": "@.#NavAgent", "tools_controller": "@.#ToolsController",
   "worker_behaviour": "@.#WorkerBehaviour", "animator": "@.#AnimationController",
   "min_distance_to_obstacle": 1.5, "point_for_products": "@Cap#Transform", "goldBag": "@Bag",
   "isPlayerTeam": false, "ps_left_step": "@Cap#ParticleEffect", "ps_right_step": "@Cap#ParticleEffect",
   "pre_target": "@Hands#Transform"}],
 "children": [{"name": "Hands"}, {"name": "Pickaxe"}, {"name": "Bag", "active": false},
              {"name": "Cap", "components": [{"type": "ParticleEffect"}]}]})";

// The spawner's isPlayerTeam is true where the worker template says false, so the test can tell
// which of the two a new worker takes. The "Ground" layer that the NavSurface walks on must also
// be listed in the project.json written by the test.
constexpr const char* kMine = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavSurface", "walkableLayers": ["Ground"]}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "scale": [30, 1, 30],
   "components": [{"type": "BoxCollider"}]},
  {"name": "TownHall", "position": [5, 0, 0]},
  {"name": "Mine", "position": [-5, 0, 0]},
  {"name": "Buttons", "components": [{"type": "CanvasGroup"},
    {"type": "AnimationController", "controller": "@controller:MineButtons"},
    {"type": "MineButtonsAnimController", "anim": "@Buttons#AnimationController"}]},
  {"name": "Spawner", "position": [5, 0, 2], "components": [
    {"type": "WorkersSpawner", "workerPrefab": "@template:Worker",
     "townHall": "@TownHall#Transform", "goldMineTransforms": ["@Mine#Transform"], "isPlayerTeam": true,
     "animController": "@Buttons#MineButtonsAnimController"},
    {"type": "WorkersSpawnerAuto", "spawner": "@Spawner#WorkersSpawner"}]}]})";

// A building site's widget on a world canvas, with its slots in a column, and the level's info
// panel, written with the designer's field names.
constexpr const char* kProductSlot = R"({"name": "ProductSlot", "components": [
  {"type": "RectTransform", "sizeDelta": [2, 1]},
  {"type": "UI_ProductSlot", "icon": "@Icon#Image", "label_tmp": "@Count#Label"}],
 "children": [
  {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [0.8, 0.8]}, {"type": "Image"}]},
  {"name": "Count", "components": [{"type": "RectTransform", "sizeDelta": [1, 0.8]}, {"type": "Label", "fontSize": 0.5}]}]})";

// The sizes are picked so that results can be worked out by hand. A slot is 1 high and the spacing
// 0.1, which makes the 1.1 given as one_height_rect and base_sprite_height. The mask starts at
// half height, so a change of its scale shows. StartGold is 30, unlike the coins the test puts
// into the player's data.
constexpr const char* kSite = R"({"objects": [
  {"name": "Level", "components": [{"type": "LevelManager"},
    {"type": "RTS_LevelManager", "TimeToAttackPhase": 0, "StartGold": 30}]},
  {"name": "Widget", "position": [0, 3, 0], "components": [
    {"type": "RectTransform", "sizeDelta": [3, 5], "pivot": [0.5, 0]},
    {"type": "Canvas", "renderMode": "world", "faceCamera": true},
    {"type": "AnimationController", "controller": "@controller:ZoneWidget"},
    {"type": "UI_TriggerZone_Widget", "animator": "@Widget#AnimationController",
     "slot_prefab": "@template:ProductSlot", "slots_parent": "@Widget/Slots#Transform",
     "fill_progress": "@Widget/Bar#Image", "one_height_rect": 1.1, "sprite_mask": "@Widget/Mask#SpriteMask",
     "sprite_renderer": "@Widget/Backing#SpriteRenderer", "base_sprite_height": 1.1,
     "base_sprite_height_offset": 0.4}],
   "children": [
    {"name": "Slots", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -1], "anchoredPosition": [0, -0.5]},
      {"type": "VerticalLayoutGroup", "spacing": 0.1}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0.4]},
      {"type": "Image", "sprite": "@sprite:BarFill", "fillAmount": 0}]},
    {"name": "Mask", "scale": [1, 0.5, 1], "components": [{"type": "SpriteMask", "sprite": "@sprite:White"}],
     "children": [{"name": "Fill", "components": [{"type": "SpriteRenderer", "sprite": "@sprite:BarFill"}]}]},
    {"name": "Backing", "components": [{"type": "SpriteRenderer", "sprite": "@sprite:ZoneBacking", "size": [3, 1]}]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "InfoPanel", "components": [{"type": "RectTransform"},
      {"type": "AnimationController", "controller": "@controller:InfoPanelMoney"},
      {"type": "UI_InfoPanel", "energy_tmp": "@HUD/InfoPanel/Coins#Label", "coins_tmp": "@HUD/InfoPanel/Coins#Label",
       "products_container": "@HUD/InfoPanel#Transform", "product_slot_prefab": "@template:ProductSlot",
       "moneyAnim": "@HUD/InfoPanel#AnimationController", "infoPanelAnimator": "@HUD/InfoPanel#AnimationController"}],
     "children": [{"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]}]})";

// Creates the folders on the way to the file and replaces a file already there. Binary mode keeps
// the line ends exactly as given.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Reads a file from the source tree's assets folder byte for byte. A file that cannot be opened
// gives an empty string here, not an error, so a mistyped name only shows in what is later made of
// the copy.
std::string Shipped(const std::string& relative) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "assets" / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Follows a worker from its template through the spawner into the scene: first one spawned by
// name, whose fields and animation events are checked, then two that the automatic spawner adds
// over time.
TEST(GatheringSceneFiles, AWorkerAndItsSpawnerAreReadByTheirFieldNamesAndCalledByName) {
  engine::TempFolder assets, data;
  Write(assets.Path() / "project.json", R"({"layers": ["Default", "Ground"], "tags": ["Untagged", "MainCamera"],
    "physicsStep": 0.02, "gravity": [0, -9.81, 0], "firstScene": "Mine"})");
  // The controllers are copies of the shipped ones, so names such as "show" are tested against the
  // game's own data and not against a stand-alone sample.
  for (const char* controller : {"Worker", "MineButtons"})
    Write(assets.Path() / "controllers" / (std::string(controller) + ".json"),
          Shipped(std::string("controllers/") + controller + ".json"));
  Write(assets.Path() / "templates" / "Worker.json", kWorker);
  Write(assets.Path() / "scenes" / "Mine.json", kMine);

  engine::Engine engine;
  std::vector<std::string> errors;
  const game_app::GameServices game = game_app::SetUpGame(engine, assets.Path(), errors);
  // The streamed errors[0] is only evaluated when the assertion fails, which is when the list has
  // an entry.
  ASSERT_TRUE(errors.empty()) << errors[0];
  // Checking the files before playing them makes a mistake in the JSON show up as a named fault,
  // apart from any trouble during play.
  const engine::AssetCheckResult check = engine::CheckSceneFiles(*game.scenes, "Mine");
  EXPECT_TRUE(check.faults.empty()) << ::testing::PrintToString(check.faults);
  game_app::CommandLine options;
  options.headless = true;
  // Player data goes to a temporary folder, so the test neither reads nor changes saves from
  // elsewhere.
  options.dataDir = data.Path().string();
  // Reading errors[0] on failure relies on SetUpPlay adding an entry whenever it returns false.
  ASSERT_TRUE(game_app::SetUpPlay(engine, options, errors)) << errors[0];
  PlayerData::LoadData(nullptr);
  // Coins are set after LoadData, so that loading cannot replace them. 20 pays for the three
  // workers of this test at 5 each and leaves 5.
  PlayerData::CurrentData().Coins = 20;

  engine::LogCapture log;
  // The scene's objects are looked up right after this call, with no frame in between.
  ASSERT_TRUE(game.scenes->LoadSceneNow("Mine"));
  engine::World& world = engine.GetWorld();
  auto* spawner = world.FindObjectOfType<WorkersSpawner>();
  ASSERT_NE(spawner, nullptr);
  // InvokeMethod's result tells whether the call by name went through, so a method missing from
  // the registry fails here.
  ASSERT_TRUE(engine::InvokeMethod(*spawner, "SpawnNewGoldMineWorker", {}));
  // A worker costs 5, so 20 becomes 15. The scene file sets no price.
  EXPECT_EQ(PlayerData::CurrentData().Coins, 15);
  auto workers = world.FindObjectsOfType<PlayerAssistDummy>();
  ASSERT_EQ(workers.size(), 1u);
  PlayerAssistDummy& w = *workers[0];
  EXPECT_EQ(w.min_distance_to_obstacle, 1.5f);
  EXPECT_TRUE(w.isPlayerTeam);  // the spawner's team, not the template's
  EXPECT_EQ(w.tools_controller->tools.at(0).additional_animation_number, 3);
  // "@.#" in a template has to lead to the copy's own components. If it still led to the
  // template's, this pointer would differ from the spawned worker.
  EXPECT_EQ(w.worker_behaviour->movement_control.Get(), &w);
  EXPECT_EQ(w.goldBag->Name(), "Bag");

  auto* buttons = world.FindObjectOfType<MineButtonsAnimController>();
  ASSERT_NE(buttons, nullptr);
  // Show and Hide are checked through the controller's "show" parameter. No frame runs in between,
  // so the calls must set it directly.
  ASSERT_TRUE(engine::InvokeMethod(*buttons, "Show", {}));
  EXPECT_TRUE(buttons->anim->GetBool("show"));
  ASSERT_TRUE(engine::InvokeMethod(*buttons, "Hide", {}));
  EXPECT_FALSE(buttons->anim->GetBool("show"));
  // Everything the worker's clips call is there by name.
  for (const char* event : {"ChopStrike", "AnimationEvent_StepR", "AnimationEvent_StepL", "ClearTargets"})
    EXPECT_TRUE(engine::InvokeMethod(w, event, {})) << event;
  WorkerBehaviour& behaviour = *w.worker_behaviour;
  // Only the lookup and call by name are tested here; the state these events leave behind is not
  // checked.
  for (const char* event : {"OnAnimation_PickUp_Begin", "OnAnimation_PickUp", "OnAnimation_PickUp_End",
                            "OnAnimation_PutDown_Begin", "OnAnimation_PutDown", "OnAnimation_PutDown_End",
                            "PlayAnimation_PickUp", "PlayAnimation_PutDown"})
    EXPECT_TRUE(engine::InvokeMethod(behaviour, event, {})) << event;
  // Called once more on its own, so that the cargo state is read straight after the event that
  // begins it and not after the later events of the loop.
  ASSERT_TRUE(engine::InvokeMethod(behaviour, "OnAnimation_PutDown_Begin", {}));
  EXPECT_TRUE(behaviour.IsCargoProcess());

  // 302 frames are 5 s and two frames to spare, which lets the second spawn come due.
  engine.RunFrames(5 * 60 + 2);  // the automatic spawns at 2 and 5 s
  // One worker by name and two automatic ones make 3, and the two later ones take the coins from
  // 15 to 5.
  EXPECT_EQ(world.FindObjectsOfType<PlayerAssistDummy>().size(), 3u);
  EXPECT_EQ(PlayerData::CurrentData().Coins, 5);
  EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// Covers two users of the same slot template: the widget, which is given a list of needs and makes
// a slot for each, and the info panel, which takes its number from the level.
TEST(GatheringSceneFiles, TheZoneWidgetAndTheInfoPanelAreReadByTheirFieldNames) {
  engine::TempFolder assets, data;
  Write(assets.Path() / "project.json", R"({"layers": ["Default"], "tags": ["Untagged", "MainCamera"],
    "physicsStep": 0.02, "gravity": [0, -9.81, 0], "firstScene": "Site"})");
  for (const char* controller : {"ZoneWidget", "InfoPanelMoney"})
    Write(assets.Path() / "controllers" / (std::string(controller) + ".json"),
          Shipped(std::string("controllers/") + controller + ".json"));
  // Wood and Stone are needed besides the widget's own sprites, because the product templates
  // written below use them as icons.
  for (const char* sprite : {"BarFill", "White", "ZoneBacking", "Wood", "Stone"})
    Write(assets.Path() / "sprites" / (std::string(sprite) + ".json"), Shipped(std::string("sprites/") + sprite + ".json"));
  Write(assets.Path() / "templates" / "ProductSlot.json", kProductSlot);
  // Joins up one small template per product. For Wood the file is Wood.json, the id "wood" and the
  // icon "@sprite:Wood": the file name is what references use, the id is what tells products
  // apart.
  for (const auto& [name, id] : {std::pair<std::string, std::string>{"Wood", "wood"}, {"Stone", "stone"}})
    Write(assets.Path() / "templates" / (name + ".json"),
          R"({"name": ")" + name + R"(", "components": [{"type": "NaturalProduct_Base", "id": ")" + id +
              R"(", "icon": "@sprite:)" + name + R"("}]})");
  Write(assets.Path() / "scenes" / "Site.json", kSite);

  engine::Engine engine;
  std::vector<std::string> errors;
  const game_app::GameServices game = game_app::SetUpGame(engine, assets.Path(), errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const engine::AssetCheckResult check = engine::CheckSceneFiles(*game.scenes, "Site");
  EXPECT_TRUE(check.faults.empty()) << ::testing::PrintToString(check.faults);
  game_app::CommandLine options;
  options.headless = true;
  options.dataDir = data.Path().string();
  ASSERT_TRUE(game_app::SetUpPlay(engine, options, errors)) << errors[0];
  PlayerData::LoadData(nullptr);
  // Deliberately far from the level's StartGold of 30, so the panel's text shows which of the two
  // it displays.
  PlayerData::CurrentData().Coins = 500;

  engine::LogCapture log;
  ASSERT_TRUE(game.scenes->LoadSceneNow("Site"));
  engine::World& world = engine.GetWorld();
  auto* widget = world.FindObjectOfType<UI_TriggerZone_Widget>();
  ASSERT_NE(widget, nullptr);
  // EXPECT_EQ allows no rounding, so the file's 1.1 must arrive as the same float that the literal
  // 1.1f gives.
  EXPECT_EQ(widget->one_height_rect, 1.1f);
  // The mask's scale is noted during loading. It has to be taken before Init, which changes the
  // mask's real scale.
  EXPECT_EQ(widget->mask_base_scale.y, 0.5f);
  engine::ReadContext ctx;
  // Hands out the component on the template itself, not on a copy. The template must exist, as the
  // result of Get is used at once.
  auto product = [&](const char* name) {
    return game.scenes->Templates().Get(name, ctx)->GetComponent<NaturalProduct_Base>();
  };
  NaturalProduct_Base* wood = product("Wood");
  ASSERT_NE(wood, nullptr);
  // Each entry holds the product, the count so far and the count needed, so {wood, 1, 4} has to
  // read "1/4".
  std::vector<Fill_Product_Data> needs{{wood, 1, 4}, {product("Stone"), 0, 2}};
  widget->Init(needs);
  engine.RunFrames(1);
  auto slots = widget->slots_parent->Owner().GetComponentsInChildren<UI_ProductSlot>();
  // Two needs make two slots, found under slots_parent in the order of the list.
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->label_tmp->text, "1/4");
  // Compares the sprite objects themselves: the slot must show the very sprite that the product's
  // template refers to.
  EXPECT_EQ(slots[0]->icon->sprite.Get(), wood->icon.Get());
  EXPECT_EQ(slots[1]->label_tmp->text, "0/2");
  // A column of slots one height and a spacing apart.
  EXPECT_NEAR(slots[0]->GetTransform().Position().y - slots[1]->GetTransform().Position().y, 1.1f, 1e-4f);
  // Two slots of 1.1 and the offset of 0.4 make 2.6, in place of the height of 1 in the file.
  EXPECT_NEAR(widget->sprite_renderer->size.y, 2.6f, 1e-5f);
  // The mask grows with the slots as well: its starting 0.5 times two slots is 1.
  EXPECT_NEAR(widget->sprite_mask->GetTransform().LocalScale().y, 1, 1e-5f);
  ASSERT_TRUE(engine::InvokeMethod(*widget, "PlayAnimation_Off", {}));
  // Read before another frame runs, while the trigger is still waiting to be used by the
  // controller.
  EXPECT_TRUE(widget->animator->IsTriggerSet("final_pulse"));

  auto* panel = world.FindObjectOfType<UI_InfoPanel>();
  ASSERT_NE(panel, nullptr);
  // The level's gold, not the 500 coins of the player's data.
  EXPECT_EQ(panel->coins_tmp->text, "30");
  EXPECT_EQ(panel->product_slot_prefab->Owner().Name(), "ProductSlot");
  EXPECT_TRUE(engine::InvokeMethod(*panel, "UpdateUI", {}));
  EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// A tree whose extraction fills the stockpile, which sends the wood through the pool to a site
// of two stages, whose built stage adds a stone back: all wired by field and operation names.
constexpr const char* kStockedWood = R"({"name": "Wood", "layer": "product", "components": [
  {"type": "NaturalProduct_Base", "id": "wood", "speed": 4, "jump_force": 12, "rigidbody": "@.#Rigidbody",
   "collider": "@.#SphereCollider", "visualPrefabOnBack": "@Back#Marker"},
  {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true}],
 "children": [{"name": "Back", "components": [{"type": "Marker"}]}]})";
// No stage asks for stone. It is only counted in the stockpile, so it has no body or collider.
constexpr const char* kStockedStone = R"({"name": "Stone", "components": [{"type": "NaturalProduct_Base", "id": "stone"}]})";
// One extraction yields 3 wood, exactly what stage 1 needs. Walls starts inactive and Dust does
// not play on its own, so seeing them active and emitting proves that the stage did it. Ground
// belongs to stage 0, whose DisableOnUpgraded has it hidden once stage 1 is built.
constexpr const char* kStockpileSite = R"({"objects": [
  {"name": "Pooler", "components": [{"type": "Pooler"}]},
  {"name": "Tree", "position": [-3, 0, 0], "components": [
    {"type": "AnimationController", "controller": "@controller:NaturalResource"},
    {"type": "NaturalResource_Base", "animator": "@Tree#AnimationController", "renewable": true,
     "product_prefab": "@template:Wood", "generation_count": 3,
     "destroy_events": [[{"target": "@Stockpile#Stockpile", "method": "AddFromResource", "arg": "@Tree#NaturalResource_Base"}]]}]},
  {"name": "Stockpile", "components": [{"type": "Stockpile", "zones": ["@Site#TriggerZone"],
    "launch_point": "@Stockpile/Chute#Transform", "send_interval": 0.1}],
   "children": [{"name": "Chute", "position": [0, 1, 0]}]},
  {"name": "Site", "position": [4, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "AnimationController", "controller": "@controller:TriggerZone"},
    {"type": "TriggerZone", "point_for_product": "@Site/Point#Transform", "collider": "@Site#BoxCollider",
     "anim": "@Site#AnimationController", "AfterUpgradeCooldown": 1, "stages": [
       {"activate_objects": ["@Site/Ground#Transform"], "DisableOnUpgraded": true},
       {"target_products": [{"product": "@template:Wood", "max_count": 3}],
        "activate_objects": ["@Site/Walls#Transform"], "activate_effect": "@Site/Dust#ParticleEffect",
        "activate_events": [[{"target": "@Stockpile#Stockpile", "method": "Add", "arg": "@template:Stone"}]]}]}],
   "children": [{"name": "Point", "position": [0, 1, 0]}, {"name": "Ground"}, {"name": "Walls", "active": false},
                {"name": "Dust", "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]}]})";

// Follows the whole chain from one call: the tree's destroy event fills the stockpile, the
// stockpile sends the wood off piece by piece, the last piece completes the stage, and the stage's
// event puts a stone into the stockpile.
TEST(GatheringSceneFiles, ATreesWoodFliesFromTheStockpileIntoASiteWiredByName) {
  engine::TempFolder assets, data;
  // Both product layers must be declared, since a jumping piece changes from "product" to
  // "product_floor" and back.
  Write(assets.Path() / "project.json", R"({"layers": ["Default", "product", "product_floor"], "tags": ["Untagged"],
    "physicsStep": 0.02, "gravity": [0, -9.81, 0], "firstScene": "Site"})");
  for (const char* controller : {"NaturalResource", "TriggerZone"})
    Write(assets.Path() / "controllers" / (std::string(controller) + ".json"),
          Shipped(std::string("controllers/") + controller + ".json"));
  Write(assets.Path() / "templates" / "Wood.json", kStockedWood);
  Write(assets.Path() / "templates" / "Stone.json", kStockedStone);
  Write(assets.Path() / "scenes" / "Site.json", kStockpileSite);

  engine::Engine engine;
  std::vector<std::string> errors;
  const game_app::GameServices game = game_app::SetUpGame(engine, assets.Path(), errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const engine::AssetCheckResult check = engine::CheckSceneFiles(*game.scenes, "Site");
  EXPECT_TRUE(check.faults.empty()) << ::testing::PrintToString(check.faults);
  game_app::CommandLine options;
  options.headless = true;
  options.dataDir = data.Path().string();
  ASSERT_TRUE(game_app::SetUpPlay(engine, options, errors)) << errors[0];

  engine::LogCapture log;
  ASSERT_TRUE(game.scenes->LoadSceneNow("Site"));
  engine::World& world = engine.GetWorld();
  auto* tree = world.FindObjectOfType<NaturalResource_Base>();
  auto* pile = world.FindObjectOfType<Stockpile>();
  auto* site = world.FindObjectOfType<TriggerZone>();
  ASSERT_TRUE(tree && pile && site);
  engine.RunFrames(2);
  ASSERT_TRUE(engine::InvokeMethod(*tree, "ForceExtraction", {}));
  // Read without running a frame, so the tree's event must reach the stockpile within the call
  // itself. The 3 is the tree's generation_count.
  EXPECT_EQ(Product_Data_Extension::GetCount(pile->stock, "wood"), 3);
  // A third of a second, with sends 0.1 s apart: long enough for all three pieces to be out, too
  // short for the first to have landed.
  engine.RunFrames(20);
  auto flying = world.FindObjectsOfType<NaturalProduct_Base>();
  ASSERT_EQ(flying.size(), 3u);
  // The template's Marker has no mark of its own, so "wood" must have been filled in from the
  // product's id.
  EXPECT_EQ(flying[0]->visualPrefabOnBack->mark, "wood");
  EXPECT_TRUE(flying[0]->rigidbody->isKinematic);
  // Matches the speed of 4 in the template.
  EXPECT_FLOAT_EQ(flying[0]->start_speed, 4);
  engine.RunFrames(90);
  // Stages count from 0, so 1 is the last of the two: three deliveries have met its max_count of
  // 3.
  EXPECT_EQ(site->IndexStage(), 1);
  // Exactly one stone shows that the stage's event ran once, not once per delivery.
  EXPECT_EQ(Product_Data_Extension::GetCount(pile->stock, "stone"), 1);
  EXPECT_EQ(world.FindObjectsOfType<PoolingObject>().size(), 0u);  // every copy back in its pool
  // Ground is inactive by now, so Find must return inactive objects too.
  EXPECT_FALSE(world.Find("Site/Ground")->ActiveSelf());
  EXPECT_TRUE(world.Find("Site/Walls")->ActiveSelf());
  EXPECT_TRUE(site->stages[1].activate_effect->IsEmitting());
  // With no stage left to build, the zone's trigger is switched off.
  EXPECT_FALSE(site->collider->Enabled());

  // A scene may also take a copy out itself, send it and make it jump.
  NaturalProduct_Base& piece = *flying[0];
  // The piece was put back in its pool when it landed. The pool keeps the object, so the pointer
  // taken during the flight still holds, but the piece has to be switched on by hand.
  piece.Owner().SetActive(true);
  // The argument is wrapped as a reference to the base Object type and passed as a span of one.
  // The span only points at zoneArg, which therefore has to stay alive during the call.
  const engine::Value zoneArg = engine::Ref<engine::Object>(site);
  ASSERT_TRUE(engine::InvokeMethod(piece, "GotoTriggerZone", std::span<const engine::Value>(&zoneArg, 1)));
  EXPECT_TRUE(piece.can_fly);
  ASSERT_TRUE(engine::InvokeMethod(piece, "Jump_Coroutine", {}));
  // The layer changes within the call, before any frame runs.
  EXPECT_EQ(piece.Owner().Layer(), world.Layers().NameToLayer("product_floor"));
  // Slightly more than a second, after which the jump must be over and the piece back on its usual
  // layer.
  engine.RunFrames(65);
  EXPECT_EQ(piece.Owner().Layer(), world.Layers().NameToLayer("product"));
  EXPECT_TRUE(piece.can_fly);
  EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace game
