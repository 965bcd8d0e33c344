/*
 * Reads materials from JSON, copies them, and follows who owns a material once a renderer has one.
 * Reading collects faults in a ReadContext instead of stopping, so the tests look at both the
 * material and the fault list. A renderer starts with a material it shares with others and swaps
 * in a private copy when GetMaterial is called. The last test loads the material and sprite files
 * in the game's assets folder.
 */
#include "platform/core/instantiate.h"
#include "platform/loop/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/scene/asset_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Gives back a material even when the text has faults, as the bad-file test reads one afterwards;
// problems are listed in ctx.
std::unique_ptr<Material> Read(const char* text, ReadContext& ctx) { return Material::FromJson(Json::parse(text), ctx); }

TEST(Material, ReadsPropertiesByName) {
  ReadContext ctx;
  auto m = Read(R"({"shader": "Dissolve", "colors": {"_Color": [1, 0.5, 0], "_Tint": [0, 0, 0, 0.5]},
                    "floats": {"_DissolveAmount": 0.25},
                    "textures": {"_MainTex": {"texture": "textures/rock.png", "offset": [0.5, 0], "scale": [2, 2]},
                                 "_Noise": "textures/noise.png"}})", ctx);
  ASSERT_TRUE(ctx.Faults().empty()) << ctx.Faults()[0];
  EXPECT_EQ(m->shader, "Dissolve");
  EXPECT_EQ(m->GetMainColor(), Color(1, 0.5f, 0, 1));  // alpha left out: opaque
  EXPECT_EQ(m->GetColor("_Tint").w, 0.5f);
  EXPECT_EQ(m->GetFloat("_DissolveAmount"), 0.25f);
  EXPECT_EQ(m->MainTexture(), "textures/rock.png");
  EXPECT_EQ(m->MainTextureOffset(), vec2(0.5f, 0));
  EXPECT_EQ(m->MainTextureScale(), vec2(2, 2));
  // A texture written as a plain path, with no offset or scale, gets a scale of 1.
  EXPECT_EQ(m->GetTextureScale("_Noise"), vec2(1, 1));
  for (const char* name : {"_Color", "_DissolveAmount", "_MainTex", "_Noise"}) EXPECT_TRUE(m->HasProperty(name)) << name;
  EXPECT_FALSE(m->HasProperty("_Glossiness"));
  // A missing float reads as 0, so only HasProperty tells it apart from a stored 0.
  EXPECT_EQ(m->GetFloat("_Glossiness"), 0);
}

TEST(Material, BadFilesAreFaultedWhereTheyAreWrong) {
  const struct {
    const char* file;
    const char* fragment;
  } cases[] = {
      {R"({"colors": {"_Color": [1, 0]}})", "colors._Color: expected a list of 4 numbers"},
      {R"({"floats": {"_X": "high"}})", "floats._X: expected a number"},
      {R"({"textures": {"_MainTex": "../../etc/passwd"}})", "_MainTex: texture '../../etc/passwd' must be a path inside"},
      {R"({"textures": {"_MainTex": {"texture": "/abs.png"}}})", "_MainTex.texture: texture '/abs.png' must be"},
      {R"({"shine": 1})", "shine: unknown member"},
  };
  for (const auto& c : cases) {
    ReadContext ctx;
    auto m = Read(c.file, ctx);
    // Each file has one mistake and must give one fault, with no follow-on faults. This stops the
    // test before an empty list is indexed.
    ASSERT_EQ(ctx.Faults().size(), 1u) << c.file;
    EXPECT_NE(ctx.Faults()[0].find(c.fragment), std::string::npos) << ctx.Faults()[0];
    EXPECT_EQ(m->MainTexture(), "");  // an unsafe path is not kept
  }
}

TEST(Material, CopyIsIndependent) {
  ReadContext ctx;
  auto m = Read(R"({"colors": {"_Color": [1, 1, 1, 1]}, "textures": {"_MainTex": "a.png"}})", ctx);
  m->SetName("Body");
  auto copy = m->Copy();
  copy->SetMainColor({0, 0, 0, 1});
  copy->SetMainTextureOffset({3, 0});
  EXPECT_EQ(copy->Name(), "Body (Instance)");
  EXPECT_EQ(copy->MainTexture(), "a.png");
  EXPECT_EQ(m->GetMainColor(), Color(1, 1, 1, 1));
  EXPECT_EQ(m->MainTextureOffset(), vec2(0, 0));
}

TEST(Renderer, MaterialMakesTheRenderersOwnCopyOnceAndFreesItWithTheRenderer) {
  Engine engine;
  Material shared;
  shared.SetName("Team");
  shared.SetMainColor({1, 0, 0, 1});
  SceneObject& a = engine.GetWorld().CreateObject("A");
  SceneObject& b = engine.GetWorld().CreateObject("B");
  auto& ra = a.AddComponent<MeshRenderer>();
  auto& rb = b.AddComponent<MeshRenderer>();
  ra.sharedMaterial.Reset(&shared);
  rb.sharedMaterial.Reset(&shared);

  // The first call copies the shared material and puts the copy in sharedMaterial, so from here on
  // ra no longer points at shared, while rb still does.
  Material& own = ra.GetMaterial();
  EXPECT_EQ(&ra.GetMaterial(), &own);  // made once
  EXPECT_EQ(ra.sharedMaterial.Get(), &own);
  own.SetMainColor({0, 1, 0, 1});
  EXPECT_EQ(shared.GetMainColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(rb.sharedMaterial->GetMainColor(), Color(1, 0, 0, 1));

  // A copy of the object gets a material of its own, not one that dies with the original.
  SceneObject& clone = Instantiate(a);
  auto* rc = clone.GetComponent<MeshRenderer>();
  ASSERT_TRUE(rc->sharedMaterial);
  EXPECT_NE(rc->sharedMaterial.Get(), &own);
  EXPECT_EQ(rc->sharedMaterial->GetMainColor(), Color(0, 1, 0, 1));

  // The Ref can be asked whether the material still exists. The plain reference own dangles once
  // the renderer is gone, so it must not be used after the frame below.
  const Ref<Material> ownRef(&own);
  engine.GetWorld().Destroy(a);
  // A frame runs before the check, so the test does not rely on Destroy acting at once.
  engine.Frame();
  EXPECT_FALSE(ownRef);  // freed with its renderer
  EXPECT_TRUE(rc->sharedMaterial);

  // Replacing the shared material makes the next own copy from the new one.
  rb.GetMaterial();
  Material other;
  other.SetMainColor({0, 0, 1, 1});
  rb.SetMaterial(&other);
  // SetMaterial gives up the copy made above; rb has none again until the next GetMaterial call,
  // which copies other.
  EXPECT_FALSE(rb.HasOwnMaterial());
  EXPECT_EQ(rb.GetMaterial().GetMainColor(), Color(0, 0, 1, 1));
  EXPECT_NE(&rb.GetMaterial(), &other);
}

TEST(RenderAssets, ShippedMaterialsAndSpritesLoad) {
  Engine engine;
  AssetLibrary library(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
  RegisterRenderAssetKinds(library);
  for (const auto& [kind, folder] : {std::pair{"material", "materials"}, std::pair{"sprite", "sprites"}}) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(library.Root() / folder)) {
      ReadContext ctx;
      // An asset's name is its file name without the extension. The iterator does not go into
      // subfolders, so only files directly in the folder are tried.
      EXPECT_NE(library.Get(kind, entry.path().stem().string(), ctx), nullptr) << entry.path();
      EXPECT_TRUE(ctx.Faults().empty()) << (ctx.Faults().empty() ? "" : ctx.Faults()[0]);
      ++count;
    }
    // Without this, an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(count, 0) << folder;
  }
  ReadContext ctx;
  auto* dissolve = dynamic_cast<Material*>(library.Get("material", "Dissolve", ctx));
  ASSERT_NE(dissolve, nullptr);
  for (const char* name : {"_Color", "_MainTex", "_DissolveAmount"}) EXPECT_TRUE(dissolve->HasProperty(name)) << name;
}

}  // namespace
}  // namespace engine
