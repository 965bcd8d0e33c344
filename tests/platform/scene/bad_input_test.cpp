/*
 * Feeds the scene loader one faulty text at a time and checks the errors it logs. Each row of a
 * table pairs a text with fragments of the expected message, and the parameterized test loads it
 * through the fixture, with templates and a material kind at hand. Afterwards the starting scene
 * must still be active and no component hook may have run. One row gets its text at run time,
 * because a loop builds its nesting. A separate test puts several faults into one file and expects
 * all of them to be reported.
 */
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

struct BadCase {
  // Also becomes the test name, so two rows must not differ in punctuation alone.
  const char* what;
  // Not owned, so the text must outlive the tests. Literals do, and the one built text is a
  // function static.
  const char* scene;
  std::vector<std::string> fragments;  // one logged error holds all of them
};

class TestMaterial final : public Asset {
  ENGINE_OBJECT(TestMaterial, Asset)
};

class BadInputTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  BadInputTest() {
    // With this kind registered, '@material:Blue' gets as far as the search for that name. Without
    // it the report would be about an unknown kind, as it is for '@sound:Boom'.
    engine.FindService<AssetLibrary>()->AddKind(
        "material", "materials", [](const Json&, ReadContext&) { return std::make_unique<TestMaterial>(); });
  }
};

// Each fault names the file, the object path and the field, and nothing of the file is kept.
TEST_P(BadInputTest, IsReportedWithWhereAndWhat) {
  const BadCase& c = GetParam();
  // The fault sits inside the template, so a scene that refers to it must report both its own
  // field and the place in Bad.json.
  assets.Template("Bad", R"({"name": "Bad", "components": [{"type": "Probe", "count": "many"}]})");
  assets.Template("Good", R"({"name": "Good", "children": [{"name": "Part"}]})");
  Log::SetEcho(false);
  const std::vector<std::string> errors = LoadText(c.scene);
  Log::SetEcho(true);
  std::vector<std::string_view> fragments(c.fragments.begin(), c.fragments.end());
  // One error has to hold all the fragments. For the unknown tag, one message with the object and
  // another with the reason would not do: a reader of the log needs both together.
  bool found = false;
  for (const std::string& e : errors) {
    bool all = true;
    for (std::string_view f : fragments) all = all && e.find(f) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << c.what << "; errors were:\n" << ::testing::PrintToString(errors);
  // A failed load must leave the scene that was active before it in place.
  EXPECT_EQ(scenes->ActiveSceneName(), "Untitled") << c.what;
  // Component hooks record events, so an empty list shows that no hook ran for an object of the
  // faulty file.
  EXPECT_TRUE(Events().empty()) << c.what;
}

// A new row should hold a single fault, so that the expected message has one cause. In the first
// row the object starts after two spaces: its brace is column 3, the first comma column 15 and the
// stray comma column 16, where the report must point. The deep row has to stay last, since Cases()
// replaces its null text by position.
const BadCase kCases[] = {
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", {"T.json", "malformed JSON", "line 2, column 16"}},
    {"not a scene", "[1, 2]", {"T.json", "expected {\"objects\": [...]}"}},
    {"unknown scene member", R"({"objects": [], "lights": 3})", {"T.json", "unknown member 'lights'"}},
    {"object without a name", R"({"objects": [{"active": true}]})", {"T.json", "object objects[0]", "\"name\" is missing"}},
    {"slash in a name", R"({"objects": [{"name": "A/B"}]})", {"object 'A/B'", "cannot hold '/'"}},
    {"unknown object member", R"({"objects": [{"name": "A", "colour": 1}]})", {"object 'A'", "unknown member 'colour'"}},
    {"wrong pose value", R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [1, 2]}]}]})",
     {"T.json: object 'A/B': position", "expected a list of 3 numbers"}},
    {"unknown tag", R"({"objects": [{"name": "A", "tag": "Enemy"}]})", {"object 'A': tag", "'Enemy' is not one of the tags"}},
    {"unknown layer", R"({"objects": [{"name": "A", "layer": "Water"}]})", {"object 'A': layer", "no layer is named 'Water'"}},
    {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     {"object 'B': id", "'x' is already the id"}},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
     {"T.json: object 'A': components[0]", "unknown component type 'Prob'"}},
    {"a Transform component", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
     {"object 'A': components[0]", "every object has its Transform"}},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cont": 1}]}]})",
     {"object 'A': Probe", "unknown field 'cont'", "its fields: flag, count"}},
    {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
     {"object 'A': Probe.count", "expected a whole number, got 1.5"}},
    {"int out of range", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 9999999999}]}]})",
     {"Probe.count", "out of range"}},
    {"nested record field", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
       "missions": [{"levels": [{"Name": 3}]}]}]}]})",
     {"object 'A': Probe.missions[0].levels[0].Name", "expected a text, got 3"}},
    {"unknown layer in a mask", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mask": ["Sky"]}]}]})",
     {"Probe.mask", "no layer is named 'Sky'"}},
    {"required reference left empty", R"({"objects": [{"name": "A", "components": [{"type": "Needy"}]}]})",
     {"object 'A': Needy", "field 'anchor' is required and empty"}},
    {"reference without @", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "B"}]}]})",
     {"Probe.target", "is not a reference"}},
    {"missing object", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@A/Hand"}]}]})",
     {"object 'A': Probe.target", "'@A/Hand': there is no object 'Hand' under 'A'"}},
    {"ambiguous name", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@B"}]},
       {"name": "B"}, {"name": "B"}]})",
     {"Probe.target", "2 objects are named 'B'", "'@#id'"}},
    {"missing id", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@#nobody"}]}]})",
     {"Probe.target", "no object in this file has the id 'nobody'"}},
    {"unknown component type in a reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "anything": "@A#Unit"}]}]})",
     {"Probe.anything", "no component type is named 'Unit'"}},
    {"object without that component", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "@B"}]},
       {"name": "B"}]})",
     {"Probe.partner", "'@B' is not a Probe and has none"}},
    {"component reference on a Ref<SceneObject>",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@B#Eye"}]}, {"name": "B",
       "components": [{"type": "Eye"}]}]})",
     {"Probe.target", "'@B#Eye' is not a SceneObject"}},
    {"missing template", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@template:Nope"}]}]})",
     {"object 'A': Probe.target", "no template named 'Nope'"}},
    {"template with faults", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@template:Bad"}]}]})",
     {"object 'A': Probe.target", "Bad.json: object 'Bad': Probe.count", "expected a whole number"}},
    {"template outside the assets", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
       "target": "@template:../scenes/T"}]}]})",
     {"Probe.target", "leaves the assets folder"}},
    {"asset outside the assets", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
       "anything": "@material:/etc/passwd"}]}]})",
     {"Probe.anything", "asset name '/etc/passwd' leaves the assets folder"}},
    {"unknown asset kind", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "anything": "@sound:Boom"}]}]})",
     {"object 'A': Probe.anything", "there is no asset kind 'sound'"}},
    {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "anything": "@material:Blue"}]}]})",
     {"object 'A': Probe.anything", "no material named 'Blue'"}},
    {"template path from a scene", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@."}]}]})",
     {"Probe.target", "there is no object '.'"}},
    {"callback to a missing operation", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
       "onDone": [{"target": "@A#Probe", "method": "Pong"}]}]}]})",
     {"object 'A': Probe.onDone[0]", "has no operation 'Pong'"}},
    {"callback entry member", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
       "onDone": [{"target": "@A", "method": "SetActive", "args": [1]}]}]}]})",
     {"Probe.onDone[0]", "unknown field 'args'"}},
    {"too deep", nullptr, {"nested deeper than 100 levels"}},
};

std::vector<BadCase> Cases() {
  std::vector<BadCase> out(std::begin(kCases), std::end(kCases));
  // Static because the row keeps just the pointer from c_str(), which the tests read after this
  // function has returned. Each of the 110 objects sits in the children list of the one before,
  // and the second loop closes them all, so the JSON is well formed and its depth, above the limit
  // of 100, is the fault.
  static const std::string deep = [] {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < 110; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < 110; ++i) s += "]}";
    return s + "]}";
  }();
  out.back().scene = deep.c_str();
  return out;
}

INSTANTIATE_TEST_SUITE_P(Faults, BadInputTest, ::testing::ValuesIn(Cases()), [](const auto& param) {
  std::string name = param.param.what;
  // GoogleTest wants unique names made of letters, digits and underscores: "reference without @"
  // becomes "reference_without__". The cast matters because std::isalnum is undefined for negative
  // char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// Every fault of a file is listed, not only the first.
TEST_F(SceneTest, EveryFaultOfAFileIsListed) {
  Log::SetEcho(false);
  // The faults sit at different levels: an object member, two fields of one component, a component
  // type and a member of the next object. Reading has to go on after each of them for all five to
  // show up.
  const auto errors = LoadText(R"({"objects": [{"name": "A", "tag": "Nope", "components": [
    {"type": "Probe", "count": "x", "speed": "y"}, {"type": "Gone"}]}, {"name": "B", "layer": 7}]})");
  Log::SetEcho(true);
  EXPECT_TRUE(AnyHas(errors, {"object 'A': tag"}));
  EXPECT_TRUE(AnyHas(errors, {"Probe.count"}));
  EXPECT_TRUE(AnyHas(errors, {"Probe.speed"}));
  EXPECT_TRUE(AnyHas(errors, {"unknown component type 'Gone'"}));
  EXPECT_TRUE(AnyHas(errors, {"object 'B': layer", "expected a text"}));
}

}  // namespace
}  // namespace engine::testing
