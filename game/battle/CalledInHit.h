#pragma once
// The hit rule of the grenade and the laser drone. It differs from the
// common rule in two ways: it leaves the resist notice to the caller (the
// grenade shows one and stops, the drone passes silently), and a shield boss
// whose shield is down takes the hit without counting it.

class BattleContext;
class Monster;
class Weapon;

// Sets the monster's hit type to a plain hit, then hits it by kind through
// the battle: the four bosses without a shield count the hit; the armoured
// and ultimate bosses take it on the shield while it is up; every other kind
// gets the regular hit with its reaction.
void hitByCalledInWeapon(BattleContext& battle, Weapon* weapon, Monster* monster);
