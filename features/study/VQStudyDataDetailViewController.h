#pragma once
// One study material ("VQStudyDataDetailViewController" of the storyboard "Study"): the server's page
// under a count-up reading timer. Only reading counts: the timer runs while the page is loaded and
// shown with the app in front and no question standing open. Two minutes without scrolling ask
// whether to go on; leaving reports the time read once it reaches a full minute, and the list that
// opened the page adds the minutes to its row through `submitTimeBlock`.
#include <functional>
#include <memory>
#include <string>

#include "features/study/VQStudyWebPageViewController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "widgets/VQCustomTimer.h"

namespace ui {
class AlertView;
class Button;
}  // namespace ui

class VQStudyDataDetailViewController : public VQStudyWebPageViewController,
                                        public ui::ScrollViewDelegate,
                                        public VQCustomTimerDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyDataDetailViewController";
  static constexpr long kIdleTicks = 120;
  static constexpr long kMinimumSeconds = 60;

  std::string dataID;
  long cellIndex = 0;
  // (minutes, row index), after a reading time was recorded.
  std::function<void(long, long)> submitTimeBlock;

  std::string itemID() const override { return dataID; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void back(ui::BarButtonItem* sender) override;

  void checkExperienceListButtonClick();
  void writeExperienceButtonClick();

  void customTimerChanged() override;
  void webViewDidFinishLoad(ui::WebView& webView) override;

  static bool isCurrentViewControllerVisible(ui::ViewController& screen);

  const std::shared_ptr<VQCustomTimer>& customTimer() const { return customTimer_; }
  bool isLoaded() const { return isLoaded_; }
  long noOperationTimeCount() const { return noOperationTimeCount_; }
  bool isSubmitting() const { return submitting_; }

 private:
  // The reader scrolled: no longer idle.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  // Starts (or goes on with) the timer when reading is possible at all.
  void resumeReading();
  void showIdleQuestion();
  void showTooShortQuestion();
  void submit();
  void leave();

  std::shared_ptr<VQCustomTimer> customTimer_;
  std::shared_ptr<ui::View> topBgView_;
  std::shared_ptr<ui::Button> checkExperienceListButton_;
  std::shared_ptr<ui::Button> writeExperienceButton_;
  bool isLoaded_ = false;
  long noOperationTimeCount_ = 1;
  bool questionOpen_ = false;
  bool submitting_ = false;
  bool inBackground_ = false;
  base::NotificationCenter::Token backgroundObserver_;
  base::NotificationCenter::Token foregroundObserver_;
};
