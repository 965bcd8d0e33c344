/*
 * Checks how the player record is loaded, created, reset and rescued from the settings store, and
 * how the list lookups that go with it behave. Most tests put a text under "playerdata", load it,
 * and compare the record in memory, the stored keys and the captured log. A stored value that
 * cannot be fully read must survive under a key of its own before anything overwrites it.
 * StartEngine gives a fresh start inside loops, so one case's record does not carry over to the
 * next.
 */
#include "shell/player_data.h"
#include "shell/player_data_extension.h"
#include "tests/shell/shell_fixture.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class SaveData : public testing::ShellTest {};

// Differs from the 0 coins of a record made without initial money, so a test can tell which way a
// record was created.
const PlayerData::InitPlayerData kHundred{100};

TEST_F(SaveData, FirstRunWritesAFreshRecordWithTheInitialMoney) {
  LogCapture log;
  PlayerData::LoadData(&kHundred);
  EXPECT_EQ(log.Count(LogLevel::Info, "Try load save data."), 1);
  // Compares the whole text, so member names, their order, the number format and the defaults are
  // all fixed here. Renaming a member, even one spelled like CurrentAtempt, changes the stored
  // format and fails this check.
  EXPECT_EQ(StoredText("playerdata"),
            R"({"SoundVol":1.0,"MusicVol":1.0,"Vibes":true,"PrivacyAgreed":0,"lastCompletedMission":-1,)"
            R"("lastCompletedLevel":-1,"currentRotation":0,"Coins":100,"SizeLevel":0,"DamageLevel":0,)"
            R"("TimeLevel":0,"CurrentSkin":0,"UnlockedSkins":[],"CurrentAtempt":1,"lastDamageAccumulated":0.0})");
}

TEST_F(SaveData, AStoredRecordIsLoadedAsStoredAndNotWritten) {
  // "Future" is no member of the record; it must be ignored without an error path that writes to
  // the store.
  Store().SetString("playerdata", R"({"Coins":37,"SoundVol":0.5,"UnlockedSkins":[2,3],"Future":1})");
  Store().Flush();
  PlayerData::LoadData(&kHundred);
  const PlayerData& d = PlayerData::CurrentData();
  EXPECT_EQ(d.Coins, 37);
  EXPECT_EQ(d.SoundVol, 0.5f);
  EXPECT_EQ(d.UnlockedSkins, (std::vector<int>{2, 3}));
  EXPECT_EQ(d.lastCompletedMission, -1);  // missing members keep their defaults
  EXPECT_FALSE(Store().HasPendingChanges());
}

TEST_F(SaveData, ReadingBeforeAnyLoadLogsAndCreatesARecordWithoutMoney) {
  LogCapture log;
  // With no initial data to draw on, the new record holds 0 coins and is stored at once. The
  // record then exists, so the second read below logs nothing more.
  PlayerData& d = PlayerData::CurrentData();
  EXPECT_EQ(log.Count(LogLevel::Error, "Accesing empty save data."), 1);
  EXPECT_EQ(d.Coins, 0);
  EXPECT_NE(StoredText("playerdata").find("\"Coins\":0"), std::string::npos);
  PlayerData::CurrentData();
  EXPECT_EQ(log.Count(LogLevel::Error, "Accesing empty save data."), 1);
}

TEST_F(SaveData, ResetStartsAFreshRecordAndStoresIt) {
  PlayerData::LoadData(&kHundred);
  PlayerData::CurrentData().Coins = 500;
  PlayerData::CurrentData().lastCompletedMission = 2;
  // Saved first, so that Reset has to replace the old values in the store as well as in memory.
  PlayerData::CurrentData().SaveData();
  PlayerData::Reset(&kHundred);
  EXPECT_EQ(PlayerData::CurrentData().Coins, 100);
  EXPECT_EQ(PlayerData::CurrentData().lastCompletedMission, -1);
  EXPECT_NE(StoredText("playerdata").find("\"Coins\":100"), std::string::npos);
}

TEST_F(SaveData, AnUnreadableRecordIsKeptAsideBeforeAFreshRecordReplacesIt) {
  const std::string deep = "{\"Coins\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
  // In turn: text cut short, valid JSON that is not an object, a number too large for a double,
  // and arrays nested 5000 deep.
  const std::string texts[] = {"{\"Coins\": 12", "[1, 2]", "{\"Coins\": 1e400}", deep};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    StartEngine();
    // Without this the copy from the previous text would still hold the key, and the next one
    // would go to a numbered key.
    Store().DeleteKey("playerdata.unreadable");
    Store().SetString("playerdata", text);
    Store().Flush();
    LogCapture log;
    PlayerData::LoadData(&kHundred);
    EXPECT_EQ(PlayerData::CurrentData().Coins, 100);
    EXPECT_EQ(StoredText("playerdata.unreadable"), text);
    EXPECT_NE(StoredText("playerdata").find("\"Coins\":100"), std::string::npos);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("kept under \"playerdata.unreadable\""), std::string::npos) << log.Errors()[0];
  }
}

TEST_F(SaveData, ARecordStoredAsAnIntegerIsKeptAsideLikeUnreadableText) {
  Store().SetInt("playerdata", 500);
  Store().Flush();
  LogCapture log;
  PlayerData::LoadData(&kHundred);
  EXPECT_EQ(PlayerData::CurrentData().Coins, 100);
  // The copy keeps its type: it is read back as an integer, not as text.
  EXPECT_EQ(StoredInt("playerdata.unreadable"), 500);
  EXPECT_NE(StoredText("playerdata").find("\"Coins\":100"), std::string::npos);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("an integer"), std::string::npos) << log.Errors()[0];
  EXPECT_NE(log.Errors()[0].find("\"playerdata.unreadable\""), std::string::npos) << log.Errors()[0];
}

TEST_F(SaveData, EachUnreadableRecordGetsAKeptCopyOfItsOwn) {
  const char* records[] = {"first {", "second {", "third {"};
  const char* keys[] = {"playerdata.unreadable", "playerdata.unreadable.2", "playerdata.unreadable.3"};
  // Nothing deletes the kept copies between rounds, so each new record must find the next free
  // key: the plain one, then ".2", then ".3".
  for (int i = 0; i < 3; ++i) {
    StartEngine();
    Store().SetString("playerdata", records[i]);
    Store().Flush();
    LogCapture log;
    PlayerData::LoadData(&kHundred);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"" + std::string(keys[i]) + "\""), std::string::npos) << log.Errors()[0];
  }
  // Read after all three rounds, to show that later copies did not overwrite earlier ones.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StoredText(keys[i]), records[i]);
}

TEST_F(SaveData, AMemberOfTheWrongKindLoadsAtItsDefaultOnceItsTextIsKeptAside) {
  // Text for a number, a number above the int limit of 2147483647, a number for a bool, and a list
  // with one text element. Mission 1 differs from its default of -1, so finding it proves that the
  // rest of the record was read.
  const struct {
    const char* text;
    const char* member;
  } cases[] = {
      {R"({"Coins":"500","lastCompletedMission":1})", "Coins"},
      {R"({"Coins":3000000000,"lastCompletedMission":1})", "Coins"},
      {R"({"Vibes":0,"lastCompletedMission":1})", "Vibes"},
      {R"({"UnlockedSkins":[1,"2"],"lastCompletedMission":1})", "UnlockedSkins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StartEngine();
    Store().DeleteKey("playerdata.unreadable");
    Store().SetString("playerdata", c.text);
    Store().Flush();
    LogCapture log;
    PlayerData::LoadData(&kHundred);
    EXPECT_EQ(PlayerData::CurrentData().lastCompletedMission, 1);  // readable members are kept
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.member), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("\"playerdata.unreadable\""), std::string::npos) << log.Errors()[0];

    PlayerData::CurrentData().SaveData();  // the next write stores the default...
    EXPECT_EQ(StoredText("playerdata.unreadable"), c.text);  // ...and the stored text is still there
    EXPECT_NE(StoredText("playerdata"), c.text);
  }
  // A start that finds the same record again, with nothing saved in between, adds no copy.
  StartEngine();
  // Clears the copy left by the loop, so the first load below makes a new one and the second has
  // an identical text to compare with.
  Store().DeleteKey("playerdata.unreadable");
  Store().SetString("playerdata", cases[0].text);
  PlayerData::LoadData(&kHundred);
  PlayerData::LoadData(&kHundred);
  EXPECT_EQ(Store().GetString("playerdata.unreadable"), cases[0].text);
  EXPECT_FALSE(Store().HasKey("playerdata.unreadable.2"));
}

TEST(PlayerDataExtension, LookupsTakeTheFirstExactMatch) {
  std::vector<LevelAchievementsData> achievements{{"gold", false}, {"gold", false}, {"Silver", false}};
  // Names match exactly, including case, and of two equal names just the first is changed. The
  // result tells whether a match was found.
  EXPECT_TRUE(PlayerData_Extension::SetCollectedReward(achievements, "gold", true));
  EXPECT_TRUE(achievements[0].rewardCollected);
  EXPECT_FALSE(achievements[1].rewardCollected);
  EXPECT_FALSE(PlayerData_Extension::SetCollectedReward(achievements, "silver", true));
  EXPECT_FALSE(achievements[2].rewardCollected);
  // The lookup returns a pointer into the caller's vector, so it is good only until the vector
  // reallocates or the element goes.
  EXPECT_EQ(PlayerData_Extension::GetData(achievements, "Silver"), &achievements[2]);

  std::vector<CompletedLevelSaveData> none;
  // An empty list is a normal input: null or false, with no error.
  EXPECT_EQ(PlayerData_Extension::GetData(none, "Level1"), nullptr);
  EXPECT_FALSE(PlayerData_Extension::ContainsScene(none, "Level1"));
  std::vector<LevelSaveData> levels{LevelSaveData("A"), LevelSaveData("B")};
  EXPECT_TRUE(PlayerData_Extension::ContainsLevel(levels, "B"));
  EXPECT_EQ(PlayerData_Extension::GetData(levels, "B"), &levels[1]);
}

}  // namespace
}  // namespace game
