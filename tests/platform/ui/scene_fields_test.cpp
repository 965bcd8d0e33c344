/*
 * Takes each registered component type through the steps of loading it from a scene file: create
 * it on an inactive object, read JSON into its fields, write them back, then activate it and run a
 * frame. The fixture table supplies the JSON, keyed by type name, and must match the registry
 * entry for entry. SceneReadContext turns the "@" strings in that JSON into assets, objects or
 * components and records a fault for an object or component it can't find. The asset library, the
 * Figure model and the Target object must be in place before the loop, because the fixtures refer
 * to them.
 */
#include "platform/anim/animation_system.h"
#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/render/model.h"
#include "platform/render/render_registration.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registration.h"
#include "tests/support/gltf_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

// Resolves references as scene files write them: "@kind:Name" assets, "@Path" objects and
// "@Path#Type" components.
class SceneReadContext final : public ReadContext {
 public:
  SceneReadContext(AssetLibrary& library, World& world) : library_(library), world_(world) {}

  // Works on the text after the leading character, so "@Target#RectTransform" becomes object path
  // "Target" and type "RectTransform".
  Object* ResolveRef(std::string_view text) override {
    text.remove_prefix(1);
    // The colon is tested first, so any text containing one is taken as an asset: "sprite:BarFill"
    // asks for kind "sprite", name "BarFill". This branch returns the library's answer directly
    // and never reaches the fault below.
    if (const size_t colon = text.find(':'); colon != std::string_view::npos)
      return library_.Get(text.substr(0, colon), text.substr(colon + 1), *this);
    const size_t hash = text.find('#');
    // Without a '#', hash is npos and substr yields the whole text as the path.
    SceneObject* object = world_.Find(text.substr(0, hash));
    if (object && hash != std::string_view::npos) {
      for (const auto& c : object->Components())
        if (c->TypeName() == text.substr(hash + 1)) return c.get();
      // The object exists but has no component of that type; clearing the pointer makes this a
      // fault instead of returning the object in the component's place.
      object = nullptr;
    }
    if (!object) Fault("'" + std::string(text) + "' does not resolve");
    return object;
  }

 private:
  // Both are held by reference, so the library and the world must outlive the context.
  AssetLibrary& library_;
  World& world_;
};

// Every designer field of every component of these folders, as a scene file would set it.
const std::map<std::string, const char*> kSceneComponents = {
    {"AnimationController", R"({"controller": "@controller:CombatUnit"})"},
    {"MeshRenderer", R"({"sharedMaterial": "@material:UnitBody", "castShadows": false, "mesh": "capsule"})"},
    {"ModelRenderer", R"({"sharedMaterial": "@material:UnitBody", "castShadows": false, "model": "@model:Figure"})"},
    {"TrailRenderer", R"({"sharedMaterial": "@material:MissileTrail", "castShadows": false, "time": 0.25,
                          "startWidth": 0.5, "endWidth": 0.125})"},
    {"SpriteRenderer", R"({"sharedMaterial": "@material:Ground", "castShadows": true, "sprite": "@sprite:ZoneBacking",
                           "size": [3, 12.25], "color": [1, 1, 1, 0.5]})"},
    {"SpriteMask", R"({"sprite": "@sprite:White", "alphaCutoff": 0.75})"},
    {"ParticleEffect", R"({"playOnAwake": false, "looping": false, "duration": 2.5, "startLifetime": 0.5,
                           "rateOverTime": 4, "burstCount": 12, "startSpeed": 3, "startSize": 0.75, "endSize": 1.5,
                           "startColor": [1, 1, 0.5, 1], "endColor": [0.5, 0.25, 0, 0]})"},
    {"Camera", R"({"fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 200, "depth": 2, "viewportRect": [0.125, 0.25, 0.5, 0.25],
                   "skyTop": [0.25, 0.5, 1, 1], "skyHorizon": [1, 0.75, 0.5, 1], "skyGround": [0.5, 0.75, 0.25, 1], "fogStart": 12, "fogEnd": 40})"},
    {"Canvas", R"({"renderMode": "world", "faceCamera": true, "sortingOrder": 3, "referenceResolution": [720, 1280],
                   "matchWidthOrHeight": 1})"},
    {"RectTransform", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40],
                          "sizeDelta": [-20, 120]})"},
    {"Image", R"({"color": [1, 0.5, 0, 1], "raycastTarget": false, "sprite": "@sprite:BarFill", "fillAmount": 0.25})"},
    {"Label", R"({"color": [0, 0, 0, 1], "raycastTarget": true, "text": "Moves: <color=#00FFFF>3", "fontSize": 48,
                  "bold": true, "outlineColor": [0, 0, 0.25, 1], "outlineWidth": 2.5, "shadowColor": [0, 0, 0, 0.5],
                  "shadowOffset": [0, -3]})"},
    {"CanvasGroup", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true})"},
    {"Slider", R"({"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4, "interactable": false,
                   "fillRect": "@Target#RectTransform", "onValueChanged": [{"target": "@Target", "method": "SetActive"}]})"},
    {"Button", R"({"onClick": [{"target": "@Target", "method": "SetActive", "arg": false}], "interactable": false,
                  "pressedSprite": "@sprite:ButtonPressed"})"},
    {"VerticalLayoutGroup", R"({"spacing": 0.125, "paddingTop": 0.25})"},
    {"VirtualStick", R"({"knob": "@Target#RectTransform"})"},
    {"VirtualButton", R"({"button": "Jump"})"},
};

TEST(SceneFields, EveryComponentReadsEachOfItsFieldsFromASceneFile) {
  Engine engine;
  InstallAnimation(engine);
  // Fixture assets other than Figure are looked up among the game's own, so renaming one of those,
  // such as "UnitBody", also means editing the table.
  AssetLibrary& library =
      engine.AddService(std::make_unique<AssetLibrary>(std::filesystem::path(GAME_SOURCE_DIR) / "assets"));
  RegisterAnimAssetKinds(library);
  RegisterRenderAssetKinds(library);
  {
    // The test's own model, so that the check does not hang on the models the game ships.
    TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Model::Load opens it.
    std::ofstream(folder.Path() / "Figure.gltf") << testing::Figure().Text();
    ReadContext ctx;
    std::unique_ptr<Model> figure = Model::Load(folder.Path() / "Figure.gltf", folder.Path(), ctx);
    ASSERT_TRUE(figure);
    // Add receives only the kind and the model, so the name that "@model:Figure" looks for has to
    // be set on the model first.
    figure->SetName("Figure");
    library.Add("model", std::move(figure));
  }
  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  World& world = engine.GetWorld();
  // Stands for "@Target" in the fixtures; its RectTransform serves "@Target#RectTransform" in
  // Slider and VirtualStick.
  SceneObject& target = world.CreateObject("Target");
  target.AddComponent<RectTransform>();

  // The lookup in the loop catches a registered type without a fixture; comparing counts also
  // catches a fixture whose type is no longer registered. Being an EXPECT, it lets the loop go on
  // to name the type.
  EXPECT_EQ(registry.Names().size(), kSceneComponents.size());
  for (const std::string& type : registry.Names()) {
    SCOPED_TRACE(type);
    auto entry = kSceneComponents.find(type);
    ASSERT_NE(entry, kSceneComponents.end()) << "no scene fixture for " << type;
    const Json given = Json::parse(entry->second);

    SceneObject& object = world.CreateObject(type);
    object.SetActive(false);  // as the loader does: fields first, then the object comes on
    Component& component = object.AddComponent(registry.Create(type));
    // The entries' value pointers lead into this component, so reading through them sets its
    // fields directly.
    Schema schema = FieldsOf(component);
    SceneReadContext ctx(library, world);
    for (auto it = given.begin(); it != given.end(); ++it) {
      const Schema::FieldEntry* field = schema.FindField(it.key());
      ASSERT_NE(field, nullptr) << it.key();
      // Push and Pop must stay paired around the read, or the key would remain on the context for
      // the following fields.
      ctx.Push(it.key());
      field->type->read(field->value, it.value(), ctx);
      ctx.Pop();
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ctx.Faults().empty()) << ctx.Faults().front();
    // Every field is set by the fixture, and reads back as given.
    EXPECT_EQ(schema.Fields().size(), given.size());
    for (const auto& field : schema.Fields()) {
      SCOPED_TRACE(std::string(field.name));
      // Has to come before the lookups below, which index given by this name and need the key to
      // exist.
      ASSERT_TRUE(given.contains(field.name));
      // Plain values must match exactly, so the fixtures use fractions that a float holds exactly,
      // such as 0.125 or 12.25. A value like 0.1 would come back slightly different and fail.
      const Json written = field.type->write(field.value, WriteContext());
      // References are only checked to be written as strings, and callback lists only by their
      // number of entries; their contents are not compared.
      if (field.type->kind == "reference") EXPECT_TRUE(written.is_string());
      else if (field.type->kind == "callback list") EXPECT_EQ(written.size(), given[std::string(field.name)].size());
      else EXPECT_EQ(written, given[std::string(field.name)]);
    }
    // Capturing starts after the fields are read, so the check covers errors logged during
    // activation and the one frame. Objects from earlier rounds are still active in the same world
    // and run in that frame too.
    LogCapture capture;
    object.SetActive(true);
    engine.Frame();
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  }
}

}  // namespace
}  // namespace engine
