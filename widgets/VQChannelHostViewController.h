#pragma once
// A screen of channels: their titles as tags above a horizontally paging area, one page (a child
// screen) per channel. A page is placed, and so loads, only when its tag is first selected; swiping
// the area moves the tags along. A subclass finds its channels and hands over their pages.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/ScrollView.h"
#include "widgets/TagBarWidget.h"

class VQChannelHostViewController : public VQBaseViewController,
                                    public TagBarWidgetProtocol,
                                    public ui::ScrollViewDelegate {
 public:
  static constexpr double kTagBarHeight = 44;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  const std::shared_ptr<TagBarWidget>& tagBar() const { return tagBar_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  size_t pageCount() const { return pages_.size(); }
  // The page of channel i (none before the channels arrived).
  std::shared_ptr<ui::ViewController> pageAt(size_t index) const;

  void handleTagBarWidgetChangeTag(int index, bool forceRefresh) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 protected:
  // Adds the pages as children and the titles as tags, and selects the first page when there is one.
  void setPages(std::vector<std::shared_ptr<ui::ViewController>> pages, const std::vector<std::string>& titles);
  // The page of a tag just selected, before it is placed.
  virtual void pageWillShow(ui::ViewController& page, int index) {}

  // Only pages already placed come and go with the host: one never selected must not load because
  // the host reappeared.
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  static bool isPlaced(ui::ViewController& page);

  std::shared_ptr<TagBarWidget> tagBar_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<ui::ViewController>> pages_;
};
