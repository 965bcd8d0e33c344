/*
 * Loads glTF models through the asset library and builds part objects from them in a scene. The
 * fixture writes a model into a temporary folder, and the library reads it back by name. Most
 * tests start from the same small Figure, change its JSON where needed, and check either the
 * loaded meshes and nodes or the fault that names what is wrong. The last test hands a loaded
 * model to a ModelRenderer and inspects the object tree it leaves.
 */
#include "platform/render/model.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/scene/asset_library.h"
#include "tests/support/gltf_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using testing::Figure;
using testing::GltfBuilder;

class ModelFiles : public ::testing::Test {
 protected:
  ModelFiles() : library(folder.Path()) { RegisterRenderAssetKinds(library); }
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path p = folder.Path() / relative;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps the bytes as given, which matters when the text is really a buffer;
    // newline translation would change its length.
    std::ofstream(p, std::ios::binary) << text;
  }
  // Null when the load fails or the asset is not a Model; the reason for a failed load is in ctx.
  Model* Get(const std::string& name, ReadContext& ctx) { return dynamic_cast<Model*>(library.Get("model", name, ctx)); }

  // Must stay declared before library: members are built in this order, and the library's
  // constructor argument is this folder's path.
  TempFolder folder;
  AssetLibrary library;
};

TEST_F(ModelFiles, LoadsMeshesColoursAndTheNamedNodeTree) {
  Write("models/Figure.gltf", Figure().Text());
  ReadContext ctx;
  const Model* m = Get("Figure", ctx);
  ASSERT_NE(m, nullptr) << ctx.Faults()[0];
  ASSERT_EQ(m->meshes.size(), 2u);
  EXPECT_EQ(m->meshes[0].vertices.size(), 4u);
  EXPECT_EQ(m->meshes[0].indices.size(), 6u);
  EXPECT_EQ(m->meshes[1].vertices.size(), 3u);
  EXPECT_EQ(m->meshes[0].vertices[2].color, vec4(1, 0, 0, 1));
  // Byte colours are normalised, then times the material's base colour.
  EXPECT_EQ(m->meshes[1].vertices[0].color, vec4(0, 0.5f, 0, 1));
  ASSERT_EQ(m->nodes.size(), 3u);
  EXPECT_EQ(m->nodes[0].name, "Body");
  // parent is an index into nodes, with -1 for a root; mesh is an index into meshes, with -1 for
  // none.
  EXPECT_EQ(m->nodes[0].parent, -1);
  EXPECT_EQ(m->nodes[0].mesh, 0);
  EXPECT_EQ(m->nodes[1].name, "ArmL");
  EXPECT_EQ(m->nodes[1].parent, 0);
  EXPECT_EQ(m->nodes[2].name, "Weapon");
  EXPECT_EQ(m->nodes[2].parent, 1);
  EXPECT_EQ(m->nodes[2].mesh, -1);
  // glTF is right-handed: its +X (the model's left) is the world's -X, and a turn that takes
  // +Z to glTF's +X takes it to the world's -X.
  EXPECT_EQ(m->nodes[1].position, vec3(-0.5f, 1, 0));
  EXPECT_EQ(m->meshes[1].vertices[1].position, vec3(-0.2f, 0, 0));
  // Mirrored, the triangle is wound the other way round, so it still faces along its normals.
  EXPECT_EQ(m->meshes[1].indices, (std::vector<uint32_t>{0, 2, 1}));
  const vec3 forward = m->nodes[2].rotation * vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, -1, 1e-5f);
  EXPECT_NEAR(forward.z, 0, 1e-5f);
  EXPECT_NEAR(m->meshes[0].radius, std::sqrt(1.25f), 1e-5f);
}

TEST_F(ModelFiles, ANodeMatrixGivesThePoseItsPartsWould) {
  GltfBuilder b = Figure();
  nlohmann::json& weapon = b.file["nodes"][2];
  // A glTF node may carry a matrix or separate translation, rotation and scale, but not both, so
  // the parts go before the matrix is set.
  weapon.erase("translation");
  weapon.erase("rotation");
  // A quarter turn about +Y, scaled by 2, moved to (1, 2, 3): columns first.
  weapon["matrix"] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1};
  Write("models/Figure.gltf", b.Text());
  ReadContext ctx;
  const Model* m = Get("Figure", ctx);
  ASSERT_NE(m, nullptr) << ctx.Faults()[0];
  const ModelNode& n = m->nodes[2];
  // The last column is (1, 2, 3); x changes sign on the way into the world's axes.
  EXPECT_EQ(n.position, vec3(-1, 2, 3));
  EXPECT_NEAR(glm::length(n.scale - vec3(2)), 0, 1e-5f);
  // The matrix's third column, (2, 0, 0), takes +Z to glTF's +X at twice the length. With the
  // scale split off and x mirrored, that leaves (-1, 0, 0).
  const vec3 forward = n.rotation * vec3(0, 0, 1);
  EXPECT_NEAR(glm::length(forward - vec3(-1, 0, 0)), 0, 1e-5f);  // as the turn in parts above
}

TEST_F(ModelFiles, ReadsBuffersFromFilesBesideTheModel) {
  GltfBuilder b = Figure();
  Write("models/parts/figure.bin", std::string(b.Bytes().begin(), b.Bytes().end()));
  nlohmann::json file = b.file;
  // An array of one buffer. The uri is relative to the model's own folder, so it leaves out
  // "models/".
  file["buffers"] = {{{"byteLength", b.Bytes().size()}, {"uri", "parts/figure.bin"}}};
  Write("models/Figure.gltf", file.dump());
  ReadContext ctx;
  const Model* m = Get("Figure", ctx);
  ASSERT_NE(m, nullptr) << ctx.Faults()[0];
  EXPECT_EQ(m->meshes[1].vertices.size(), 3u);
}

TEST_F(ModelFiles, BrokenOrHostileFilesAreFaultsThatNameTheFileAndTheFault) {
  using nlohmann::json;
  // Each case takes a fresh Figure, breaks one thing and returns the file's whole text; fragment
  // is the part of the message that must appear in the fault.
  const struct {
    const char* what;
    std::function<std::string(GltfBuilder&)> make;
    const char* fragment;
  } cases[] = {
      {"not JSON", [](GltfBuilder&) { return std::string("{\"asset\": "); }, "not a glTF 2.0 model"},
      {"accessor past its buffer",
       [](GltfBuilder& b) {
         b.file["accessors"][0]["count"] = 400;
         return b.Text();
       },
       "POSITION (accessor 0) reaches outside its buffer view"},
      {"view past its buffer",
       [](GltfBuilder& b) {
         b.file["bufferViews"][1]["byteLength"] = 100000;
         return b.Text();
       },
       "past the end of its buffer"},
      {"no normals",
       [](GltfBuilder& b) {
         b.Primitive(0)["attributes"].erase("NORMAL");
         return b.Text();
       },
       "mesh 'Body': primitive 0: has no NORMAL attribute"},
      {"index past the vertices",
       [](GltfBuilder& b) {
         b.Primitive(1)["indices"] = b.Accessor(std::vector<uint16_t>{0, 1, 7}, 5123, "SCALAR", 3);
         return b.Text();
       },
       "has an index 7 past its 3 vertices"},
      {"a node with two parents",
       [](GltfBuilder& b) {
         // Node 1 already lists node 2 as its child, so listing 2 under node 0 as well gives it a
         // second parent.
         b.file["nodes"][0]["children"] = {1, 2};
         return b.Text();
       },
       "node 2 has more than one parent"},
      {"two parts of one name",
       [](GltfBuilder& b) {
         b.file["nodes"][0]["children"] = {1, 2};
         // Takes node 2 away from node 1, so it has a single parent and the shared name is the
         // only thing wrong.
         b.file["nodes"][1].erase("children");
         b.file["nodes"][2]["name"] = "ArmL";
         return b.Text();
       },
       "two nodes under one parent are named 'ArmL'"},
      {"nodes in a loop with no root",
       [](GltfBuilder& b) {
         // A is B's parent and B is A's, so no node is without a parent and there is nowhere to
         // start the tree.
         b.file["nodes"] = {{{"name", "A"}, {"children", {1}}}, {{"name", "B"}, {"children", {0}}}};
         b.file["scenes"] = json::array();
         b.file.erase("scene");
         return b.Text();
       },
       "make a loop"},
      {"buffer outside the folder",
       [](GltfBuilder& b) {
         json file = b.file;
         // The file written below at this path holds exactly 16 bytes, so its length is right and
         // only its place is wrong.
         file["buffers"] = {{{"byteLength", 16}, {"uri", "../secret.bin"}}};
         return file.dump();
       },
       "is not inside the model's folder"},
      {"an image",
       [](GltfBuilder& b) {
         json file = json::parse(b.Text());
         file["images"] = {{{"uri", "data:image/png;base64,AAAA"}}};
         return file.dump();
       },
       "models carry no images"},
  };
  Write("secret.bin", std::string(16, 'x'));  // there, but not beside the model
  for (const auto& c : cases) {
    GltfBuilder b = Figure();
    Write("models/Bad.gltf", c.make(b));
    AssetLibrary fresh(folder.Path());  // nothing cached from the case before
    RegisterRenderAssetKinds(fresh);
    ReadContext ctx;
    EXPECT_EQ(fresh.Get("model", "Bad", ctx), nullptr) << c.what;
    // One fault for each file: loading must not add others that merely follow from the first.
    ASSERT_EQ(ctx.Faults().size(), 1u) << c.what;
    EXPECT_NE(ctx.Faults()[0].find("Bad.gltf"), std::string::npos) << ctx.Faults()[0];
    EXPECT_NE(ctx.Faults()[0].find(c.fragment), std::string::npos) << c.what << ": " << ctx.Faults()[0];
  }
  ReadContext ctx;
  EXPECT_EQ(Get("Missing", ctx), nullptr);
  ASSERT_EQ(ctx.Faults().size(), 1u);
  EXPECT_NE(ctx.Faults()[0].find("no model named 'Missing'"), std::string::npos) << ctx.Faults()[0];
}

TEST_F(ModelFiles, AModelRendererMakesOrFindsAPartObjectForEachNode) {
  Write("models/Figure.gltf", Figure().Text());
  ReadContext ctx;
  Model* model = Get("Figure", ctx);
  ASSERT_NE(model, nullptr);
  Engine engine;
  World& world = engine.GetWorld();
  SceneObject& hero = world.CreateObject("Hero");
  // Off while the children and the model are set up; the parts are looked at only after it is
  // switched on with everything in place.
  hero.SetActive(false);
  // A part the scene lists already, to carry something: it is used, not doubled.
  SceneObject& body = world.CreateObject("Body", &hero.GetTransform());
  // A position the model does not have, so the check for zero below shows that the model's pose
  // replaced it.
  body.GetTransform().SetLocalPosition({5, 5, 5});
  // Nests ArmL under Body and Sword under ArmL. The model has no Sword node, so this object must
  // survive untouched.
  world.CreateObject("Sword", &world.CreateObject("ArmL", &body.GetTransform()).GetTransform());
  hero.AddComponent<ModelRenderer>().model.Reset(model);
  hero.SetActive(true);

  const ModelRenderer& r = *hero.GetComponent<ModelRenderer>();
  EXPECT_EQ(hero.GetTransform().ChildCount(), 1);
  EXPECT_EQ(body.GetTransform().ChildCount(), 1);
  Transform* arm = hero.GetTransform().Find("Body/ArmL");
  // Nothing above creates Weapon, so finding it shows that the renderer made the missing part
  // under the existing ArmL.
  Transform* weapon = hero.GetTransform().Find("Body/ArmL/Weapon");
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(weapon, nullptr);
  EXPECT_NE(hero.GetTransform().Find("Body/ArmL/Sword"), nullptr);
  EXPECT_EQ(body.GetTransform().LocalPosition(), vec3(0));  // every part starts as the model was drawn
  EXPECT_EQ(arm->LocalPosition(), vec3(-0.5f, 1, 0));
  EXPECT_EQ(weapon->LocalPosition(), vec3(0, 0.5f, 0));
  ASSERT_EQ(r.Parts().size(), 2u);  // the weapon's node has no mesh
  EXPECT_EQ(r.Parts()[0].transform.Get(), &body.GetTransform());
  EXPECT_EQ(r.Parts()[1].transform.Get(), arm);
  EXPECT_EQ(r.Parts()[1].mesh, 1);
}

}  // namespace
}  // namespace engine
