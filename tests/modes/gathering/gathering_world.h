#pragma once

#include "modes/gathering/natural_resource_base.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/tools_controller.h"
#include "modes/gathering/transform_catalog.h"
#include "modes/gathering/worker_behaviour.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/level_manager.h"
#include "shell/player_data.h"
#include "shell/ui_level_manager.h"
#include "shell/ui_popup_label.h"
#include "tests/units/unit_world.h"
#include "util/pooler.h"

#include <string>
#include <vector>

namespace game::testing {

// The unit battlefield as a gold mine: a save record, a level manager, a town hall at
// (12, 0, 0), and workers and resources built the way the shipped templates are. A worker holds
// an axe for "wood" (animation 0) and a pickaxe for "stone" (1), wears its "default" cap, and
// sees resources through a trigger sphere of radius 4; its agent stops 0.1 short.
class GatheringWorld : public UnitWorld {
 protected:
  GatheringWorld() {
    engine::InstallSettingsStore(engine, engine::SettingsStore::InMemory());
    PlayerData::LoadData(nullptr);
    PlayerData::CurrentData().Coins = 100;
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    hall = &world.CreateObject("TownHall").GetTransform();
    hall->SetPosition({12, 0, 0});
    wood = &Product("wood");
    stone = &Product("stone");
  }

  NaturalProduct_Base& Product(const std::string& id) {
    auto& p = world.CreateTemplate(id).AddComponent<NaturalProduct_Base>();
    p.id = id;
    return p;
  }

  NaturalResource_Base& Resource(const std::string& name, NaturalProduct_Base& product, vec3 at) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    auto& anim = o.AddComponent<engine::AnimationController>();
    anim.controller.Reset(Controller("NaturalResource"));
    auto& r = o.AddComponent<NaturalResource_Base>();
    r.animator.Reset(&anim);
    r.product_prefab.Reset(&product);
    r.isEternal = true;  // stays put however often it is struck
    return r;
  }

  // Builds a worker on `o`, a live object or a template's root.
  PlayerAssistDummy& BuildWorker(engine::SceneObject& o) {
    auto child = [this, &o](const std::string& name) -> engine::Transform& {
      return world.CreateObject(name, &o.GetTransform()).GetTransform();
    };
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.stoppingDistance = 0.1f;
    agent.speed = 4;
    auto& anim = o.AddComponent<engine::AnimationController>();
    anim.controller.Reset(Controller("Worker"));
    auto& hand = o.AddComponent<ToolsController>();
    hand.default_tool.Reset(&child("Hands"));
    for (auto [id, name, number] : {std::tuple{"wood", "Axe", 0}, std::tuple{"stone", "Pickaxe", 1}}) {
      ProductID_Tool& t = hand.tools.emplace_back();
      t.product_id = id;
      t.tool.Reset(&child(name));
      t.animation_number = number;
    }
    auto& uniforms = o.AddComponent<TransformCatalog>();
    uniforms.catalog.push_back({"default", {&child("Cap")}});
    auto& behaviour = o.AddComponent<WorkerBehaviour>();
    behaviour.animator.Reset(&anim);
    behaviour.toolsController.Reset(&hand);
    behaviour.uniform_controller.Reset(&uniforms);
    auto& volume = o.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 4;
    auto& w = o.AddComponent<PlayerAssistDummy>();
    w.agent.Reset(&agent);
    w.tools_controller.Reset(&hand);
    w.worker_behaviour.Reset(&behaviour);
    w.animator.Reset(&anim);
    engine::SceneObject& bag = world.CreateObject("Bag", &o.GetTransform());
    bag.SetActive(false);
    w.goldBag.Reset(&bag);
    w.goldIcon.Reset(&icon);
    behaviour.movement_control.Reset(&w);
    return w;
  }

  // A worker standing at its mine point, paying in at the town hall.
  PlayerAssistDummy& Worker(const std::string& name, vec3 at, bool playerTeam = true) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    PlayerAssistDummy& w = BuildWorker(o);
    w.isPlayerTeam = playerTeam;
    w.townHall.Reset(hall);
    w.minePoint = at;
    w.MoveTo(at, nullptr);
    return w;
  }

  // The level's HUD, with a pool of pop-up labels and a main camera to place them.
  UI_LevelManager& Hud() {
    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    world.CreateObject("Pooler").AddComponent<Pooler>();
    engine::SceneObject& label = world.CreateTemplate("PopupLabel");
    label.AddComponent<engine::RectTransform>();
    auto& popup = label.AddComponent<UI_PopupLabel>();
    auto& anim = label.AddComponent<engine::AnimationController>();
    anim.controller.Reset(Controller("PopupLabel"));
    popup.animator.Reset(&anim);
    popup.label.Reset(&label.AddComponent<engine::Label>());
    popup.icon.Reset(&label.AddComponent<engine::Image>());
    world.CreateObject("Content", &label.GetTransform()).AddComponent<engine::CanvasGroup>();
    engine::SceneObject& o = world.CreateObject("HUD");
    auto& hud = o.AddComponent<UI_LevelManager>();
    hud.poups_container.Reset(&world.CreateObject("Popups", &o.GetTransform()).AddComponent<engine::RectTransform>());
    hud.poup_label_prefab.Reset(&popup);
    return hud;
  }
  static std::vector<UI_PopupLabel*> Popups(UI_LevelManager& hud) {
    return hud.poups_container->Owner().GetComponentsInChildren<UI_PopupLabel>();
  }

  engine::AnimatorControllerAsset* Controller(const std::string& name) {
    engine::ReadContext ctx;
    return static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", name, ctx));
  }
  static int Coins() { return PlayerData::CurrentData().Coins; }
  // Frames until `done` holds, at most `seconds` of game time; whether it came to hold.
  template <class Condition>
  bool RunUntil(Condition done, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }

  engine::Transform* hall = nullptr;
  NaturalProduct_Base* wood = nullptr;
  NaturalProduct_Base* stone = nullptr;
  engine::Sprite icon;
};

}  // namespace game::testing
