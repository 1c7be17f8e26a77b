#pragma once
// The work-information approvals ("VQWorkInfoAssessmentViewController" of the storyboard "Manager"),
// opened by the hub with its title: two fixed channels (activities and members' own posts) as tags
// above a horizontally paging area, one pending list per channel. A channel's list is placed, and
// asks for its first page, only when its tag is first selected.
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/information/VQChannelModel.h"
#include "platform/ui/ScrollView.h"
#include "widgets/TagBarWidget.h"

class VQWorkInfoAssessmentListViewController;

class VQWorkInfoAssessmentViewController : public VQBaseViewController,
                                           public TagBarWidgetProtocol,
                                           public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQWorkInfoAssessmentViewController";
  static constexpr double kTagBarHeight = 44;

  std::vector<VQChannelModel> channelArray;

  const std::shared_ptr<TagBarWidget>& tagBar() const { return tagBar_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  std::shared_ptr<VQWorkInfoAssessmentListViewController> listAt(size_t index) const;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void handleTagBarWidgetChangeTag(int index, bool forceRefresh) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 protected:
  // Only lists already placed come and go with the container.
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  std::shared_ptr<TagBarWidget> tagBar_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<VQWorkInfoAssessmentListViewController>> lists_;
};
