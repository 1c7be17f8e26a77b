#pragma once
// The round 18-point download button's face: the "download" image, a ring showing the progress with
// a stop square while downloading or two pause bars while paused, and the "finished" image.
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
}

class VQFileDownloadProgressView : public ui::View {
 public:
  // viewType values (not the model's fileStatus numbering).
  static constexpr unsigned kNormal = 0;
  static constexpr unsigned kPaused = 1;
  static constexpr unsigned kDownloading = 2;
  static constexpr unsigned kFinished = 3;
  static constexpr double kSide = 18;

  VQFileDownloadProgressView();
  explicit VQFileDownloadProgressView(const gfx::Rect& frame);

  unsigned viewType = kNormal;
  double progress = 0;  // 0 to 1
  std::shared_ptr<ui::ImageView> normalImageView;
  std::shared_ptr<ui::ImageView> finishImageView;

  void changeWithProgress(double value);
  void makeNormalStatus();
  void makePauseStatus();
  void makeDownloadingStatus();
  void makeFinishStatus();

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  void redraw();
};
