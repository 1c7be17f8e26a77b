/*
 * Builds the material page and keeps its reading timer honest. viewDidLoad lays out a 60-point top
 * bar holding the timer, the web view, and a 50-point bar of two buttons along the bottom. Every
 * path that could start the timer (page loaded, page shown, return from the background, a question
 * answered, a failed submit) goes through resumeReading, which checks the shared flags first. Each
 * timer tick counts toward the idle question, and each scroll resets that count. back() decides
 * between reporting the time to "Study/ReadTime" and asking whether to leave unrecorded, and
 * submitting_ keeps a second report from starting.
 */
#include "features/study/VQStudyDataDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQFont.h"
#include "features/study/VQStudyCheckExperienceListViewController.h"
#include "features/study/VQStudyWriteExperienceViewController.h"
#include "platform/base/Strings.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kTopBarHeight = 60;
constexpr double kButtonBarHeight = 50;

void setSwipeBack(const std::shared_ptr<ui::NavigationController>& navigation, bool enabled) {
  if (!navigation) return;
  if (auto gesture = navigation->interactivePopGestureRecognizer()) gesture->setEnabled(enabled);
}

std::shared_ptr<ui::Button> experienceButton(const std::string& title, const std::string& normalImage,
                                             const std::string& highlightedImage) {
  auto button = ui::Button::make();
  button->setTitle(title);
  button->titleLabel().setFont(VQFont::describeFont());
  button->setBackgroundImage(VQColorToImage::createImageWithColor(gfx::Color::clearColor()));
  button->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()), ui::ControlStateHighlighted);
  button->setTitleColor(VQColor::color333());
  button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateHighlighted);
  button->setImage(gfx::Image::named(normalImage));
  button->setImage(gfx::Image::named(highlightedImage), ui::ControlStateHighlighted);
  return button;
}

}  // namespace

void VQStudyDataDetailViewController::viewDidLoad() {
  VQStudyWebPageViewController::viewDidLoad();
  const double width = view()->bounds().width();
  const double height = view()->bounds().height();

  topBgView_ = std::make_shared<ui::View>();
  topBgView_->setFrame({0, 0, width, kTopBarHeight});
  topBgView_->setBackgroundColor(VQColor::backgroundColor());
  topBgView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  view()->addSubview(topBgView_);
  // A timer from getInstance is reused when there is one; a new one is built from its layout only
  // otherwise.
  customTimer_ = VQCustomTimer::getInstance();
  if (!customTimer_) customTimer_ = VQCustomTimer::makeFromLayout();
  // Centred in the screen width, not the view's: on a 375-point screen x = (375 - 106) / 2 =
  // 134.5, with 10 points above and below inside the 60-point bar.
  customTimer_->setFrame({(ui::Screen::main().bounds().width() - 106) / 2, 10, 106, 40});
  topBgView_->addSubview(customTimer_);

  checkExperienceListButton_ = experienceButton("全部体会", "Study_全部体会-未选中", "Study_全部体会-选中");
  writeExperienceButton_ = experienceButton("写体会", "Study_写体会-未选中", "Study_写体会-选中");
  // Each button takes half the width of the bottom 50 points.
  checkExperienceListButton_->setFrame({0, height - kButtonBarHeight, width / 2, kButtonBarHeight});
  writeExperienceButton_->setFrame({width / 2, height - kButtonBarHeight, width / 2, kButtonBarHeight});
  for (const auto& button : {checkExperienceListButton_, writeExperienceButton_}) {
    // The flexible top margin keeps the buttons against the bottom edge when the view's height
    // changes.
    button->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleWidth);
    view()->addSubview(button);
  }
  checkExperienceListButton_->addAction(ui::ControlEventTouchUpInside, guarded<VQStudyDataDetailViewController>(
      [](VQStudyDataDetailViewController& self, ui::Control&) { self.checkExperienceListButtonClick(); }));
  writeExperienceButton_->addAction(ui::ControlEventTouchUpInside, guarded<VQStudyDataDetailViewController>(
      [](VQStudyDataDetailViewController& self, ui::Control&) { self.writeExperienceButtonClick(); }));

  // The web view fills the space between the bars: a 667-point view gives 667 - 60 - 50 = 557.
  webView()->setFrame({0, kTopBarHeight, width, height - kTopBarHeight - kButtonBarHeight});
  // Registering as the timer's delegate is what makes customTimerChanged run on each tick.
  customTimer_->delegate = sharedThis<VQStudyDataDetailViewController>();
  // The idle count starts at 1; customTimerChanged and the answers to the questions all count from
  // this value.
  noOperationTimeCount_ = 1;
  // Scroll events on the web content reset the idle count through scrollViewDidScroll.
  webView()->scrollView()->setDelegate(sharedThis<VQStudyDataDetailViewController>());

  // Time in the background is no reading time.
  auto& center = base::NotificationCenter::defaultCenter();
  backgroundObserver_ = center.addObserver(
      ui::Application::kDidEnterBackgroundNotification, nullptr,
      guarded<VQStudyDataDetailViewController>([](VQStudyDataDetailViewController& self, const base::Notification&) {
        // The flag is set before pausing, so any resumeReading call made while in the background
        // refuses to restart the timer.
        self.inBackground_ = true;
        self.customTimer_->pauseTimer();
      }));
  foregroundObserver_ = center.addObserver(
      ui::Application::kDidBecomeActiveNotification, nullptr,
      guarded<VQStudyDataDetailViewController>([](VQStudyDataDetailViewController& self, const base::Notification&) {
        // Becoming active without having been in the background changes nothing here; only a real
        // return resumes reading.
        if (!self.inBackground_) return;
        self.inBackground_ = false;
        self.resumeReading();
      }));
}

bool VQStudyDataDetailViewController::isCurrentViewControllerVisible(ui::ViewController& screen) {
  return screen.isViewLoaded() && screen.view()->window() != nullptr;
}

void VQStudyDataDetailViewController::resumeReading() {
  // Any one of these stops the timer from starting: no page loaded yet, a question open, a report
  // in flight, or the app in the background.
  if (!isLoaded_ || questionOpen_ || submitting_ || inBackground_) return;
  if (!isCurrentViewControllerVisible(*this)) return;
  customTimer_->startTimer();
}

void VQStudyDataDetailViewController::webViewDidFinishLoad(ui::WebView& webView) {
  VQStudyWebPageViewController::webViewDidFinishLoad(webView);
  // Whichever of loading and appearing comes last actually starts the timer, because each one
  // calls resumeReading.
  isLoaded_ = true;
  resumeReading();
}

void VQStudyDataDetailViewController::viewDidAppear(bool animated) {
  VQStudyWebPageViewController::viewDidAppear(animated);
  // While the page is shown the swipe-back gesture is off, so the page cannot be popped past
  // back(); it is turned on again when the page disappears.
  setSwipeBack(navigationController(), false);
  resumeReading();
}

void VQStudyDataDetailViewController::viewWillDisappear(bool animated) {
  VQStudyWebPageViewController::viewWillDisappear(animated);
  setSwipeBack(navigationController(), true);
  // The timer is paused, not ended, so the count carries on if the page shows again.
  customTimer_->pauseTimer();
}

void VQStudyDataDetailViewController::customTimerChanged() {
  // The check comes before the increment: the count is 1 on the first tick after a scroll, so with
  // kIdleTicks 120 the question comes on the 120th tick.
  if (noOperationTimeCount_ >= kIdleTicks) showIdleQuestion();
  ++noOperationTimeCount_;
}

void VQStudyDataDetailViewController::scrollViewDidScroll(ui::ScrollView&) { noOperationTimeCount_ = 1; }

void VQStudyDataDetailViewController::showIdleQuestion() {
  // The timer is paused even when a question is already open, so no time is counted behind it.
  customTimer_->pauseTimer();
  // One question at a time: while it stands open the timer is still and nothing adds another.
  if (questionOpen_) return;
  questionOpen_ = true;
  auto alert = ui::AlertView::make("是否继续阅读?", "", "取消", {"继续"});
  alert->subscribeButtonClicked(guarded<VQStudyDataDetailViewController>(
      [](VQStudyDataDetailViewController& self, ui::AlertView&, int index) {
        // The flag is cleared before acting on the answer, so the too-short question that back()
        // may raise is able to open.
        self.questionOpen_ = false;
        if (index == 1) {
          // Resetting to 1 makes the next question wait another full kIdleTicks.
          self.noOperationTimeCount_ = 1;
          self.resumeReading();
        } else {
          // Cancel leaves through back(), which either reports the time or asks about too short a
          // reading.
          self.back(nullptr);
        }
      }));
  alert->show();
}

void VQStudyDataDetailViewController::back(ui::BarButtonItem*) {
  // A repeated back while a report is in flight does nothing, so the time is never posted twice.
  if (submitting_) return;
  customTimer_->pauseTimer();
  // With kMinimumSeconds 60, a count of 59 asks the question and a count of 60 submits.
  if (customTimer_->getTimeCount() >= kMinimumSeconds) {
    submit();
  } else {
    showTooShortQuestion();
  }
}

void VQStudyDataDetailViewController::showTooShortQuestion() {
  // If another question is open, back() has already paused the timer and does nothing more.
  if (questionOpen_) return;
  questionOpen_ = true;
  auto alert = ui::AlertView::make("提示", "学习时间不足一分钟，不予以时间记录和积分奖励", "取消", {"退出"});
  alert->subscribeButtonClicked(guarded<VQStudyDataDetailViewController>(
      [](VQStudyDataDetailViewController& self, ui::AlertView&, int index) {
        self.questionOpen_ = false;
        if (index == 1) {
          // Exit pops the page without any report, then ends the timer.
          self.leave();
          self.customTimer_->endTimer();
        } else {
          // Cancel stays on the page and counts idle time afresh.
          self.noOperationTimeCount_ = 1;
          self.resumeReading();
        }
      }));
  alert->show();
}

void VQStudyDataDetailViewController::leave() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void VQStudyDataDetailViewController::submit() {
  // Set before the request and cleared in both callbacks; while it is set, back() and
  // resumeReading do nothing.
  submitting_ = true;
  const long seconds = customTimer_->getTimeCount();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["mid"] = dataID;
  parameters["time"] = seconds;
  VQProgressHUD::show();
  using Self = VQStudyDataDetailViewController;
  // The time is recorded on the server once the answer comes: the list's row and the message follow
  // it even when the page is gone by then. Only reading on and leaving need the page.
  const auto page = weakThis<Self>();
  VQNetworking::sharedInstance().POST(
      "Study/ReadTime", parameters,
      [page, seconds, reported = submitTimeBlock, row = cellIndex](const VQNetworking::Task&, const base::Value& reply) {
        auto self = page.lock();
        if (self) self->submitting_ = false;
        // On a refusal the page stays and the timer resumes, so the reader can press back again
        // and retry.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          if (self) self->resumeReading();
          return;
        }
        // The server gets seconds, while the message and the block get whole minutes by integer
        // division: 150 seconds report 2 minutes.
        const long minutes = seconds / 60;
        VQProgressHUD::showSuccessWithStatus(base::format("本次记录浏览时间%ld分钟", minutes));
        if (reported) reported(minutes, row);
        if (self) self->leave();
      },
      [page](const VQNetworking::Task&, const base::Error&) {
        // On a network failure the page stays; once it is gone, only the message appears.
        VQProgressHUD::showStatus("网络不给力，学习时间提交失败，请检查网络后再重试", 1.5);
        if (auto self = page.lock()) {
          self->submitting_ = false;
          self->resumeReading();
        }
      });
}

void VQStudyDataDetailViewController::checkExperienceListButtonClick() {
  services::Analytics::shared().event("Experience_Study_Detail_checkExperience");
  auto list = ui::Storyboard::instantiateAs<VQStudyCheckExperienceListViewController>(
      VQStudyCheckExperienceListViewController::kStoryboard, VQStudyCheckExperienceListViewController::kIdentifier);
  // If the storyboard yields no list, the tap does nothing.
  if (!list) return;
  // The list gets this material's id before it is pushed.
  list->mid = dataID;
  if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void VQStudyDataDetailViewController::writeExperienceButtonClick() {
  services::Analytics::shared().event("Experience_Study_Detail_WriteExperience");
  auto write = ui::Storyboard::instantiateAs<VQStudyWriteExperienceViewController>(
      VQStudyWriteExperienceViewController::kStoryboard, VQStudyWriteExperienceViewController::kIdentifier);
  if (!write) return;
  write->dataId = dataID;
  if (auto navigation = navigationController()) navigation->pushViewController(write, true);
}
