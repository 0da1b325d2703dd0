#pragma once
// Stands between the menus and the heavy screens: gathers every texture the
// next screen needs, loads them one at a time on the engine's loader while
// a bar fills, then fades into that screen. A destination it does not know
// loads nothing and the screen stays.

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Armature;
class ProgressTimer;
class Sprite;
class Texture;
}  // namespace engine

class LoadingScreen : public engine::Layer, public ScreenPattern<LoadingScreen> {
 public:
  static constexpr int kTagBar = 1;
  static constexpr int kTagWorker = 2;
  static constexpr float kBuildDelay = 0.1f;
  static constexpr float kBarStepTime = 0.3f;
  static constexpr float kFadeToDestination = 0.4f;

  // The loading screen for `destination` (2 upgrade, 3 battle, 4 level
  // selection, 5 collections).
  static engine::Scene* scene(int destination);

  bool init() override;
  void createSprites(float dt);
  void backgroudSetup();
  void loadingTextSetup();
  void setUpLoadingBar();
  void updateFirstTime(float dt);
  void loadingForScreenByID(int destination);
  void loadingUpgrade();
  void loadingMainGame();
  void loadingSelectlevel();
  void loadingCollection();
  void initTotalUpgrade();
  void initTotalTextureMainGame();
  void initTotalSelectLevel();
  void initTotalCollection();
  void updateLoading(float dt);
  void loadingCallBack2(engine::Texture* texture);
  // Uploads a loaded texture to the renderer in use, if any, so the
  // destination's first frames do not stall on it.
  static void prepare(engine::Texture* texture);
  void doneRunningPercentBar();

  int getDestination() const { return destination_; }
  const std::vector<std::string>& getNames() const { return names_; }
  int getTotal() const { return total_; }
  int getLoaded() const { return loaded_; }
  engine::ProgressTimer* getProgressBar() const { return progressBar_; }

 private:
  friend class ScreenPattern<LoadingScreen>;
  LoadingScreen() = default;
  void releaseResources();
  void takeNames(std::vector<std::string> names);

  engine::Size winSize_;
  int destination_ = 0;
  std::vector<std::string> names_;
  int total_ = 0;
  int loaded_ = 0;
  bool busy_ = false;
  engine::ProgressTimer* progressBar_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* caption_ = nullptr;
};
