/*
 * Maps table rows to balance records by fixed column numbers. Each fromRow pulls its cells through
 * the RowReader, which supplies zeros or empty text for absent ones, so a record comes back even
 * from a short row. Records that take integers up to the end of the row also check its length,
 * because integersFrom notes no shortage.
 */
#include "data/TableRecords.h"

#include "data/Catalogue.h"

DataMonster DataMonster::fromRow(RowReader& row) {
  DataMonster m;
  m.identifier = row.integer(0);
  m.name = row.text(1);
  m.power = row.integer(2);
  m.speed = row.decimal(3);
  m.strength = row.integer(4);
  m.defence = row.integer(5);
  m.damage = row.integer(6);
  m.hitPoints = row.integer(7);
  m.maxCoinDrop = row.integer(8);
  m.score = row.integer(9);
  m.experience = row.integer(10);
  return m;
}

DataWeaponVulnerable DataWeaponVulnerable::fromRow(RowReader& row) {
  DataWeaponVulnerable v;
  v.name = row.text(0);
  v.identifier = row.integer(1);
  for (int flag : row.integersFrom(2)) v.vulnerable.push_back(flag != 0);
  row.expectColumns(2 + kWeaponCount);
  return v;
}

DataUpgradeWeapon DataUpgradeWeapon::fromRow(RowReader& row) {
  DataUpgradeWeapon u;
  for (int level = 0; level <= kWeaponLevels; ++level) {
    // Level 0 reads columns 1 and 2, level 3 reads 7 and 8, and the extra level 4 is mapped back
    // to pair 3 and reads 7 and 8 again.
    const int pair = level < kWeaponLevels ? level : kWeaponLevels - 1;
    u.damage[level] = row.integer(2 * pair + 1);
    u.cash[level] = row.integer(2 * pair + 2);
  }
  return u;
}

DataAmmoWeapon DataAmmoWeapon::fromRow(RowReader& row) {
  DataAmmoWeapon a;
  for (int level = 0; level < kWeaponLevels; ++level) {
    // Three columns per level after column 0: level 2 takes 7, 8 and 9.
    a.ammoPerPurchase[level] = row.integer(3 * level + 1);
    a.maxAmmo[level] = row.integer(3 * level + 2);
    a.price[level] = row.integer(3 * level + 3);
  }
  return a;
}

DataTimeWeapon DataTimeWeapon::fromRow(RowReader& row) {
  DataTimeWeapon t;
  t.timeApplyDame = row.decimal(1);
  t.timePendingRegenEnergy = row.decimal(2);
  t.durationRegenEnergy = row.decimal(3);
  t.durationDecreaseEnergy = row.decimal(4);
  return t;
}

DataWeaponApplyDamge DataWeaponApplyDamge::fromRow(RowReader& row) {
  DataWeaponApplyDamge d;
  d.name = row.text(0);
  d.identifier = row.integer(1);
  d.percentage = row.integersFrom(2);
  row.expectColumns(2 + kWeaponCount);
  return d;
}

DataBonus DataBonus::fromRow(RowReader& row) {
  DataBonus b;
  for (int stars = 1; stars <= 3; ++stars) b.cashForStars[stars - 1] = row.integer(stars);
  return b;
}

DataWeaponUpgrade DataWeaponUpgrade::fromRow(RowReader& row) {
  DataWeaponUpgrade w;
  for (int i = 0; i < kWeaponLevels; ++i) w.playerLevels[i] = row.integer(i + 1);
  return w;
}

DataDamgeBoss DataDamgeBoss::fromRow(RowReader& row) {
  DataDamgeBoss b;
  b.identifier = row.integer(0);
  b.damage = row.integersFrom(1);
  // A row with only the identifier gives an empty damage list, and this notes column 1 as missing.
  row.expectColumns(2);
  return b;
}

DataNameTextureByMonster DataNameTextureByMonster::fromRow(RowReader& row) {
  DataNameTextureByMonster t;
  t.identifier = row.integer(0);
  t.name = row.text(1);
  for (std::size_t column = 2; column < row.columnCount(); ++column) {
    // The last cell of a line may end in a carriage return: "a\r" is kept as "a", while a lone
    // "\r" adds no sheet.
    std::string cell = row.text(column);
    if (cleanSheetName(cell)) t.sheets.push_back(std::move(cell));
  }
  return t;
}

bool cleanSheetName(std::string& cell) {
  const auto carriageReturn = cell.find('\r');
  if (carriageReturn != std::string::npos) cell.erase(carriageReturn);
  return !cell.empty();
}
