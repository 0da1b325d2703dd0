// Table rows from outside: splitting, the number rules and every record's
// column reads on encoded and plain tables built from the input.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/EncodedText.h"
#include "data/TableFile.h"
#include "data/TableRecords.h"
#include "data/TextFields.h"
#include "engine/log.h"

namespace {

// Pulls the columns of each row through a fresh RowReader and drops the resulting record, as only
// the reading is under test. reportTo comes after fromRow, once the reader has been through the
// row.
template <typename Record>
void readAll(const TableFile& table) {
  for (std::size_t i = 0; i < table.rowCount(); ++i) {
    RowReader reader(table.row(i));
    Record::fromRow(reader);
    reader.reportTo(table, i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogLevel(engine::LogLevel::Error);
  engine::resetDiagnostics();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const auto fields = splitFields(input, ',');
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) joined.push_back(',');
    joined += fields[i];
    int value = 0;
    parseIntField(fields[i], value);
    // The float rule must give a finite number for any field, even text such as nan or 1e999.
    if (!std::isfinite(readFloatField(fields[i]))) std::abort();
  }
  // The second comparison allows for a final empty field that the split leaves out: "a," may come
  // back as just "a", which matches once a comma is added.
  if (joined != input && joined + "," != input) std::abort();

  // The third argument varies from 0 to 2 with the input length; a 7-byte input passes 1.
  const TableFile plain = TableFile::parse("fuzz.csv", input, size % 3, false);
  readAll<DataMonster>(plain);
  readAll<DataWeaponVulnerable>(plain);
  readAll<DataUpgradeWeapon>(plain);
  readAll<DataAmmoWeapon>(plain);
  readAll<DataTimeWeapon>(plain);
  readAll<DataWeaponApplyDamge>(plain);
  readAll<DataBonus>(plain);
  readAll<DataWeaponUpgrade>(plain);
  readAll<DataDamgeBoss>(plain);
  readAll<DataNameTextureByMonster>(plain);
  const TableFile encoded = TableFile::parse("fuzz.csv", encodeText(input, 0), 0, true);
  readAll<DataMonster>(encoded);
  return 0;
}
