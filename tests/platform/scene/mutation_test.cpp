/*
 * Loads 400 damaged copies of a valid scene, or of the template it uses, and checks that each is
 * either usable or turned down with a reason. A seeded mutator damages the raw text or edits the
 * parsed JSON and writes it out again, so that both the parser and the later checks on fields and
 * references are exercised. A copy that loads is also run for two frames, with callbacks and an
 * instantiated object in between. The undamaged pair must load first, or a rejection would prove
 * nothing.
 */
#include "platform/core/instantiate.h"
#include "tests/platform/scene/scene_fixture.h"

#include <random>

namespace engine::testing {
namespace {

const char* const kScene = R"({"objects": [
  {"name": "Root", "id": "root", "tag": "Player", "layer": "Units", "position": [1, 2, 3], "rotation": [0, 45, 0],
   "components": [
     {"type": "Probe", "flag": true, "count": 3, "speed": 1.5, "label": "root", "size": [1, 2], "cells": [2, 3],
      "numbers": [1, 2], "words": ["x"], "mask": ["Ground"], "target": "@Root/Arm", "partner": "@#other#Probe",
      "anchor": "@Root/Arm#Transform", "anything": "@template:Unit",
      "mission": {"levels": [{"Name": "L", "LoadSceneName": "S"}]},
      "onDone": [{"target": "@#other#Probe", "method": "Ping"}],
      "onScore": [{"target": "@#other", "method": "SetActive", "arg": false}]},
     {"type": "Eye", "range": 2}],
   "children": [{"name": "Arm", "active": false, "scale": [1, 1, 2]}]},
  {"name": "Other", "id": "other", "components": [{"type": "Probe", "label": "other", "target": "@template:Unit"}]}
]})";

// Refers to its own child, its own root and itself as a template, so damage here also reaches
// references that lead back into the file being read.
const char* const kTemplate = R"({"name": "Unit", "components": [{"type": "Probe", "target": "@Body",
  "partner": "@.#Probe", "anything": "@template:Unit"}], "children": [{"name": "Body", "components": [{"type": "Eye"}]}]})";

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  std::string Mutate(const std::string& text) { return Pick(2) == 0 ? MutateBytes(text) : MutateStructure(text); }

 private:
  // n must be above 0, as n - 1 would otherwise wrap around to the largest size_t. Callers rule
  // out empty strings and containers first; a string cut at position 0 ends the loop in
  // MutateBytes for this reason.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  std::string MutateBytes(std::string s) {
    // The array has no terminator, so sizeof gives exactly its 16 entries. '\xff' never occurs in
    // UTF-8, and '\xc3' is broken without a fitting byte after it.
    static const char kSpecial[] = {'"', '{', '}', '[', ']', ',', ':', '@', '#', '/', '\\', '\0', '\xff', '\xc3', '-', '9'};
    const size_t edits = 1 + Pick(3);
    for (size_t e = 0; e < edits && !s.empty(); ++e) {
      const size_t at = Pick(s.size());
      switch (Pick(6)) {
        case 0: s[at] = static_cast<char>(s[at] ^ (1 << Pick(8))); break;
        case 1: s[at] = kSpecial[Pick(sizeof kSpecial)]; break;
        case 2: s.erase(at, 1); break;
        case 3: s.insert(at, 1, kSpecial[Pick(sizeof kSpecial)]); break;
        case 4: s.resize(at); break;
        default: s.insert(at, s.substr(at, Pick(20))); break;
      }
    }
    return s;
  }

  // Valid JSON with awkward contents: 1099511627776 is 2^40, too big for a 32-bit int, and 1e300
  // is too big for a float.
  Json RandomValue() {
    switch (Pick(16)) {
      case 0: return nullptr;
      case 1: return true;
      case 2: return 0;
      case 3: return -1;
      case 4: return 1e300;
      case 5: return 1099511627776LL;
      case 6: return "";
      case 7: return "@";
      case 8: return "@#";
      case 9: return "@template:";
      case 10: return "@x:y";
      case 11: return "@template:../../etc/passwd";
      case 12: return Json::array();
      case 13: return Json::object();
      case 14: return Json::parse(R"([1, 2.5, "a", {"b": null}])");
      default: return "@Root/Arm/Nothing#Probe";
    }
  }

  static void Collect(Json& j, std::vector<Json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
      for (Json& e : j) Collect(e, out);
  }

  std::string MutateStructure(const std::string& text) {
    Json doc = Json::parse(text);
    const size_t edits = 1 + Pick(3);
    for (size_t e = 0; e < edits; ++e) {
      // Collected afresh for each edit, since the one before may have freed or moved the nodes
      // these pointers lead to. The root is in the list too, so it is never empty and the whole
      // document can be replaced.
      std::vector<Json*> nodes;
      Collect(doc, nodes);
      Json& node = *nodes[Pick(nodes.size())];
      switch (Pick(6)) {
        case 0: node = RandomValue(); break;
        case 1:  // drop a member or an element
          if (node.is_object() && !node.empty()) node.erase(std::next(node.begin(), static_cast<long>(Pick(node.size()))).key());
          else if (node.is_array() && !node.empty()) node.erase(Pick(node.size()));
          break;
        case 2:  // duplicate an element
          if (node.is_array() && !node.empty()) node.push_back(node[Pick(node.size())]);
          break;
        case 3:  // rename a member
          if (node.is_object() && !node.empty()) {
            // Key and value are copied out before erase destroys them. If the new name is already
            // taken, that member's value is overwritten, so a rename can also lose data.
            const std::string key = std::next(node.begin(), static_cast<long>(Pick(node.size()))).key();
            static const char* const kKeys[] = {"name", "type", "children", "components", "id", "target", "x"};
            Json moved = node[key];
            node.erase(key);
            node[kKeys[Pick(7)]] = std::move(moved);
          }
          break;
        // The assignment copies its source before it replaces the node, so putting a parent inside
        // its own child gives a deeper tree and not a cycle.
        case 4: node = *nodes[Pick(nodes.size())]; break;  // a copy of some other node (maybe its parent)
        default:
          if (node.is_object()) node[std::string("extra") + std::to_string(Pick(3))] = RandomValue();
          break;
      }
    }
    return doc.dump();
  }

  std::mt19937 rng_;
};

// A few hundred broken copies of a valid scene (and of its template): none crashes, and
// every one that is turned down says why.
TEST(SceneMutationTest, BrokenCopiesNeverCrashAndRejectionsCarryAMessage) {
  TempAssets assets;
  {
    SceneEngine check(assets.Root());
    assets.Scene("T", kScene);
    assets.Template("Unit", kTemplate);
    LogCapture capture;
    ASSERT_TRUE(check.scenes->LoadSceneNow("T")) << ::testing::PrintToString(capture.Errors());
  }
  Mutator mutator(20261223);
  Log::SetEcho(false);
  int rejected = 0;
  constexpr int kRounds = 400;
  for (int round = 0; round < kRounds; ++round) {
    // Every fifth round, 80 of 400, damages the template and leaves the scene intact; the other
    // 320 do the reverse. Both files are rewritten each round, so no damage carries over.
    const bool templateToo = round % 5 == 0;
    assets.Scene("T", templateToo ? std::string(kScene) : mutator.Mutate(kScene));
    assets.Template("Unit", templateToo ? mutator.Mutate(kTemplate) : std::string(kTemplate));
    SceneEngine game(assets.Root());
    LogCapture capture;
    // An accepted copy must also survive being used. Its edits may have removed the Probe or
    // pointed anything at something other than an object, hence the two null checks.
    if (game.scenes->LoadSceneNow("T")) {
      game.engine.Frame();
      if (Probe* p = game.engine.GetWorld().FindObjectOfType<Probe>()) {
        p->onDone.Invoke();
        p->onScore.Invoke(1);
        if (auto* o = dynamic_cast<SceneObject*>(p->anything.Get())) Instantiate(*o);
      }
      game.engine.Frame();
      continue;
    }
    ++rejected;
    const std::vector<std::string> errors = capture.Errors();
    int reasons = 0;
    for (const std::string& e : errors) {
      EXPECT_EQ(e.find("unexpected failure"), std::string::npos) << e;
      // The line that says the scene was not loaded gives no cause, so it does not count as a
      // reason.
      if (e.find("was not loaded") == std::string::npos) ++reasons;
    }
    EXPECT_GT(reasons, 0) << "round " << round << ": turned down without a reason";
  }
  Log::SetEcho(true);
  // Most copies are broken; a run that rejects none has stopped mutating.
  EXPECT_GT(rejected, kRounds / 2);
}

}  // namespace
}  // namespace engine::testing
