#pragma once
// The tabbed reading situation of a notice ("VQReadingSituationViewController" of the storyboard
// "Manager"): the readers and the non-readers side by side on a paged scroll view, each a list of
// its own that loads when first shown, and a remind button that sends the non-readers a push
// message or an SMS ("Notice/Remind"). The opener sets the notice id and the publisher id.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/ScrollView.h"

namespace ui {
class Button;
class SegmentedControl;
}  // namespace ui

class VQReadingSituationListViewController;

class VQReadingSituationViewController : public VQBaseViewController, public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQReadingSituationViewController";
  static constexpr const char* kRemindPath = "Notice/Remind";
  static constexpr const char* kRemindTitle = "提醒";
  // The room the remind button takes at the bottom while shown.
  static constexpr double kPushButtonRoom = 50;

  std::string notifacationId;
  std::string notifacationPublisherId;
  std::shared_ptr<ui::SegmentedControl> segmentedControl;
  std::shared_ptr<ui::ScrollView> listsScrollView;
  std::shared_ptr<ui::Button> pushButton;
  double pushButtonHeightSpaceConstraint = 0;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  bool isReminding() const { return reminding_; }
  std::shared_ptr<VQReadingSituationListViewController> page(size_t index) const;

  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override { pageSettled(); }
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override { pageSettled(); }

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void tagLabelClick();
  void sendClick();

 private:
  // Sends the remind: "1" a push message, "2" an SMS. One at a time: a second tap while one is on
  // its way sends nothing.
  void requestPushNotifacation(const std::string& type);
  void initView();
  void addControllers();
  void pageSettled();
  void setPushButtonShown(bool shown);
  bool reminding_ = false;
};
