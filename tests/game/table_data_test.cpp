/*
 * Checks the way from table text to game figures: lines are split into fields, fields are read as
 * numbers, encoded rows are decoded, and DataWareHouse answers questions by row and column. The
 * first tests call the parsing functions directly, and the rest go through a Sandbox whose start()
 * returns the warehouse. Files must therefore be written or removed before start(). The expected
 * figures match the tables the sandbox supplies, so the two have to change together. The last
 * tests damage single files and expect zeros, empty names and a log line that names the file.
 */
#include <gtest/gtest.h>

#include "data/TableFile.h"
#include "data/TextFields.h"
#include "data_test_sandbox.h"
#include "engine/audio.h"
#include "engine/recording_audio.h"

namespace {

using datatest::Sandbox;
using Fields = std::vector<std::string>;

TEST(TableFields, SplitRule) {
  struct Case {
    std::string text;
    Fields fields;
  };
  // An empty field in the middle is kept, but one after the last separator is dropped: "a,b,"
  // gives two fields and "," gives one empty field. Nothing is trimmed, so blanks and a carriage
  // return stay in their field. Quotes have no meaning, and a comma between them still splits.
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}},        {"", {}}, {",", {""}}, {" a , b", {" a ", " b"}},
      {"x,7\r", {"x", "7\r"}},  {"\"a,b\"", {"\"a", "b\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(DataWareHouse::split(c.text, ','), c.fields) << c.text;
  EXPECT_EQ(DataWareHouse::split("a;b", ';'), (Fields{"a", "b"}));
}

TEST(TableFields, NumbersReadLikeAtoiAndStrtod) {
  struct IntCase {
    const char* text;
    int value;
    bool digits;
  };
  // Reading stops at the first character that does not fit, so "  -7x" gives -7, and the carriage
  // return that split leaves in "12\r" does no harm. A number too long for an int is held at the
  // nearest limit. The flag tells a real 0 from text without digits.
  const IntCase ints[] = {{"42", 42, true},
                          {"  -7x", -7, true},
                          {"+3", 3, true},
                          {"abc", 0, false},
                          {"", 0, false},
                          {"-", 0, false},
                          {"12\r", 12, true},
                          {"99999999999", INT_MAX, true},
                          {"-99999999999", INT_MIN, true}};
  for (const auto& c : ints) {
    // Starting at -1 reveals a parser that leaves the output untouched on failure: "abc" has to
    // turn it into 0.
    int value = -1;
    EXPECT_EQ(parseIntField(c.text, value), c.digits) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  EXPECT_FLOAT_EQ(readFloatField(" 1.5s"), 1.5f);
  EXPECT_FLOAT_EQ(readFloatField("-2e1"), -20.0f);
  // 1e39 is above the largest float, about 3.4e38, and is held there instead of becoming infinity.
  EXPECT_FLOAT_EQ(readFloatField("1e39"), FLT_MAX);
  float value = 1.0f;
  // strtod accepts "nan" and "inf", but parseFloatField must refuse them, as one such value would
  // spread through every sum made with it. Failure also sets the output to 0, which the last check
  // sees.
  EXPECT_FALSE(parseFloatField("nan", value));
  EXPECT_FALSE(parseFloatField("inf", value));
  EXPECT_FALSE(parseFloatField("x1", value));
  EXPECT_EQ(value, 0.0f);
}

TEST(TableFile, SkipsHeadersAndDecodesCrLfAndLfAlike) {
  // The header stays plain text and just the row is encoded, so a parser that decoded the header
  // too would be working on the wrong input.
  const std::string lf = "header\n" + encodeLine("3,abc,7") + "\n";
  const std::string crlf = "header\r\n" + encodeLine("3,abc,7") + "\r\n";
  for (const auto& text : {lf, crlf}) {
    const TableFile table = TableFile::parse("T.csv", text, 1, true);
    ASSERT_EQ(table.rowCount(), 1u);
    EXPECT_EQ(table.row(0), (Fields{"3", "abc", "7"}));
    // The table has one row. Asking past the end gives an empty row, not an access out of range.
    EXPECT_TRUE(table.row(5).empty());
  }
}

class Warehouse : public ::testing::Test {
 protected:
  Sandbox sandbox;
};

TEST_F(Warehouse, MonsterRowsAndVulnerability) {
  auto& data = sandbox.start();
  EXPECT_EQ(data.getNameMonster(ZOOMBIE_LAVA_SWORM), "Monster22");
  EXPECT_EQ(data.getHPMonster(ZOOMBIE_HARLEY), 120);
  EXPECT_FLOAT_EQ(data.getSpeedMonster(ZOOMBIE_HARLEY), 1.7f);
  EXPECT_EQ(data.getScoreMonster(BOSS_ORC_GAINT), 500);
  EXPECT_EQ(data.getExpMonster(GOBLIN), 7);
  EXPECT_FALSE(data.getVulnerableWeapon(ZOOMBIE_CUIRASS, KNIFE));
  EXPECT_TRUE(data.getVulnerableWeapon(ZOOMBIE_CUIRASS, CHAINSAW));
  // Eight of the ten weapons, in the order of their numbers: the knife and the handgun are left
  // out.
  const auto weapons = data.getLsWeaponVulMons(ZOOMBIE_CUIRASS);
  EXPECT_EQ(weapons, (std::vector<TypeOfWeapons>{CHAINSAW, SHOTGUN, MACHINEGUN, FIREGUN, SHOCKGUN, GRENADE,
                                                 DRONE, HYDROBOMB}));
  EXPECT_EQ(data.getPerApplyDameWeapon(ZOOMBIE_CUIRASS, SHOTGUN), 50);
  // The streamed message is evaluated when the check fails, and then the log has a line, so
  // front() is not called on an empty list.
  EXPECT_TRUE(sandbox.log().lines().empty()) << sandbox.log().lines().front().text();
}

TEST_F(Warehouse, WeaponAndGateColumns) {
  auto& data = sandbox.start();
  EXPECT_EQ(data.getDamgeUpgradeWeapon(SHOTGUN, 0), 40);
  EXPECT_EQ(data.getDamgeUpgradeWeapon(SHOTGUN, 3), 43);
  EXPECT_EQ(data.getDamgeUpgradeWeapon(SHOTGUN, 4), 43);  // the level after the top repeats it
  // The price is not repeated like the damage: level 4 has a damage of 43, the same as level 3,
  // but a price of its own. Level 5 is past the table and reads as 0.
  EXPECT_EQ(data.getCashUpgradeWeapon(SHOTGUN, 4), 400);
  EXPECT_EQ(data.getDamgeUpgradeWeapon(SHOTGUN, 5), 0);
  EXPECT_EQ(data.getAmmoWeapon(MACHINEGUN, 2), 12);
  EXPECT_EQ(data.getAmmoCashWeapon(MACHINEGUN, 3), 23);
  EXPECT_EQ(data.getMaxAmmoWeapon(SHOTGUN), 60);
  // The maximum depends on the player's current weapon level, which the warehouse asks DataUser
  // for. The same call gave 60 above and gives 120 after this line.
  DataUser::shareInstance()->setCurrentWeaponLevel(SHOTGUN, 4);
  EXPECT_EQ(data.getMaxAmmoWeapon(SHOTGUN), 120);  // level 4 reads the top row
  EXPECT_EQ(data.getAmmoAtBuy(SHOTGUN), 13);
  EXPECT_EQ(data.getGateBlood(0), 995);
  EXPECT_EQ(data.getGateCash(3), 1500);
  EXPECT_EQ(data.getGateCashRestore(1), 60);
  EXPECT_EQ(data.getGateBlood(4), 0);
  EXPECT_FLOAT_EQ(data.getTimeApplyDame(1), 0.1f);
  EXPECT_FLOAT_EQ(data.getDurationDecreaseEnergy(3), 7.0f);
  EXPECT_EQ(data.getLvLMcUnloclWeapon(CHAINSAW), 3);
  EXPECT_EQ(data.getDamgeBoss(5, 2), 1800);
  EXPECT_EQ(data.getDamgeBoss(5, 3), 0);
}

TEST_F(Warehouse, RowAndColumnRules) {
  auto& data = sandbox.start();
  // Rows run through the worlds six levels at a time, so world 1, level 2 is row 1 * 6 + 2 = 8.
  EXPECT_EQ(data.getBonusAtLevel(1, 2, 3), 83);  // row 8, column 3
  EXPECT_EQ(data.getBonusAtLevel(0, 0, 1), 1);
  // Without a check on the level this would land on row 6, the first level of world 1, and return
  // a bonus that belongs elsewhere.
  EXPECT_EQ(data.getBonusAtLevel(0, 6, 1), 0);         // no level 6 inside a world
  EXPECT_EQ(data.getMCLevelToUpgrade(HANDGUN, 0), 4);  // column 2, not the unused column 1
  EXPECT_EQ(data.getMCLevelToUpgrade(HANDGUN, 2), 8);
  // The figures fit 40 + 15 * level * (level + 1): level 2 needs 40 + 90 = 130 and level 9 needs
  // 40 + 1350 = 1390. For level 1 << 30 that is far beyond an int, and the result is held at
  // INT_MAX.
  const std::pair<int, int> expAt[] = {{0, 40}, {1, 70}, {2, 130}, {9, 1390}};
  for (auto [level, need] : expAt) EXPECT_EQ(data.getUserExpAtLevel(level), need) << level;
  EXPECT_EQ(data.getUserExpAtLevel(1 << 30), INT_MAX);
}

TEST_F(Warehouse, SheetNameLists) {
  auto& data = sandbox.start();
  EXPECT_EQ(data.getNameTextureByMonster(ZOOMBIE_POLICE), (Fields{"sheet_15_a", "sheet_15_b"}));
  EXPECT_EQ(data.getNameTextureByWeapon(DRONE), (Fields{"weapon_8"}));
  EXPECT_EQ(data.getNameTextureActionPhase(), (Fields{"battle_a", "battle_b"}));
  EXPECT_EQ(data.getNameTextureSelectLevel(), (Fields{"select_a", "select_b"}));
  EXPECT_EQ(data.getNameTextureUpgrade(), (Fields{"upgrade_a"}));
  EXPECT_EQ(data.getNameTextureCollection(), (Fields{"collection_a", "collection_b"}));
}

TEST_F(Warehouse, SoundSwitchesPersist) {
  auto& data = sandbox.start();
  EXPECT_FALSE(data.getIsMusicOff());
  data.setIsMusicOff(true);
  data.setIsSoundOff(true);
  // Ends the running state, so the switches read below have to come from the store and not from
  // memory.
  sandbox.endProcess();
  EXPECT_TRUE(sandbox.start().getIsMusicOff());
  EXPECT_TRUE(sandbox.start().getIsSoundOff());
}

TEST_F(Warehouse, SoundOffSilencesPlayingEffectsAndOnRestartsNothing) {
  // A minimal PCM WAV: header and a few silent samples.
  std::string wav = "RIFF";
  // Appends the lowest byte first, the byte order that RIFF files use.
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // head of the data chunk, and the 64 bytes of samples.
  le(36 + 64, 4);
  wav += "WAVEfmt ";
  // The format chunk: its size of 16, PCM, one channel, 22050 samples a second, 44100 bytes a
  // second (22050 * 2), 2 bytes a sample, 16 bits. The rates have to agree with each other for a
  // valid header.
  for (auto [v, n] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {22050u, 4}, {44100u, 4}, {2u, 2}, {16u, 2}})
    le(v, n);
  wav += "data";
  le(64, 4);
  wav.append(64, '\0');
  sandbox.writeRaw("Data/hum.wav", wav);
  auto& audio = engine::Audio::instance();
  audio.useBackend(std::make_unique<engine::RecordingAudio>());
  auto& data = sandbox.start();
  const unsigned id = audio.playEffect("hum.wav", true);
  ASSERT_NE(id, 0u);
  // Switching sound on while it is on must leave the looping effect alone.
  data.setIsSoundOff(false);
  EXPECT_TRUE(audio.isEffectPlaying(id));
  data.setIsSoundOff(true);
  EXPECT_FALSE(audio.isEffectPlaying(id));
  data.setIsSoundOff(false);
  EXPECT_FALSE(audio.isEffectPlaying(id));
  // One play in total proves that switching sound back on did not start the effect a second time.
  EXPECT_EQ(audio.recording()->effectPlays().size(), 1u);
}

// Broken table files load without a crash, read as zeros where they fall
// short, and the log names the file.
TEST(WarehouseBrokenFiles, FallBackToZerosAndLogTheFile) {
  struct Case {
    const char* what;
    std::string file;
    std::string plain;  // written encoded when the file is an encoded one
    std::function<void(DataWareHouse&)> check;
  };
  const std::string monsterHeader = "h1\nh2\n";
  const Case cases[] = {
      {"missing", "MonsterData.csv", "", [](DataWareHouse& d) { EXPECT_EQ(d.getHPMonster(0), 0); }},
      {"header only", "MonsterData.csv", monsterHeader,
       [](DataWareHouse& d) { EXPECT_EQ(d.getNameMonster(0), ""); }},
      {"too few rows", "MonsterData.csv", monsterHeader + "0,A,1,1,1,1,1,7\n",
       [](DataWareHouse& d) {
         // The HP is read from column 7, the last one this row has. Monster 22 has no row at all
         // and reads as 0.
         EXPECT_EQ(d.getHPMonster(0), 7);
         EXPECT_EQ(d.getHPMonster(22), 0);
       }},
      {"too few columns", "MonsterData.csv", monsterHeader + "0,A,5\n",
       [](DataWareHouse& d) {
         EXPECT_EQ(d.getPowerMonster(0), 5);
         EXPECT_EQ(d.getExpMonster(0), 0);
       }},
      {"not a number", "MonsterData.csv", monsterHeader + "0,A,many,fast,1,1,1,1,1,1,1\n",
       [](DataWareHouse& d) {
         EXPECT_EQ(d.getPowerMonster(0), 0);
         EXPECT_EQ(d.getSpeedMonster(0), 0.0f);
       }},
      {"short vulnerability row", "WeaponVulnerable.csv", "h\nA,0,1,1\n",
       [](DataWareHouse& d) {
         // The first field is the name, and a flag for each weapon follows, starting with the
         // knife. The three flags end at the handgun, so the hydrobomb has no column and counts as
         // not vulnerable.
         EXPECT_TRUE(d.getVulnerableWeapon(0, CHAINSAW));
         EXPECT_FALSE(d.getVulnerableWeapon(0, HYDROBOMB));
       }},
      {"one gate line", "GateBlood.csv", "h\nblood,10,20\n",
       [](DataWareHouse& d) {
         EXPECT_EQ(d.getGateBlood(1), 20);
         EXPECT_EQ(d.getGateBlood(3), 0);
         EXPECT_EQ(d.getGateCash(1), 0);
         auto* user = DataUser::shareInstance();
         EXPECT_EQ(user->getPercentGateBlood(), 100.0f);
         user->setCurGateBoodLevel(3);                  // a level the short table gives no blood
         EXPECT_EQ(user->getPercentGateBlood(), 0.0f);  // no division by a zero maximum
       }},
      {"no ammunition table", "BuyAmmo.csv", "",
       [](DataWareHouse& d) {
         auto* user = DataUser::shareInstance();
         EXPECT_EQ(d.getMaxAmmoWeapon(HANDGUN), 0);
         EXPECT_EQ(user->getCurrentWeapomAmmoByRange(HANDGUN), 0);  // no division by a zero maximum
         EXPECT_TRUE(user->isWeaponFullAmmo(HANDGUN));
       }},
      {"empty bonus table", "Bonus.csv", "h\nh\n",
       [](DataWareHouse& d) { EXPECT_EQ(d.getBonusAtLevel(4, 5, 3), 0); }},
      {"boss without attacks", "DamgeBoss.csv", "h\n16\n",
       [](DataWareHouse& d) { EXPECT_EQ(d.getDamgeBoss(0, 0), 0); }},
      // Beyond any balance figure: held at a million either way, so the hit
      // rule's sums and products stay far inside an int.
      {"figures beyond a million", "UpgradeWeapon.csv", "h\nh\nknife,-2147483648,99999999999,5,5,5,5,5,5\n",
       [](DataWareHouse& d) {
         // After the name, damage and cash take turns, one pair for each level. The first pair is
         // held at the limits, and the 5 after it is the damage of level 1, which stays as
         // written.
         EXPECT_EQ(d.getDamgeUpgradeWeapon(KNIFE, 0), -1'000'000);
         EXPECT_EQ(d.getCashUpgradeWeapon(KNIFE, 0), 1'000'000);
         EXPECT_EQ(d.getDamgeUpgradeWeapon(KNIFE, 1), 5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    // An empty text means that the file is removed. Either change has to happen before start()
    // below.
    if (c.plain.empty()) {
      sandbox.removeFile("Data/" + c.file);
    } else {
      sandbox.writeTable(c.file, c.plain);
    }
    c.check(sandbox.start());
    EXPECT_TRUE(sandbox.logMentions(c.file)) << c.what;
    // Only a file that is not there at all counts as a missing asset.
    EXPECT_EQ(engine::missingAssetCount(), c.plain.empty() ? 1 : 0) << c.what;
  }
}

TEST(WarehouseBrokenFiles, DamagedEncodingAndPlainTextWhereEncodedIsExpected) {
  Sandbox sandbox;
  const std::string row = encodeLine("0,A,1,1.5,1,1,1,250,1,1,1");
  // Dropping 11 characters ends the second row inside an encoded byte, so the decoder meets an
  // incomplete one there.
  sandbox.writeRaw("Data/MonsterData.csv", "h1\nh2\n" + row + "\n" + row.substr(0, row.size() - 11) + "\n");
  sandbox.writeRaw("Data/WeaponUnlock.csv", "h\nKNIFE,1\nHANDGUN,1\n");
  std::string garbage;
  // 37 is odd, so the 512 steps go through all 256 byte values twice, line breaks and zero bytes
  // included.
  for (int c = 0; c < 512; ++c) garbage.push_back(static_cast<char>(c * 37));
  sandbox.writeRaw("Data/NameTextureMonster.csv", garbage);
  auto& data = sandbox.start();
  EXPECT_EQ(data.getHPMonster(0), 250);
  EXPECT_EQ(data.getHPMonster(1), 250);  // whole bytes before the cut still decode ...
  EXPECT_EQ(data.getExpMonster(1), 0);   // ... the cut field does not
  // The plain text says 1, but it is not valid encoded text, so the field reads as 0.
  EXPECT_EQ(data.getLvLMcUnloclWeapon(KNIFE), 0);
  // Rows are counted from 0 after the headers, so row 1 is the one that was cut.
  EXPECT_TRUE(sandbox.logMentions("MonsterData.csv row 1"));
  EXPECT_TRUE(sandbox.logMentions("WeaponUnlock.csv"));
}

}  // namespace
