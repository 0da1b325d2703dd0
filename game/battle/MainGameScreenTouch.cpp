// Touches on the battlefield: the dispatch by weapon, the knife's slash
// segments with the overlap and reversal rules, the chainsaw's states and
// energy, and the shake of the battlefield picture.

#include <cmath>

#include "app/SoundManager.h"
#include "battle/BattlePicture.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "weapons/Chainsaw.h"
#include "weapons/Wound.h"

namespace {

// The rightmost hundredth of the window, like its very edges, does not start a weapon.
constexpr float kFireZoneWidth = 0.99f;
constexpr float kSawSoundPeriod = 6.5f;
// Fraction of the width of wound_ that the finger must travel before the next slash: a width of
// 100 asks for more than 55 points.
constexpr float kKnifeMoveFraction = 0.55f;
// Radians, about a quarter turn.
constexpr float kKnifeReversal = 1.57f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kSlashFade = 1.0f;
// Fraction of the saw's box width by which the energy gauge stands to the left of the saw.
constexpr float kEnergyFrameOffset = 0.6f;
// Two rectangles closer than this (points) stand at the same spot.
constexpr float kSameSpot = 10;
// Points by which a monster may exceed another at the same spot and still count as covered by it.
constexpr float kSameSize = 2;

bool touchedIsDying(Monster* monster) { return monster->getState() == STATE_DIE; }

// A strip with its size made positive, covering the same area.
engine::Rect normalised(engine::Rect rect) {
  // A negative size means the origin is at the far end: y = 100 with height -30 becomes y = 70
  // with height 30.
  if (rect.size.width < 0) {
    rect.origin.x += rect.size.width;
    rect.size.width = -rect.size.width;
  }
  if (rect.size.height < 0) {
    rect.origin.y += rect.size.height;
    rect.size.height = -rect.size.height;
  }
  return rect;
}

}  // namespace

// Returning false gives the touch up, so its moves and its end do not arrive here. A touch outside
// the firing zone returns true: it starts no weapon, but dragging it into the field still works.
bool MainGameScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (isMonsterPaused_) return false;
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  // Items come before weapons and before the end-of-game test, so a touch that picks one up does
  // not fire, and items can still be taken once isEndGame_ is set.
  if (pickItemAt(point)) return false;
  gunPosition_ = point;
  if (isEndGame_) return false;
  if (point.x <= 0 || point.x >= kFireZoneWidth * visibleSize_.width || point.y <= 0 ||
      point.y >= visibleSize_.height)
    return true;
  switch (typeOfWeapon_) {
    case KNIFE:
      knifeAngle_ = 0;
      break;
    case CHAINSAW:
      if (!chainsaw_) break;
      // An empty saw is placed but not started. The state only asks for a start; updateChainsaw
      // carries it out on its next call.
      if (getChainsawEnergy() > 0) chainsaw_->setState(CHAINSAW_START);
      placeChainsaw(point);
      // updateChainsaw plays the sound only when the timer exceeds the period. Set to exactly 6.5,
      // it passes the limit after one sawing frame has added its dt.
      sawSoundTimer_ = kSawSoundPeriod;
      break;
    case HANDGUN:
    case SHOTGUN:
    case MACHINEGUN:
    case FIREGUN:
    case SHOCKGUN:
      // The guns decide for themselves whether the touch is kept.
      return gunTouchBegan(point);
    case GRENADE:
    case DRONE:
    case HYDROBOMB:
      thrownTouchBegan(point);
      break;
  }
  return true;
}

void MainGameScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (isMonsterPaused_ || isEndGame_) return;
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  switch (typeOfWeapon_) {
    case KNIFE: {
      // When the knife lesson claims the move, no slash is made from it.
      if (knifeLessonMove(gunPosition_, point)) break;
      // The distance is measured from gunPosition_, which handleKnifeTouchMoved advances to the
      // end of the slash. A long drag therefore becomes a chain of segments, and shorter moves add
      // up until they pass the threshold. Without wound_ the threshold is 0.
      const float threshold = kKnifeMoveFraction * (wound_ ? wound_->getContentSize().width : 0);
      const engine::Vec2 d = point - gunPosition_;
      if (std::hypot(d.x, d.y) > threshold) handleKnifeTouchMoved(point);
      break;
    }
    case CHAINSAW:
      if (!chainsaw_) break;
      placeChainsaw(point);
      chainsaw_->setVisible(true);
      break;
    case HANDGUN:
    case SHOTGUN:
    case MACHINEGUN:
    case FIREGUN:
    case SHOCKGUN:
      gunTouchMoved(point);
      break;
    case GRENADE:
    case DRONE:
      thrownTouchMoved(point);
      break;
    case HYDROBOMB:
      break;
  }
}

void MainGameScreen::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (isMonsterPaused_ || isEndGame_) return;
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  switch (typeOfWeapon_) {
    case KNIFE:
      gunPosition_ = point;
      // Ends the stroke, so that the next touch can cut the same monsters again.
      resetGetKnifeHit();
      break;
    case CHAINSAW:
      if (!chainsaw_) break;
      // With energy left, updateChainsaw picks up the released state and recharges at once. An
      // empty saw first has to wait out the delay in restartChainsawRecharge.
      if (getChainsawEnergy() > 0) {
        chainsaw_->setState(CHAINSAW_RELEASED);
      } else {
        chainsaw_->setState(CHAINSAW_EMPTY);
        chainsaw_->stopAllActions();
        restartChainsawRecharge();
      }
      break;
    case MACHINEGUN:
    case FIREGUN:
    case SHOCKGUN:
      gunTouchEnded();
      break;
    case GRENADE:
    case DRONE:
      thrownTouchEnded(point);
      break;
    // The handgun, the shotgun and the bomb have nothing to do when the finger lifts.
    default:
      break;
  }
}

void MainGameScreen::onTouchCancelled(engine::Touch*, engine::Event*) {}

// --- Knife --------------------------------------------------------------------

void MainGameScreen::handleKnifeTouchMoved(const engine::Vec2& point) {
  const engine::Vec2 d = point - gunPosition_;
  const float a = std::atan2(-d.y, d.x);  // clockwise from the x axis
  // A sharp turn starts a new stroke: every monster can be cut again.
  if (std::fabs(knifeAngle_ - a) > kKnifeReversal) resetGetKnifeHit();
  // Kept for the next segment, which is compared with this one to detect a turn.
  knifeAngle_ = a;
  // The middle needs the old gunPosition_, so it is computed before the next line moves that to
  // the finger.
  const engine::Vec2 middle = (gunPosition_ + point) * 0.5f;
  gunPosition_ = point;

  // A draw of 0 picks the second knife sound, 1 to 3 the third, and anything higher the first.
  const long r = random().next(10);
  SoundManager::shareInstance()->playSoundEffect(r == 0   ? "weapon_knife2.wav"
                                                 : r <= 3 ? "weapon_knife3.wav"
                                                          : "weapon_knife1.wav");

  Wound* slash = Wound::create(DataUser::shareInstance()->getCurrentWeaponLevel(KNIFE));
  if (!slash) return;
  // The two angles have opposite signs: a is clockwise, as the rotation expects, and setAngle
  // takes the counterclockwise one. A move of (10, 10) gives a = -0.785, so the angle is 0.785 and
  // the rotation -45 degrees.
  slash->setAngle(-a);
  slash->setPosition(middle);
  slash->initVertex();
  slash->setRotation(a * kRadiansToDegrees);
  slash->setPointByAngle();
  addChild(slash, kZGuns);
  // The collision test reads the two end points of the slash, so it comes after the calls that
  // shape and place it. It runs once per slash; the fading that follows is only for show.
  updateColisionKfine(slash);
  slash->runAction(engine::Sequence::create(
      engine::FadeOut::create(kSlashFade),
      engine::CallFuncN::create([this](engine::Node* node) { removeWoundsKfine(node); })));
}

// First rejects a segment lying wholly to one side of the rectangle, then checks whether the
// corners fall on different sides of the line through the segment. Together the two tests tell
// whether the segment itself meets the rectangle, and not merely its extension.
bool MainGameScreen::isCollisionWithSegment(const engine::Rect& rect, const engine::Vec2& p1,
                                            const engine::Vec2& p2) {
  if ((p1.x < rect.minX() && p2.x < rect.minX()) || (p1.x > rect.maxX() && p2.x > rect.maxX()) ||
      (p1.y < rect.minY() && p2.y < rect.minY()) || (p1.y > rect.maxY() && p2.y > rect.maxY()))
    return false;
  const float length = std::hypot(p2.x - p1.x, p2.y - p1.y);
  // A segment without length has no direction, and the division below would be by zero.
  if (length <= 0) return false;
  const engine::Vec2 n = (p2 - p1) / length;
  const float c = n.y * p1.x - n.x * p1.y;
  // Signed distance from the line. For the segment (-5, 5) to (15, 5), n is (1, 0), c is -5 and
  // side is 5 - y. A rectangle from (0, 0) to (10, 10) gives 5 below and -5 above, a negative
  // product, so it is crossed.
  auto side = [&](float x, float y) { return n.y * x - n.x * y - c; };
  const float origin = side(rect.minX(), rect.minY());
  return origin * side(rect.minX(), rect.maxY()) < 0 || origin * side(rect.maxX(), rect.maxY()) < 0 ||
         origin * side(rect.maxX(), rect.minY()) < 0;
}

bool MainGameScreen::isCollisionWithKfine(const engine::Rect& rect, Wound* segment) {
  return segment && isCollisionWithSegment(rect, segment->getPoint1(), segment->getPoint2());
}

// Gathers the living monsters under the slash, lets applyOverlapRule drop the covered ones, then
// hits the rest in roster order. Missiles are burst first, whether or not a monster is crossed.
void MainGameScreen::updateColisionKfine(Wound* segment) {
  // The chainsaw uses this same list, so it is rebuilt from nothing for each test.
  cutMonsters_.clear();
  burstMissilesByKnife(segment);
  for (Monster* monster : monsters_) {
    if (touchedIsDying(monster) || !isCollisionWithKfine(monster->getMrect(), segment)) continue;
    cutMonsters_.pushBack(monster);
    // Both flags start true because values from an earlier slash may remain; applyOverlapRule only
    // clears them for covered monsters.
    monster->setIsApplyDamge(true);
    monster->setIsCheck(true);
  }
  // front() below needs at least one element.
  if (cutMonsters_.empty()) return;
  cutMonsters_.front()->setIsApplyDamge(true);
  applyOverlapRule([segment](const engine::Rect& rect) { return isCollisionWithKfine(rect, segment); });

  // The hit is credited to the knife held in wound_ when there is one, otherwise to the slash
  // itself.
  Weapon* knife = wound_ ? static_cast<Weapon*>(wound_) : segment;
  // By index: a hit never reshapes the list, and if it did this stays in bounds.
  for (size_t i = 0; i < cutMonsters_.size(); ++i) {
    Monster* monster = cutMonsters_.at(i);
    // Covered by an earlier monster: skipped, without stopping the slash for those after it.
    if (!monster->getIsApplyDamge()) continue;
    // The first one this stroke already cut shields the rest.
    if (!monster->getIsNotGetKnifeHit()) break;
    // A resisting monster stops the slash. It is not marked as cut, so a further slash of the same
    // stroke shows its resistance again.
    if (!DataWareHouse::shareInstance()->getVulnerableWeapon(monster->getType(), KNIFE)) {
      createResist(monster, KNIFE);
      break;
    }
    monster->setTypeHit(HIT_NORMAL);
    // Marks the monster as cut for this stroke; until resetGetKnifeHit runs, it stops later
    // slashes instead of being hurt again.
    monster->setIsNotGetKnifeHit(false);
    hitMonster(knife, monster);
  }
}

void MainGameScreen::removeWoundsKfine(engine::Node* node) { node->removeFromParentAndCleanup(true); }

// Decides which crossed monsters are covered by earlier ones in cutMonsters_. The weapon's own
// test comes in as crosses, so knife and chainsaw share the rule. The first monster has none
// before it and keeps its hit.
void MainGameScreen::applyOverlapRule(const std::function<bool(const engine::Rect&)>& crosses) {
  for (size_t i = 1; i < cutMonsters_.size(); ++i) {
    Monster* r = cutMonsters_.at(i);
    if (!r->getIsCheck()) continue;
    const engine::Rect R = r->getMrect();
    // Compares r with its predecessors, nearest first. A later comparison may overwrite the flag,
    // so the earliest predecessor that applies has the last word.
    for (size_t j = i; j-- > 0;) {
      Monster* q = cutMonsters_.at(j);
      const engine::Rect Q = q->getMrect();
      engine::Rect strip;
      if (std::fabs(R.minX() - Q.minX()) < kSameSpot && std::fabs(R.minY() - Q.minY()) < kSameSpot) {
        // At the same spot only size counts: r of 100 by 120 behind q of 99 by 121 is covered,
        // while an r of 130 by 120 stays exposed.
        if (R.size.width - Q.size.width < kSameSize && R.size.height - Q.size.height < kSameSize) {
          r->setIsApplyDamge(false);
          r->setIsCheck(false);
        } else {
          r->setIsApplyDamge(true);
        }
        continue;
      } else if (std::fabs(R.maxY() - Q.maxY()) > kSameSpot && std::fabs(R.minX() - Q.minX()) < kSameSpot) {
        // Stacked: the band of r that shows above (or below) q.
        strip = engine::Rect(R.minX(), (R.maxY() + Q.maxY()) / 2, R.size.width, R.maxY() - Q.maxY());
      } else if (std::fabs(R.minY() - Q.minY()) < kSameSpot) {
        // Side by side: the band of r that sticks out beside q.
        if (r->getPositionX() < q->getPositionX())
          strip = engine::Rect((R.minX() + Q.minX()) / 2, R.minY(), Q.minX() - R.minX(), R.size.height);
        else
          strip = engine::Rect((R.maxX() + Q.maxX()) / 2, R.minY(), R.maxX() - Q.maxX(), R.size.height);
      } else {
        // The two line up in neither direction, so q has no say over r.
        continue;
      }
      if (!crosses(Q)) continue;
      // The strip has a negative size when r is the lower one: tops at 200 and 300 give a height
      // of -100. It is normalised because the crossing tests expect the minimum to lie below the
      // maximum.
      if (crosses(normalised(strip))) {
        r->setIsApplyDamge(true);
      } else {
        r->setIsApplyDamge(false);
        r->setIsCheck(false);
      }
    }
  }
}

// --- Chainsaw -------------------------------------------------------------------

void MainGameScreen::createChainsaw() {
  DataUser* user = DataUser::shareInstance();
  if (!user->getWeaponUnlocked(CHAINSAW)) return;
  chainsawEnergyFrame_ = battlePicture("timer_boder.png");
  engine::Sprite* fill = battlePicture("timer.png");
  chainsaw_ = Chainsaw::create(user->getCurrentWeaponLevel(CHAINSAW));
  // If one part is missing, both pointers are cleared and the energy bar is not created, so the
  // other chainsaw methods do nothing.
  if (!chainsawEnergyFrame_ || !fill || !chainsaw_) {
    chainsawEnergyFrame_ = nullptr;
    chainsaw_ = nullptr;
    return;
  }
  chainsawEnergyFrame_->setPosition(0.9f * visibleSize_.width, 0.5f * visibleSize_.height);
  chainsawEnergyFrame_->setVisible(false);
  addChild(chainsawEnergyFrame_, kZDisplay);

  chainsawEnergyBar_ = engine::ProgressTimer::create(fill);
  chainsawEnergyBar_->setType(engine::ProgressTimer::Type::Bar);
  chainsawEnergyBar_->setMidpoint(engine::Vec2(1, 0));
  chainsawEnergyBar_->setBarChangeRate(engine::Vec2(0, 1));  // fills upward
  // Starts full. The percentage of this bar is the saw's energy itself; getChainsawEnergy reads it
  // from here.
  chainsawEnergyBar_->setPercentage(100);
  chainsawEnergyBar_->setPosition(chainsawEnergyFrame_->getPosition());
  chainsawEnergyBar_->setVisible(false);
  addChild(chainsawEnergyBar_, kZDisplay);

  chainsaw_->setVisible(false);
  // A placeholder position: the saw is hidden, and placeChainsaw moves it at the first touch.
  chainsaw_->setPosition(200, 200);
  addChild(chainsaw_, kZGuns);
}

// The fraction is cut off, so 0.7 percent already counts as empty. Without a bar the energy is 0.
int MainGameScreen::getChainsawEnergy() const {
  return chainsawEnergyBar_ ? static_cast<int>(chainsawEnergyBar_->getPercentage()) : 0;
}

// Moves the saw and its gauge together. For a box 200 wide and a finger at x = 500, the gauge
// stands at x = 380.
void MainGameScreen::placeChainsaw(const engine::Vec2& point) {
  if (!chainsaw_) return;
  chainsaw_->setPosition(point);
  const engine::Vec2 frame(point.x - kEnergyFrameOffset * chainsaw_->getBoundingBox().size.width, point.y);
  if (chainsawEnergyFrame_) chainsawEnergyFrame_->setPosition(frame);
  if (chainsawEnergyBar_) chainsawEnergyBar_->setPosition(frame);
}

void MainGameScreen::regenChainSaw() {
  if (!chainsaw_ || !chainsawEnergyBar_) return;
  chainsaw_->setState(CHAINSAW_RECHARGING);
  chainsaw_->stopAllActions();
  const int energy = getChainsawEnergy();
  // Draining, waiting and refilling all run as actions on the bar, so the current one must stop
  // before another takes over.
  chainsawEnergyBar_->stopAllActions();
  // The full duration is scaled by what is missing: from 40 energy the refill takes 60 percent of
  // it, which keeps the speed constant.
  const float duration = DataWareHouse::shareInstance()->getDurationRegenEnergy(0) * (100 - energy) / 100;
  chainsawEnergyBar_->runAction(engine::ProgressFromTo::create(duration, float(energy), 100));
}

// Waits, then refills through regenChainSaw. A repeated call cancels the wait under way and starts
// it again.
void MainGameScreen::restartChainsawRecharge() {
  if (!chainsawEnergyBar_) return;
  chainsawEnergyBar_->stopAllActions();
  chainsawEnergyBar_->runAction(engine::Sequence::create(
      engine::DelayTime::create(DataWareHouse::shareInstance()->getTimePendingRegenEnergy(0)),
      engine::CallFunc::create([this] { regenChainSaw(); })));
}

// Runs the saw's states once per frame. The tests are separate ifs, not a chain of else, so a
// released saw begins recharging and a started one begins cutting within the same call.
void MainGameScreen::updateChainsaw(float dt) {
  if (!chainsaw_ || !chainsawEnergyBar_) return;
  SoundManager* sound = SoundManager::shareInstance();
  // Comes before the board test, so that the sound also stops while a board covers the game.
  if (isEndGame_ || isMonsterPaused_) sound->stopSoundEffectByID(chainsawSoundId_);
  if (isBoardShown()) return;
  const int energy = getChainsawEnergy();
  if (chainsaw_->getState() == CHAINSAW_RELEASED) {
    sound->stopSoundEffectByID(chainsawSoundId_);
    chainsaw_->stopAllActions();
    chainsawEnergyBar_->stopAllActions();
    chainsaw_->setState(CHAINSAW_RECHARGE);
  }
  if (chainsaw_->getState() == CHAINSAW_RECHARGE) regenChainSaw();
  if (chainsaw_->getState() == CHAINSAW_START) {
    if (sawSoundTimer_ < kSawSoundPeriod) sawSoundTimer_ = kSawSoundPeriod;
    chainsawEnergyBar_->stopAllActions();
    chainsaw_->stopAllActions();
    chainsaw_->setState(CHAINSAW_SAWING);
    // Scaled by the energy left: starting at 50 takes half the full draining time.
    const float duration = DataWareHouse::shareInstance()->getDurationDecreaseEnergy(0) * energy / 100;
    chainsawEnergyBar_->runAction(engine::ProgressFromTo::create(duration, float(energy), 0));
    chainsaw_->saw(chainsaw_->getLevel());
  }
  if (chainsaw_->getState() == CHAINSAW_SAWING) {
    // The sound is started again after more than 6.5 seconds of sawing, with the timer counting
    // only in this state.
    if (sawSoundTimer_ > kSawSoundPeriod) {
      chainsawSoundId_ = sound->playSoundEffect("saw_cut_3.wav");
      sawSoundTimer_ = 0;
    }
    sawSoundTimer_ += dt;
    updateColisionChainsaw();
  }
  // Uses the energy read at the top of the call. The recharge does not begin here but when the
  // finger lifts, in onTouchEnded.
  if (chainsaw_->getState() == CHAINSAW_SAWING && energy <= 0) {
    sound->stopSoundEffectByID(chainsawSoundId_);
    chainsaw_->setState(CHAINSAW_EMPTY);
    chainsaw_->stopAllActions();
  }
}

// Only the half to the right of the saw's position cuts. A box of 200 by 80 at (500, 300) covers
// 500 to 600 across and 260 to 340 upwards. A hidden saw touches nothing.
bool MainGameScreen::isCollisionWithChainsaw(const engine::Rect& rect) {
  if (!chainsaw_ || !chainsaw_->isVisible()) return false;
  const engine::Size size = chainsaw_->getBoundingBox().size;
  const engine::Vec2 at = chainsaw_->getPosition();
  return rect.intersectsRect(engine::Rect(at.x, at.y - 0.5f * size.height, 0.5f * size.width, size.height));
}

void MainGameScreen::updateColisionChainsaw() {
  cutMonsters_.clear();
  burstMissiles([this](const engine::Rect& box) { return isCollisionWithChainsaw(box); });
  // Missiles have been burst already, so only the cutting of monsters depends on energy. The exact
  // percentage is used here, so 0.7 still cuts.
  if (!chainsawEnergyBar_ || chainsawEnergyBar_->getPercentage() <= 0) return;
  for (Monster* monster : monsters_) {
    // The flag spaces out the hits; without it, a monster under the saw would be hurt in every
    // frame.
    if (touchedIsDying(monster) || !monster->getIsApllyDameChainsaw() ||
        !isCollisionWithChainsaw(monster->getMrect()))
      continue;
    cutMonsters_.pushBack(monster);
    monster->setIsApplyDamge(true);
    monster->setIsCheck(true);
  }
  if (cutMonsters_.empty()) return;
  cutMonsters_.front()->setIsApplyDamge(true);
  applyOverlapRule([this](const engine::Rect& rect) { return isCollisionWithChainsaw(rect); });

  for (size_t i = 0; i < cutMonsters_.size(); ++i) {
    Monster* monster = cutMonsters_.at(i);
    // It may be sawn again once it has set this flag anew.
    monster->setIsApllyDameChainsaw(false);
    // A covered monster has lost its flag as well, so it too must wait before it can be sawn.
    if (!monster->getIsApplyDamge()) continue;
    monster->setTypeHit(HIT_NORMAL);
    // The loop ends at a resisting monster. Those behind it keep their flag and can be reached in
    // the next frame.
    if (!DataWareHouse::shareInstance()->getVulnerableWeapon(monster->getType(), CHAINSAW)) {
      createResist(monster, CHAINSAW);
      break;
    }
    hitMonster(chainsaw_, monster);
  }
}

// --- Shake ------------------------------------------------------------------------

void MainGameScreen::vibrateScreen(float duration, int amplitude, int times) {
  if (!background_ || times <= 0) return;
  // Centred first, so that a shake begun during another does not carry over its offset at that
  // moment.
  background_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
  const engine::Vec2 up(0, float(amplitude));
  background_->runAction(engine::Repeat::create(
      engine::Sequence::create(engine::MoveBy::create(duration, up), engine::MoveBy::create(duration, -up)),
      times));
}
