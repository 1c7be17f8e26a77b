#pragma once
// A screen of channels: their titles as tags above a horizontally paging area, one page (a child
// screen) per channel. A page is made and placed, and so loads, only when its tag is first
// selected; swiping the area moves the tags along. A subclass finds its channels and says how each
// page is made.
#include <functional>
#include <map>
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
  // How many channels there are.
  size_t pageCount() const { return pageCount_; }
  // The page of channel i (none before the channels arrived or before its tag was first selected).
  std::shared_ptr<ui::ViewController> pageAt(size_t index) const;
  // How many pages have been made.
  size_t madePageCount() const { return pages_.size(); }

  void handleTagBarWidgetChangeTag(int index, bool forceRefresh) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 protected:
  // Makes the page of channel i (none: that channel has no page).
  using PageMaker = std::function<std::shared_ptr<ui::ViewController>(size_t index)>;
  // The titles become tags, one page each, made by `makePage` when its tag is first selected; the
  // first is selected when there is one.
  void setPages(const std::vector<std::string>& titles, PageMaker makePage);
  // The same for pages made beforehand (a few fixed ones).
  void setPages(std::vector<std::shared_ptr<ui::ViewController>> pages, const std::vector<std::string>& titles);
  // The page of a tag just selected, before it is placed.
  virtual void pageWillShow(ui::ViewController& page, int index) {}

  // Only pages already placed come and go with the host: one never selected must not load because
  // the host reappeared.
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  static bool isPlaced(ui::ViewController& page);
  // The page of channel i, made now if it was not.
  std::shared_ptr<ui::ViewController> madePage(size_t index);

  std::shared_ptr<TagBarWidget> tagBar_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  size_t pageCount_ = 0;
  PageMaker makePage_;
  std::map<size_t, std::shared_ptr<ui::ViewController>> pages_;
};
