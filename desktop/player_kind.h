#pragma once
// The kinds of player the autopilot can be, from the bot that plays well to
// one that does nothing. Chosen with --player.

#include <optional>
#include <string_view>

enum class PlayerKind { Bot, Slow, Inaccurate, Weak, Tapper, Idle };

struct PlayerTraits {
  int decideEvery = 1;  // frames between two decisions in a battle
  float aimError = 0;   // points every fighting touch lands off its aim
  bool picksItems = true;
  bool fights = true;
  bool readsField = true;  // false: touches at random over the field
};

PlayerTraits traitsOf(PlayerKind kind);
std::optional<PlayerKind> playerKindNamed(std::string_view name);
const char* nameOf(PlayerKind kind);
