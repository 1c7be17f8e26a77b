#pragma once
// A vessel filling with water: two filled wave shapes in two red tones (a sine and a cosine of the
// same frequency, a quarter wave apart) roll sideways, breathe in height and rise or fall towards
// a fill level given as a fraction of the view's height. A display link redraws both shapes every
// frame while the wave runs.
#include <memory>

#include "platform/gfx/Color.h"
#include "platform/gfx/Path.h"
#include "platform/ui/View.h"

namespace ui {
class DisplayLink;
class ShapeView;
}  // namespace ui

class TYWaterWaveView : public ui::View {
 public:
  static constexpr double kWaveGrowth = 0.56;
  static constexpr double kWaveSpeed = 0.2 / 3.14159265358979323846;
  static constexpr float kMinVariable = 1.0f;
  static constexpr float kMaxVariable = 1.6f;
  static constexpr double kAmplitudeUnit = 7;

  TYWaterWaveView();
  explicit TYWaterWaveView(const gfx::Rect& frame);
  ~TYWaterWaveView() override;

  const gfx::Color& firstWaveColor() const { return firstWaveColor_; }
  void setFirstWaveColor(const gfx::Color& color);
  const gfx::Color& secondWaveColor() const { return secondWaveColor_; }
  void setSecondWaveColor(const gfx::Color& color);
  double percent() const { return percent_; }
  // The target fill level, 0 empty to 1 full.
  void setPercent(double percent);

  // Creates the shapes and the display link when missing; the wave runs.
  void startWave();
  // Stops and drops the display link; the shapes stay as last drawn.
  void stopWave();
  // Stops, puts phase, level and breathing back and removes both shapes.
  void reset();
  bool isWaving() const { return waveDisplaylink_ != nullptr; }

  // One frame of the wave (the display link calls it).
  void updateWave();

  std::shared_ptr<ui::ShapeView> firstWaveLayer() const { return firstWaveLayer_; }
  std::shared_ptr<ui::ShapeView> secondWaveLayer() const { return secondWaveLayer_; }
  double waveAmplitude() const { return waveAmplitude_; }
  double waveCycle() const { return waveCycle_; }
  double waveGrowth() const { return waveGrowth_; }
  double offsetX() const { return offsetX_; }
  double currentWavePointY() const { return currentWavePointY_; }
  float variable() const { return variable_; }

 protected:
  void boundsDidChange(const gfx::Rect& oldBounds) override;

 private:
  void setUp();
  void resetProperties();
  void sizeChanged();
  gfx::Path wavePath(bool cosine) const;

  double waveAmplitude_ = 0;
  double waveCycle_ = 0;
  double waveSpeed_ = kWaveSpeed;
  double waveGrowth_ = kWaveGrowth;
  double waterWaveHeight_ = 0;
  double waterWaveWidth_ = 0;
  double offsetX_ = 0;
  double currentWavePointY_ = 0;
  float variable_ = kMaxVariable;
  bool increase_ = false;
  gfx::Color firstWaveColor_;
  gfx::Color secondWaveColor_;
  double percent_ = 0;
  std::shared_ptr<ui::DisplayLink> waveDisplaylink_;
  std::shared_ptr<ui::ShapeView> firstWaveLayer_;
  std::shared_ptr<ui::ShapeView> secondWaveLayer_;
};
