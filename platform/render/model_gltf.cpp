// Reads glTF 2.0 models through tinygltf, whose implementation is compiled here and only here.
// Images are never read (the models are coloured by their vertices), and files are read only
// through the callbacks below, which keep them inside the assets folder and bound their size.
#include "platform/render/model.h"

#include "platform/core/schema.h"
#include "platform/scene/asset_library.h"

#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>  // before tinygltf, which uses it without including it when it reads no files
#include <limits>
#include <optional>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// What ReadWholeFile needs to judge a path. It reaches the callbacks as their untyped user
// pointer, so it must outlive the parse.
struct FileRules {
  fs::path folder;  // the model's own folder, which its buffer files are named from
  fs::path root;    // the assets folder, which no file may leave
};

// Returns nothing on success, or else a phrase without a subject, such as "cannot be read", which
// the caller puts after the file's name.
std::optional<std::string> ReadBoundedFile(const fs::path& path, std::vector<unsigned char>& out) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be read (" + ec.message() + ")";
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (size > ModelLimits::kMaxFileBytes)
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(ModelLimits::kMaxFileBytes) +
           " a model file may have";
  std::ifstream in(path, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  // Fewer bytes than were measured also counts as a failure, as when the file shrinks in between.
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) return "cannot be read";
  return std::nullopt;
}

// Tells only whether a regular file is there; whether it may be read is decided in ReadWholeFile.
bool FileExists(const std::string& path, void*) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Paths are left as they are, with no home folder or environment variables put in, so the path
// checked is the path opened.
std::string ExpandFilePath(const std::string& path, void*) { return path; }

// Three gates in turn: the name relative to the model's folder, the place relative to the assets
// root, then the size. A fault is added to `err`, which Load reports when the parse fails.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const FileRules& rules = *static_cast<const FileRules*>(user);
  // Worked out from the text of the path alone: "a/m/../x.bin" seen from "a/m" gives "../x.bin",
  // so a step out of the folder still shows in the name that is checked.
  const std::string relative = fs::path(path).lexically_relative(rules.folder).generic_string();
  if (!IsSafeAssetName(relative)) {
    *err += "buffer file '" + path + "' is not inside the model's folder\n";
    return false;
  }
  if (std::optional<std::string> outside = OutsideFolderFault(rules.root, path)) {
    *err += *outside + "\n";
    return false;
  }
  if (std::optional<std::string> fault = ReadBoundedFile(path, *out)) {
    *err += "buffer file '" + relative + "' " + *fault + "\n";
    return false;
  }
  return true;
}

// Loading needs no writer; this one fills the callback's place and refuses.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  *err += "models are never written\n";
  return false;
}

// Returning false makes the whole parse fail with this message, instead of loading a model that
// silently lacks its picture.
bool RefuseImage(tinygltf::Image*, const int index, std::string* err, std::string*, int, int, const unsigned char*, int,
                 void*) {
  *err += "image " + std::to_string(index) + ": models carry no images; colour them by their vertices\n";
  return false;
}

// The engine's world is left-handed and glTF's right-handed, both with +Y up and the front
// toward +Z: mirroring X keeps up and front and turns the model's left to the world's left.
vec3 Mirrored(vec3 v) { return {-v.x, v.y, v.z}; }
quat Mirrored(quat q) { return quat(q.w, q.x, -q.y, -q.z); }

// One accessor's elements as floats, `components` per element. Integer colours are normalised.
class AccessorReader {
 public:
  // Both references are kept, so the file and the fault string must outlive the reader. One reader
  // serves many accessors in turn; `accessor_` and `stride_` belong to the latest.
  AccessorReader(const tinygltf::Model& g, std::string& fault) : g_(g), fault_(fault) {}

  // Find picks the accessor, Bytes proves its range and sets `stride_`, and the loop then packs
  // the values tightly. With VEC3 floats at a stride of 24, element 1 is read from byte 24 into
  // out[3] to out[5]. `components` tells the caller which of the allowed types it got.
  bool Floats(int index, std::string_view what, std::initializer_list<int> types, std::vector<float>& out,
              int& components) {
    const tinygltf::Accessor* a = Find(index, what);
    if (!a) return false;
    if (std::find(types.begin(), types.end(), a->type) == types.end()) return Fail(what, "has the wrong element type");
    components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type));
    const unsigned char* data = Bytes(*a, what);
    if (!data) return false;
    const size_t n = a->count * static_cast<size_t>(components);
    // Bytes has already capped the count, so the file cannot ask for an unbounded allocation here.
    out.resize(n);
    for (size_t e = 0; e < a->count; ++e) {
      const unsigned char* element = data + e * stride_;
      for (int c = 0; c < components; ++c) {
        float& v = out[e * static_cast<size_t>(components) + static_cast<size_t>(c)];
        switch (a->componentType) {
          // Copied bytewise, because nothing here proves that the element is aligned for a float.
          case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, element + c * 4, 4); break;
          // Integers are taken as fractions of their full range, whatever the accessor's
          // normalized flag says: byte 51 becomes 0.2 and 255 becomes 1.
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(element[c]) / 255.0f; break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s = 0;
            std::memcpy(&s, element + c * 2, 2);
            v = static_cast<float>(s) / 65535.0f;
            break;
          }
          default: return Fail(what, "has a component type other than float, unsigned byte or unsigned short");
        }
        // Refused here so that no NaN or infinity gets into the mesh's radius or its vertices.
        if (!std::isfinite(v)) return Fail(what, "holds a value that is not a finite number");
      }
    }
    return true;
  }

  // Widens every index to 32 bits. The values are not compared with a vertex count here, which
  // this reader does not know; ReadMesh does that before using them.
  bool Indices(int index, std::vector<uint32_t>& out) {
    const tinygltf::Accessor* a = Find(index, "indices");
    if (!a) return false;
    if (a->type != TINYGLTF_TYPE_SCALAR) return Fail("indices", "are not scalars");
    const unsigned char* data = Bytes(*a, "indices");
    if (!data) return false;
    out.resize(a->count);
    for (size_t e = 0; e < a->count; ++e) {
      const unsigned char* element = data + e * stride_;
      switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[e] = element[0]; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s = 0;
          std::memcpy(&s, element, 2);
          out[e] = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[e], element, 4); break;
        default: return Fail("indices", "are not unsigned integers");
      }
    }
    return true;
  }

 private:
  // Returns false so that a bool reader can report and leave in one statement. It names the
  // accessor last given to Find, so Find must run first.
  bool Fail(std::string_view what, const std::string& why) {
    fault_ = std::string(what) + " (accessor " + std::to_string(accessor_) + ") " + why;
    return false;
  }

  // Fail for functions that return a pointer: the result converts to any pointer type.
  std::nullptr_t Null(std::string_view what, const std::string& why) {
    Fail(what, why);
    return nullptr;
  }

  const tinygltf::Accessor* Find(int index, std::string_view what) {
    // Noted before the range check, so that even an index outside the file's list appears in the
    // fault.
    accessor_ = index;
    if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size()) {
      Fail(what, "is not one of the file's " + std::to_string(g_.accessors.size()) + " accessors");
      return nullptr;
    }
    return &g_.accessors[static_cast<size_t>(index)];
  }

  // The first element's bytes, once the whole range is known to lie inside its buffer.
  const unsigned char* Bytes(const tinygltf::Accessor& a, std::string_view what) {
    // A sparse accessor replaces some elements with values stored elsewhere; reading just the
    // buffer view would give wrong data.
    if (a.sparse.isSparse) return Null(what, "is sparse, which models do not use");
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
      return Null(what, "has no buffer view");
    const tinygltf::BufferView& view = g_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= g_.buffers.size())
      return Null(what, "has a buffer view without a buffer");
    const std::vector<unsigned char>& buffer = g_.buffers[static_cast<size_t>(view.buffer)].data;
    // Written with a subtraction, as offset plus length could wrap round. For a buffer of 100
    // bytes, an offset of 90 leaves 10, so a length of 20 is refused; the first test keeps the
    // subtraction from going below zero.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
      return Null(what, "has a buffer view that reaches past the end of its buffer");
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (componentSize <= 0 || components <= 0) return Null(what, "has an unknown component or element type");
    const size_t elementSize = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
    // A stride of 0 means tightly packed. Interleaved positions and normals, as floats, have a
    // stride of 24 with elements of 12.
    stride_ = view.byteStride ? view.byteStride : elementSize;
    if (stride_ < elementSize) return Null(what, "has a stride smaller than its elements");
    // The range check below subtracts 1 from the count, so it relies on there being at least one
    // element.
    if (a.count == 0) return Null(what, "has no elements");
    if (a.count > ModelLimits::kMaxIndices) return Null(what, "has too many elements");
    const size_t length = view.byteLength;
    // The last element needs only its own size, not a full stride. With a view of 60 bytes, offset
    // 12, elements of 12 and stride 24, (60 - 12 - 12) / 24 is 1, so two elements fit, at 12 and
    // 36, and a third does not. Each test makes the next one's subtraction valid.
    if (a.byteOffset > length || elementSize > length - a.byteOffset ||
        a.count - 1 > (length - a.byteOffset - elementSize) / stride_)
      return Null(what, "reaches outside its buffer view");
    return buffer.data() + view.byteOffset + a.byteOffset;
  }

  const tinygltf::Model& g_;
  std::string& fault_;
  int accessor_ = -1;
  size_t stride_ = 0;
};

// Appends the primitives one after another to `out`. `vertices` and `indices` are running totals
// over the whole model, carried from mesh to mesh by the caller. On a fault `out` may be half
// filled and must be dropped.
std::optional<std::string> ReadMesh(const tinygltf::Model& g, const tinygltf::Mesh& in, ModelMesh& out, size_t& vertices,
                                    size_t& indices) {
  std::string fault;
  AccessorReader read(g, fault);
  out.name = in.name;
  for (size_t p = 0; p < in.primitives.size(); ++p) {
    const tinygltf::Primitive& prim = in.primitives[p];
    const std::string where = "primitive " + std::to_string(p) + ": ";
    // A mode of -1 is one left unset, for which glTF's default is triangles.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) return where + "is not a triangle list";
    auto attribute = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    for (const char* required : {"POSITION", "NORMAL"})
      if (attribute(required) < 0) return where + "has no " + required + " attribute";
    std::vector<float> positions, normals, colors;
    // `cc` stays 0 for a primitive without colours, and is tested for that when the vertices are
    // built.
    int pc = 0, nc = 0, cc = 0;
    if (!read.Floats(attribute("POSITION"), "POSITION", {TINYGLTF_TYPE_VEC3}, positions, pc) ||
        !read.Floats(attribute("NORMAL"), "NORMAL", {TINYGLTF_TYPE_VEC3}, normals, nc))
      return where + fault;
    const size_t count = positions.size() / 3;
    if (normals.size() / 3 != count) return where + "has " + std::to_string(normals.size() / 3) + " normals for " +
                                             std::to_string(count) + " positions";
    if (attribute("COLOR_0") >= 0) {
      if (!read.Floats(attribute("COLOR_0"), "COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, colors, cc))
        return where + fault;
      if (colors.size() / static_cast<size_t>(cc) != count) return where + "has a COLOR_0 count unlike its POSITION count";
    }
    // White, so that a primitive without a material keeps its vertex colours unchanged.
    vec4 base(1);
    if (prim.material >= 0) {
      if (static_cast<size_t>(prim.material) >= g.materials.size()) return where + "names a material the file lacks";
      const std::vector<double>& f = g.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4) base = vec4(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3]));
    }
    std::vector<uint32_t> local;
    if (prim.indices >= 0) {
      if (!read.Indices(prim.indices, local)) return where + fault;
      // The winding loop below reads three indices at a time and relies on this.
      if (local.size() % 3 != 0) return where + "has an index count that is not a whole number of triangles";
      // Indices count from the primitive's own first vertex, so they are compared with its count
      // before `first` is added.
      for (uint32_t i : local)
        if (i >= count) return where + "has an index " + std::to_string(i) + " past its " + std::to_string(count) + " vertices";
    } else {
      if (count % 3 != 0) return where + "has a vertex count that is not a whole number of triangles";
      // Without indices the vertices form triangles in the order they stand: 0, 1, 2, then 3, 4,
      // 5.
      local.resize(count);
      for (size_t i = 0; i < count; ++i) local[i] = static_cast<uint32_t>(i);
    }
    // Totalled and checked before this primitive is appended, which also keeps every joined index
    // well within 32 bits.
    vertices += count;
    indices += local.size();
    if (vertices > ModelLimits::kMaxVertices || indices > ModelLimits::kMaxIndices)
      return where + "brings the model past its limit of " + std::to_string(ModelLimits::kMaxVertices) + " vertices and " +
             std::to_string(ModelLimits::kMaxIndices) + " indices";
    // Moves the primitive's indices to its place in the joined list: after 24 earlier vertices,
    // its index 5 becomes 29.
    const auto first = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < count; ++i) {
      ModelVertex v;
      v.position = Mirrored(vec3(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]));
      v.normal = Mirrored(vec3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]));
      v.color = vec4(1);
      if (cc > 0) {
        const size_t c = i * static_cast<size_t>(cc);
        v.color = vec4(colors[c], colors[c + 1], colors[c + 2], cc == 4 ? colors[c + 3] : 1.0f);
      }
      v.color *= base;
      out.radius = std::max(out.radius, glm::length(v.position));
      out.vertices.push_back(v);
    }
    // The mirror turns every triangle over; swapping two corners keeps the front faces wound
    // counter-clockwise about their normals.
    for (size_t i = 0; i < local.size(); i += 3) out.indices.insert(out.indices.end(), {first + local[i], first + local[i + 2], first + local[i + 1]});
  }
  // Catches a mesh without primitives, as each primitive read above adds at least one vertex or
  // index or is refused.
  if (out.indices.empty()) return std::string("has no triangles");
  return std::nullopt;
}

// A matrix, when given, decides the whole pose; otherwise each of translation, rotation and scale
// that is absent keeps ModelNode's default. The pose is mirrored to match the vertices.
std::optional<std::string> ReadNodePose(const tinygltf::Node& in, ModelNode& out) {
  auto finite = [](const std::vector<double>& v) {
    // The bound on size also keeps the narrowing to float finite, since a double such as 1e300 is
    // finite but has no float.
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d) && std::abs(d) < 1e6; });
  };
  if (!finite(in.matrix) || !finite(in.translation) || !finite(in.rotation) || !finite(in.scale))
    return std::string("has a transform that is not made of finite numbers");
  auto f = [](double d) { return static_cast<float>(d); };
  if (in.matrix.size() == 16) {
    glm::mat4 m;
    // Both sides are stored column by column, so elements 12 to 14 become m[3], the position.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = f(in.matrix[static_cast<size_t>(c * 4 + r)]);
    const glm::mat4 mirror = glm::scale(glm::mat4(1), vec3(-1, 1, 1));
    // Mirrored on both sides, so that the inner mirrors cancel when a parent's matrix is
    // multiplied by its child's. A position of x = 3 becomes x = -3.
    m = mirror * m * mirror;
    vec3 skew;
    vec4 perspective;
    if (!glm::decompose(m, out.scale, out.rotation, out.position, skew, perspective))
      return std::string("has a matrix that is not a position, rotation and scale");
    return std::nullopt;
  }
  if (in.translation.size() == 3) out.position = Mirrored(vec3(f(in.translation[0]), f(in.translation[1]), f(in.translation[2])));
  if (in.rotation.size() == 4) {
    // glTF stores x, y, z, w, whereas this constructor takes w first.
    const quat q(f(in.rotation[3]), f(in.rotation[0]), f(in.rotation[1]), f(in.rotation[2]));
    // Normalising divides by the length, so a zero rotation has to be refused first.
    if (glm::length(q) < 1e-6f) return std::string("has a zero rotation");
    out.rotation = Mirrored(glm::normalize(q));
  }
  // Not mirrored: a scale along the axes is the same on both sides of the mirror.
  if (in.scale.size() == 3) out.scale = vec3(f(in.scale[0]), f(in.scale[1]), f(in.scale[2]));
  return std::nullopt;
}

// The nodes in tree order, parents before their children; a node with two parents, or one in a
// loop, is a fault (a tree walked from its roots would otherwise never end).
std::optional<std::string> ReadNodes(const tinygltf::Model& g, std::vector<ModelNode>& out) {
  if (g.nodes.size() > ModelLimits::kMaxNodes)
    return "has " + std::to_string(g.nodes.size()) + " nodes, more than " + std::to_string(ModelLimits::kMaxNodes);
  // Each node's parent by glTF index, or -1 for a root, turned round from the file's lists of
  // children.
  std::vector<int> parent(g.nodes.size(), -1);
  for (size_t n = 0; n < g.nodes.size(); ++n)
    for (int child : g.nodes[n].children) {
      if (child < 0 || static_cast<size_t>(child) >= g.nodes.size())
        return "node " + std::to_string(n) + " has a child " + std::to_string(child) + " the file lacks";
      // Also refuses a child listed twice by one node, as its parent is already set the second
      // time.
      if (parent[static_cast<size_t>(child)] >= 0 || static_cast<size_t>(child) == n)
        return "node " + std::to_string(child) + " has more than one parent";
      parent[static_cast<size_t>(child)] = static_cast<int>(n);
    }
  std::vector<int> order;  // glTF index of each output node
  std::vector<int> outIndex(g.nodes.size(), -1);
  for (size_t n = 0; n < g.nodes.size(); ++n)
    if (parent[n] < 0) order.push_back(static_cast<int>(n));
  // The list grows while it is walked, roots first and then level by level, so it goes by index:
  // an iterator would not survive the push. Every node has at most one parent by now, so none is
  // added twice and the walk ends.
  for (size_t i = 0; i < order.size(); ++i) {
    outIndex[static_cast<size_t>(order[i])] = static_cast<int>(i);
    for (int child : g.nodes[static_cast<size_t>(order[i])].children) order.push_back(child);
  }
  // The nodes of a loop all have parents, so no root leads to them and they are left out: with
  // node 0 alone and 1 and 2 each other's child, the order holds one of three.
  if (order.size() != g.nodes.size()) return std::string("its nodes' children make a loop");
  // Parts are found by their path of names, so two siblings of one name could not be told apart.
  for (size_t a = 0; a < g.nodes.size(); ++a)
    for (size_t b = a + 1; b < g.nodes.size(); ++b)
      if (parent[a] == parent[b] && !g.nodes[a].name.empty() && g.nodes[a].name == g.nodes[b].name)
        return "two nodes under one parent are named '" + g.nodes[a].name + "'; give each part its own name";
  // Parents are renumbered from file order to output order. If node 0 is the child of node 1, the
  // order is 1, 0: node 1 comes out as 0, and node 0 as 1 with parent 0.
  for (int index : order) {
    const tinygltf::Node& in = g.nodes[static_cast<size_t>(index)];
    ModelNode node;
    // An unnamed node is called after its index in the file, not its place in the output.
    node.name = in.name.empty() ? "Node" + std::to_string(index) : in.name;
    const int p = parent[static_cast<size_t>(index)];
    node.parent = p < 0 ? -1 : outIndex[static_cast<size_t>(p)];
    // Only the upper end is tested; a node without a mesh has -1, which is copied as it is.
    if (in.mesh >= static_cast<int>(g.meshes.size())) return "node '" + node.name + "' shows a mesh the file lacks";
    node.mesh = in.mesh;
    if (std::optional<std::string> fault = ReadNodePose(in, node)) return "node '" + node.name + "' " + *fault;
    out.push_back(std::move(node));
  }
  return std::nullopt;
}

}  // namespace

// Reads and parses the file, then converts the meshes and after them the nodes, stopping at the
// first fault. The model is handed over only when every stage has succeeded, so callers never get
// a partial one.
std::unique_ptr<Model> Model::Load(const fs::path& path, const fs::path& root, ReadContext& ctx) {
  std::vector<unsigned char> text;
  if (std::optional<std::string> fault = ReadBoundedFile(path, text)) {
    ctx.Fault("model file " + *fault);
    return nullptr;
  }
  FileRules rules{path.parent_path(), root};
  tinygltf::TinyGLTF loader;
  // Set before the parse, which calls them for each buffer file. `rules.folder` is also the base
  // folder given to the loader, so the paths it builds can be compared with it.
  loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &rules});
  loader.SetImageLoader(&RefuseImage, nullptr);
  tinygltf::Model g;
  std::string err, warn;
  const bool parsed = text.size() <= std::numeric_limits<unsigned int>::max() &&
                      loader.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(text.data()),
                                                 static_cast<unsigned int>(text.size()), rules.folder.string());
  if (!parsed) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    ctx.Fault("not a glTF 2.0 model: " + (err.empty() ? std::string("it cannot be parsed") : err));
    return nullptr;
  }
  auto model = std::make_unique<Model>();
  size_t vertices = 0, indices = 0;
  // One entry for each mesh in the file, in its order, so the nodes' mesh indices can be used
  // unchanged.
  model->meshes.resize(g.meshes.size());
  for (size_t m = 0; m < g.meshes.size(); ++m) {
    if (std::optional<std::string> fault = ReadMesh(g, g.meshes[m], model->meshes[m], vertices, indices)) {
      const std::string name = g.meshes[m].name.empty() ? std::to_string(m) : "'" + g.meshes[m].name + "'";
      ctx.Fault("mesh " + name + ": " + *fault);
      return nullptr;
    }
  }
  if (std::optional<std::string> fault = ReadNodes(g, model->nodes)) {
    ctx.Fault(*fault);
    return nullptr;
  }
  return model;
}

}  // namespace engine
