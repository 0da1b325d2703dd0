/*
 * Ties each player kind to its command-line name, in both directions, and to the traits that shape
 * its play.
 */
#include "player_kind.h"

#include <array>
#include <utility>

namespace {

// A new kind needs an entry here and a larger array size; without the entry, --player refuses its
// name and nameOf() answers "bot".
constexpr std::array<std::pair<PlayerKind, const char*>, 6> kNames{{
    {PlayerKind::Bot, "bot"},
    {PlayerKind::Slow, "slow"},
    {PlayerKind::Inaccurate, "inaccurate"},
    {PlayerKind::Weak, "weak"},
    {PlayerKind::Tapper, "tapper"},
    {PlayerKind::Idle, "idle"},
}};

// Half a second at 60 frames a second.
constexpr int kSlowFrames = 30;
constexpr float kMissPoints = 40;

}  // namespace

PlayerTraits traitsOf(PlayerKind kind) {
  // Starts from the defaults in PlayerTraits, which are the Bot's; each case changes only what
  // differs.
  PlayerTraits traits;
  switch (kind) {
    case PlayerKind::Bot:
      break;
    case PlayerKind::Slow:
      traits.decideEvery = kSlowFrames;
      break;
    case PlayerKind::Inaccurate:
      traits.aimError = kMissPoints;
      break;
    // Slow and Inaccurate combined, and without items.
    case PlayerKind::Weak:
      traits.decideEvery = kSlowFrames;
      traits.aimError = kMissPoints;
      traits.picksItems = false;
      break;
    case PlayerKind::Tapper:
      traits.readsField = false;
      traits.picksItems = false;
      break;
    case PlayerKind::Idle:
      traits.fights = false;
      traits.picksItems = false;
      break;
  }
  return traits;
}

std::optional<PlayerKind> playerKindNamed(std::string_view name) {
  for (const auto& [kind, text] : kNames)
    if (name == text) return kind;
  return std::nullopt;
}

const char* nameOf(PlayerKind kind) {
  for (const auto& [k, text] : kNames)
    if (k == kind) return text;
  return "bot";
}
