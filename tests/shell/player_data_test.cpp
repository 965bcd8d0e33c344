#include "shell/player_data.h"
#include "shell/player_data_extension.h"
#include "tests/shell/shell_fixture.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class SaveData : public testing::ShellTest {};

const PlayerData::InitPlayerData kHundred{100};

TEST_F(SaveData, FirstRunWritesAFreshRecordWithTheInitialMoney) {
  LogCapture log;
  PlayerData::LoadData(&kHundred);
  EXPECT_EQ(log.Count(LogLevel::Info, "Try load save data."), 1);
  EXPECT_EQ(StoredText("playerdata"),
            R"({"SoundVol":1.0,"MusicVol":1.0,"Vibes":true,"PrivacyAgreed":0,"lastCompletedMission":-1,)"
            R"("lastCompletedLevel":-1,"currentRotation":0,"Coins":100,"SizeLevel":0,"DamageLevel":0,)"
            R"("TimeLevel":0,"CurrentSkin":0,"UnlockedSkins":[],"CurrentAtempt":1,"lastDamageAccumulated":0.0})");
}

TEST_F(SaveData, AStoredRecordIsLoadedAsStoredAndNotWritten) {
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
  PlayerData::CurrentData().SaveData();
  PlayerData::Reset(&kHundred);
  EXPECT_EQ(PlayerData::CurrentData().Coins, 100);
  EXPECT_EQ(PlayerData::CurrentData().lastCompletedMission, -1);
  EXPECT_NE(StoredText("playerdata").find("\"Coins\":100"), std::string::npos);
}

TEST_F(SaveData, UnreadableTextIsKeptAsideBeforeAFreshRecordReplacesIt) {
  Store().SetString("playerdata", "{\"Coins\": 12");  // cut short
  Store().Flush();
  LogCapture log;
  PlayerData::LoadData(&kHundred);
  EXPECT_EQ(PlayerData::CurrentData().Coins, 100);
  EXPECT_EQ(StoredText("playerdata.unreadable"), "{\"Coins\": 12");
  EXPECT_NE(StoredText("playerdata").find("\"Coins\":100"), std::string::npos);
  EXPECT_EQ(log.Count(LogLevel::Error, "playerdata.unreadable"), 1);
}

TEST(PlayerDataExtension, LookupsTakeTheFirstExactMatch) {
  std::vector<LevelAchievementsData> achievements{{"gold", false}, {"gold", false}, {"Silver", false}};
  EXPECT_TRUE(PlayerData_Extension::SetCollectedReward(achievements, "gold", true));
  EXPECT_TRUE(achievements[0].rewardCollected);
  EXPECT_FALSE(achievements[1].rewardCollected);
  EXPECT_FALSE(PlayerData_Extension::SetCollectedReward(achievements, "silver", true));
  EXPECT_FALSE(achievements[2].rewardCollected);
  EXPECT_EQ(PlayerData_Extension::GetData(achievements, "Silver"), &achievements[2]);

  std::vector<CompletedLevelSaveData> none;
  EXPECT_EQ(PlayerData_Extension::GetData(none, "Level1"), nullptr);
  EXPECT_FALSE(PlayerData_Extension::ContainsScene(none, "Level1"));
  std::vector<LevelSaveData> levels{LevelSaveData("A"), LevelSaveData("B")};
  EXPECT_TRUE(PlayerData_Extension::ContainsLevel(levels, "B"));
  EXPECT_EQ(PlayerData_Extension::GetData(levels, "B"), &levels[1]);
}

}  // namespace
}  // namespace game
