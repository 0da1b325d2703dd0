#pragma once
// What a run did, watched from outside the game after every frame: the
// screens entered in order and, per battle, its stage, attempt, outcome,
// gate, kills, score, cash, longest frame and 99th-percentile frame, and how
// many pictures were decoded. Written as JSON at exit.

#include <set>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class RunReport {
 public:
  struct Battle {
    int world = 0, level = 0, attempt = 1;
    std::string result = "running";
    int stars = 0;
    int gateBlood = 0, gateBloodMax = 0;
    int kills = 0;
    double score = 0, scoreTotal = 0;
    int cashBefore = 0, cashAfter = 0;
    int frames = 0;  // game frames from the battle's start to its result board
    double maxFrameMs = 0;
    std::vector<float> frameMs;  // every frame's wall time, for the percentile
    // The time 99 % of the battle's frames stay within.
    double p99FrameMs() const;
  };

  // After every frame, with that frame's wall time.
  void afterFrame(double frameMs);
  // Battles that reached their result board.
  int finishedBattles() const;
  // The last battle was lost, and its level has been lost `losses` times
  // since it was last won (levels played in between, for cash, say, do not
  // break the row).
  bool givenUp(int losses) const { return lostInARow(battles_, losses); }
  static bool lostInARow(const std::vector<Battle>& battles, int losses);
  // A battle of that stage (0-based) reached its won board.
  bool won(int world, int level) const;
  const std::vector<Battle>& battles() const { return battles_; }
  const std::vector<std::string>& screens() const { return screens_; }

  std::string toJson(unsigned long long frames, double wallSeconds) const;
  // False when the file cannot be written.
  bool write(const std::string& path, unsigned long long frames, double wallSeconds) const;

  // The class name of the screen a scene shows (its first child), or "".
  static std::string screenOf(const engine::Scene* scene);

 private:
  void watchScreens();
  void watchBattle(double frameMs);

  std::vector<std::string> screens_;
  const engine::Scene* lastScene_ = nullptr;
  std::vector<Battle> battles_;
  const void* battleSeen_ = nullptr;  // identity only, never dereferenced
  std::set<int> deadOrderNumbers_;
};
