#pragma once
// A horizontally paging strip of pictures loaded from URLs that pages endlessly both ways: the
// content holds a copy of the last picture before the first and a copy of the first after the last,
// and landing on a copy snaps to the real picture. A 38-pt translucent strip at the bottom shows
// the current picture's title and a row of dots. A tap on a picture reports its index. The banner
// can advance by itself every 5 s (auto-play, off by default).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace base {
class Timer;
}

namespace ui {
class CustomDotPageControl;
class Label;
}  // namespace ui

class RXBannerViewDelegate {
 public:
  virtual ~RXBannerViewDelegate() = default;
  virtual void bannerViewClickIndex(int index) = 0;
};

class RXBannerView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kBottomHeight = 38;
  static constexpr double kAutoplayInterval = 5.0;
  static constexpr double kDotDiameter = 6;
  static constexpr double kDotSpacing = 5;

  explicit RXBannerView(const gfx::Rect& frame = {});
  ~RXBannerView() override;

  // Plain setters: nothing is rebuilt until reloadData.
  void setImagesArray(std::vector<std::string> images) { imagesArray_ = std::move(images); }
  const std::vector<std::string>& imagesArray() const { return imagesArray_; }
  void setTitleArray(std::vector<std::string> titles) { titleArray_ = std::move(titles); }
  const std::vector<std::string>& titleArray() const { return titleArray_; }
  void setAutoplay(bool autoplay) { autoplay_ = autoplay; }
  bool isAutoplay() const { return autoplay_; }
  void setDelegate(std::weak_ptr<RXBannerViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Discards everything shown and builds the pages, the strip and the dots anew (nothing without
  // pictures); the first picture shows.
  void reloadData();
  void resetScrollViewWithImagesArray(std::vector<std::string> images, bool autoplay);
  void clickImage(ui::View& view);
  // (Re)arms the repeating 5-s auto-play timer.
  void autoPlayScrollView();
  void handleImagesScrollViewTimer(base::Timer& timer);

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  size_t imagesTotal() const { return imagesTotal_; }
  std::shared_ptr<ui::ScrollView> imagesScrollView() const { return imagesScrollView_; }
  std::shared_ptr<ui::CustomDotPageControl> pageControl() const { return pageControl_; }
  std::shared_ptr<ui::Label> titleLabel() const { return title_; }
  std::shared_ptr<base::Timer> autoplayTimer() const { return autoplayTimer_; }

 private:
  void createImagesScrollView();
  void createBottomView();

  std::vector<std::string> imagesArray_;
  std::vector<std::string> titleArray_;
  bool autoplay_ = false;
  std::weak_ptr<RXBannerViewDelegate> delegate_;
  size_t imagesTotal_ = 0;
  std::shared_ptr<ui::ScrollView> imagesScrollView_;
  std::shared_ptr<ui::CustomDotPageControl> pageControl_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<base::Timer> autoplayTimer_;
};
