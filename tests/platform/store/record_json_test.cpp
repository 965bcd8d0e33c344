/*
 * Checks how records with a Describe method are turned into JSON text and read back. Writing is
 * held to an exact string, and reading to a round trip, to defaults for members that are missing
 * or do not fit, and to an empty result for text that is no record at all. Faults come back
 * through an optional vector, so the tests can tell a partly read record from a refused one. A
 * last test feeds randomly damaged text through both directions.
 */
#include "platform/store/record_json.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

struct Achievement {
  std::string id;
  bool rewardCollected = false;
  void Describe(Schema& s) {
    s.Field("id", id);
    s.Field("rewardCollected", rewardCollected);
  }
};

// Several defaults differ from zero, so a test can tell a field left at its default from one that
// was merely zeroed.
struct Progress {
  float SoundVol = 1.0f;
  bool Vibes = true;
  int lastCompletedLevel = -1;
  int Coins = 0;
  std::vector<int> UnlockedSkins;
  std::string name = "player";
  std::vector<Achievement> achievements;
  void Describe(Schema& s) {
    s.Field("SoundVol", SoundVol);
    s.Field("Vibes", Vibes);
    s.Field("lastCompletedLevel", lastCompletedLevel);
    s.Field("Coins", Coins);
    s.Field("UnlockedSkins", UnlockedSkins);
    s.Field("name", name);
    s.Field("achievements", achievements);
  }
};

TEST(RecordJson, WritesCompactMembersInDeclarationOrder) {
  Progress p;
  p.Coins = 100;
  EXPECT_EQ(RecordToJson(p),
            R"({"SoundVol":1.0,"Vibes":true,"lastCompletedLevel":-1,"Coins":100,"UnlockedSkins":[],)"
            R"("name":"player","achievements":[]})");
}

TEST(RecordJson, RoundTripsEveryKindOfField) {
  Progress p;
  p.SoundVol = 0.25f;
  p.Vibes = false;
  p.lastCompletedLevel = 4;
  p.Coins = -37;
  p.UnlockedSkins = {3, 1, 2};
  p.name = "quote \" and ünïcode";
  p.achievements = {{"first", true}, {"second", false}};
  const auto back = RecordFromJson<Progress>(RecordToJson(p));
  ASSERT_TRUE(back);
  // The structs have no operator==, so the two records are compared through their JSON text.
  EXPECT_EQ(RecordToJson(*back), RecordToJson(p));
  EXPECT_EQ(back->achievements[0].id, "first");
  EXPECT_TRUE(back->achievements[0].rewardCollected);
}

TEST(RecordJson, ReadsByNameKeepingDefaultsAndIgnoringStrangers) {
  std::vector<std::string> faults;
  // Coins fits, Unknown is skipped without a fault, Vibes has the wrong kind, and the whole number
  // 0 is accepted for a float. That leaves one fault.
  const auto p = RecordFromJson<Progress>(R"({"Coins": 37, "Unknown": [1, 2], "Vibes": "yes", "SoundVol": 0})", &faults);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Coins, 37);
  EXPECT_EQ(p->SoundVol, 0.0f);
  EXPECT_EQ(p->lastCompletedLevel, -1);  // missing: default
  EXPECT_TRUE(p->Vibes);                 // wrong kind: default, and said where
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("Vibes"), std::string::npos) << faults[0];

  // Numbers that do not fit their field keep the default too.
  const auto big = RecordFromJson<Progress>(R"({"SoundVol": 1e300, "Coins": 99999999999, "lastCompletedLevel": 18446744073709551615})", &faults);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->SoundVol, 1.0f);
  EXPECT_EQ(big->Coins, 0);
  EXPECT_EQ(big->lastCompletedLevel, -1);
  // One fault for each of the three oversized numbers. The same vector held the Vibes fault
  // before, so 3 and not 4 means a call does not add to an earlier call's list.
  EXPECT_EQ(faults.size(), 3u);
}

TEST(RecordJson, TextThatIsNotARecordGivesNone) {
  for (const char* text : {"", "   ", "not json", "[1, 2]", "42", "\"text\"", "null", "{\"Coins\": 1", "{} trailing"})
    EXPECT_FALSE(RecordFromJson<Progress>(text)) << text;
  EXPECT_TRUE(RecordFromJson<Progress>("{}"));

  // The reason comes back for the error message.
  const struct {
    std::string text;
    const char* reason;
  } reasons[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"Coins": 1e400})", "1e400"},
      {R"({"Coins": )" + std::string(300, '[') + std::string(300, ']') + "}", "nested deeper than 256"},
  };
  // 1e400 is too large even for a double, so the whole text is refused, while 1e300 above only
  // failed to fit its float field. In both cases the reason must quote something the reader can
  // find.
  for (const auto& c : reasons) {
    std::vector<std::string> faults;
    EXPECT_FALSE(RecordFromJson<Progress>(c.text, &faults));
    ASSERT_EQ(faults.size(), 1u) << c.reason;
    EXPECT_NE(faults[0].find(c.reason), std::string::npos) << faults[0];
  }
}

TEST(RecordJson, MutatedTextNeverCrashes) {
  Progress p;
  p.UnlockedSkins = {1, 2};
  p.achievements = {{"a", true}};
  const std::string valid = RecordToJson(p);
  // Mostly characters with a meaning in JSON, so that edits often land near valid syntax, plus a
  // control character and a byte that never occurs in UTF-8.
  const std::string alphabet = "{}[]\",:0123456789.-+eE truefalsnul\\\x01\xff";
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 random(7);
  int records = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = valid;
    const int edits = 1 + static_cast<int>(random() % 4);
    // Stops once the text is empty, since the modulo below would divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        // Erasing past the end is fine: std::string cuts the count to what is left.
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    std::vector<std::string> faults;
    if (const auto read = RecordFromJson<Progress>(text, &faults)) {
      ++records;
      RecordToJson(*read);  // whatever was read can be written again
    }
  }
  // Without a single readable text, the writing step above would never have been exercised.
  EXPECT_GT(records, 0);
}

}  // namespace
}  // namespace engine
