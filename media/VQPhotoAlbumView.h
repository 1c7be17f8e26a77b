#pragma once
// A paged, endlessly wrapping image carousel with page dots: the images (and optionally a video cover
// first, marked with a play image), advancing by itself every 3 s when asked, reporting taps on an
// image or on the cover to its delegate. The pages are laid out with a copy of the last item before
// the first and a copy of the first after the last, so a swipe past either end lands on the copy and
// is moved at once to the real item.
#include <memory>
#include <string>
#include <vector>

#include "media/PhotoAlbumViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace base {
class Timer;
}
namespace ui {
class CustomDotPageControl;
}

class VQPhotoAlbumView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr int kVideoCoverTag = 1000;
  static constexpr double kAutoplayInterval = 3.0;
  static constexpr double kDotStripHeight = 38;

  using View::View;
  ~VQPhotoAlbumView() override;

  const std::vector<std::string>& images() const { return images_; }
  const std::string& videoCoverPath() const { return videoCoverPath_; }
  const std::string& videoURL() const { return videoURL_; }
  bool autoplay() const { return autoplay_; }
  // The images, plus one when there is a video cover.
  int64_t imagesCount() const;
  std::weak_ptr<PhotoAlbumViewDelegate> delegate;

  std::shared_ptr<ui::ScrollView> imagesScrollView();
  std::shared_ptr<ui::View> bottomView();
  std::shared_ptr<ui::CustomDotPageControl> pageControl();
  bool isAutoplaying() const;

  void resetScrollViewWithImagesArray(std::vector<std::string> images, bool autoplay);
  // An empty cover path stands for "noImg.png". Call before resetScrollViewWithImagesArray.
  void addVideoWithCoverPath(const std::string& coverPath, const std::string& videoURL);
  void refreshView();

  // A tap on a page (or a button carrying an index as its tag).
  void clickImage(ui::View& sender);
  void handleImagesScrollViewTimer();

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void layoutSubviews() override;
  void willMoveToSuperview(ui::View* newSuperview) override;

 private:
  void addImagesScrollView();
  void autoPlayScrollView();
  void stopAutoplay();

  std::vector<std::string> images_;
  std::string videoCoverPath_;
  std::string videoURL_;
  bool autoplay_ = false;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::View> bottomView_;
  std::shared_ptr<ui::CustomDotPageControl> pageControl_;
  std::shared_ptr<base::Timer> timer_;
};
