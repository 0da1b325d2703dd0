/*
 * Builds the lists of texture file names for each destination. Three of them are handed on from
 * DataWareHouse as they are, while the battle's list is put together from the monsters to load,
 * the unlocked weapons and the stored world. Levels and the world are stored from 0 but numbered
 * from 1 in file names, hence the + 1 at several places.
 */
#include "screens/LoadingTextureNames.h"

#include <iterator>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/key_value_store.h"

namespace {

// Keeps the order and does not look for duplicates, so a name in both lists is then loaded and
// counted twice.
void append(std::vector<std::string>& names, const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
}

// What every battle shows that no table names: the pages of its fonts, the
// monsters' shadow, the burst and effect sheets, the pause screen's sheet
// and the gate's fall.
constexpr const char* kBattlePictures[] = {
    "fontStroke_44.png",           "fontStroke_50.png", "fontStroke_60.png",
    "fontStroke_70.png",           "fontOrange_70.png", "fontOrange_75.png",
    "fontOrange_130.png",          "fontKomica_55.png", "shadow_monster.png",
    "particle_collect_coin.png",   "symbol_dollar.png", "starExplosion.png",
    "soundBatchNodePS.png",        "gate_destroy0.png", "effect unlock weapon_default.png",
    "Effect_Level_Up_default.png",
};

// numbered("chainsaw_lv", 2, ".png") gives "chainsaw_lv2.png".
std::string numbered(const char* stem, int number, const char* suffix) {
  return stem + std::to_string(number) + suffix;
}

}  // namespace

std::vector<std::string> textureNamesForUpgrade() {
  return DataWareHouse::shareInstance()->getNameTextureUpgrade();
}

std::vector<std::string> textureNamesForSelectLevel() {
  return DataWareHouse::shareInstance()->getNameTextureSelectLevel();
}

std::vector<std::string> textureNamesForCollection() {
  return DataWareHouse::shareInstance()->getNameTextureCollection();
}

std::vector<std::string> textureNamesShownInEveryBattle() {
  return {std::begin(kBattlePictures), std::end(kBattlePictures)};
}

std::vector<std::string> textureNamesForMainGame() {
  auto* data = DataWareHouse::shareInstance();
  auto* user = DataUser::shareInstance();
  std::vector<std::string> names = data->getNameTextureActionPhase();
  for (TypeOfMonster kind : data->getListTypeMonsterToLoad())
    append(names, data->getNameTextureByMonster(kind));
  for (TypeOfWeapons weapon : user->getListWeaponUnlocked()) {
    const int level = user->getCurrentWeaponLevel(weapon);
    // HYDROBOMB gets no in-game image entry here; its names come only from
    // getNameTextureByWeapon(). The level is passed on counted from 0.
    if (weapon != HYDROBOMB)
      names.push_back(GlobalObject::shareInstance()->getPlistWeaponImageInGame(weapon, level) + ".png");
    append(names, data->getNameTextureByWeapon(weapon));
    if (weapon == CHAINSAW) names.push_back(numbered("chainsaw_lv", level + 1, ".png"));
    if (weapon == GRENADE) names.push_back(numbered("granade_lv", level + 1, ".png"));
  }
  // A missing value reads as 0 and so means world 1. A stored 2 with gate level 1 gives
  // "mapBatchNode_3.png", "columnBatchNode_3.png" and "gateWorld3Lv2BatchNode.png".
  const int world = engine::KeyValueStore::instance().getInteger("CurrentWorld", 0) + 1;
  names.push_back(numbered("mapBatchNode_", world, ".png"));
  names.push_back(numbered("columnBatchNode_", world, ".png"));
  names.push_back("gateWorld" + std::to_string(world) + "Lv" +
                  std::to_string(user->getCurGateBoodLevel() + 1) + "BatchNode.png");
  return names;
}
