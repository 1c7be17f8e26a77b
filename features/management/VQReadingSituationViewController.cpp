/*
 * Hosts the two tabbed reader lists side by side in a paging scroll view, switched by a segmented
 * control in the title. The tab and the scroll position are kept in step, and a list's view is
 * added and its first page loaded only when it is first shown. Below the non-readers' page a
 * remind button, hidden from the notice's publisher, offers a push or a text message reminder sent
 * to kRemindPath. notifacationId must be set before the view loads, because each list copies it
 * when it is made.
 */
#include "features/management/VQReadingSituationViewController.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQReadingSituationListViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"

using Screen = VQReadingSituationViewController;

namespace {

// The spaces pad the segment titles.
constexpr const char* kReadersTitle = " 已读人员 ";
constexpr const char* kNonReadersTitle = " 未读人员 ";

double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  initView();
  // Shows the first tab and starts its list.
  tagLabelClick();
}

void Screen::initView() {
  segmentedControl = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{kReadersTitle, kNonReadersTitle});
  segmentedControl->setSelectedSegmentIndex(0);
  gfx::TextAttributes normal;
  normal.font = gfx::Font::systemFont(16);
  normal.foregroundColor = gfx::Color::whiteColor();
  segmentedControl->setTitleTextAttributes(normal, ui::ControlStateNormal);
  gfx::TextAttributes selected;
  selected.font = gfx::Font::systemFont(17);
  // Red for the selected title.
  selected.foregroundColor = gfx::Color::rgba(1, 0, 0);
  segmentedControl->setTitleTextAttributes(selected, ui::ControlStateSelected);
  segmentedControl->setSelectionIndicatorColor(gfx::Color::whiteColor());
  segmentedControl->setSelectionIndicatorInsets({});
  segmentedControl->setSegmentBorderWidth(0);
  segmentedControl->setBackgroundColor(gfx::Color::clearColor());
  segmentedControl->layer().borderColor = gfx::Color::whiteColor();
  segmentedControl->layer().borderWidth = 1;
  segmentedControl->layer().cornerRadius = 2;
  segmentedControl->sizeToFit();
  segmentedControl->addAction(ui::ControlEventValueChanged,
                              guarded<Screen>([](Screen& screen, ui::Control&) { screen.tagLabelClick(); }));
  auto titleView = std::make_shared<ui::View>();
  titleView->setFrame({0, 0, 180, 44});
  const gfx::Size size = segmentedControl->frame().size;
  // Centres the control in the 180 by 44 title view.
  segmentedControl->setFrame({(180 - size.width) / 2, (44 - size.height) / 2, size.width, size.height});
  titleView->addSubview(segmentedControl);
  navigationItem().setTitleView(titleView);

  listsScrollView = std::make_shared<ui::ScrollView>(view()->bounds());
  listsScrollView->setPagingEnabled(true);
  // Two screens wide and 0 high, so the view pages only sideways.
  listsScrollView->setContentSize({2 * screenWidth(), 0});
  listsScrollView->setShowsHorizontalScrollIndicator(false);
  listsScrollView->setShowsVerticalScrollIndicator(false);
  listsScrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<Screen>()));
  view()->addSubview(listsScrollView);

  pushButton = ui::Button::make();
  pushButton->setTitle(kRemindTitle);
  pushButton->setTitleColor(gfx::Color::whiteColor());
  pushButton->setBackgroundColor(VQColor::themeColor());
  pushButton->addAction(ui::ControlEventTouchUpInside, guarded<Screen>([](Screen& screen, ui::Control&) { screen.sendClick(); }));
  view()->addSubview(pushButton);

  addControllers();
  // The remind button starts hidden, with no room kept for it.
  setPushButtonShown(false);
}

void Screen::addControllers() {
  // Index 0 is readers and 1 is non-readers. A list that fails to instantiate is skipped, and
  // pageSettled later resets typeIndex from the list's position.
  for (int64_t index = 0; index < 2; ++index) {
    auto list = ui::Storyboard::instantiateAs<VQReadingSituationListViewController>(
        VQReadingSituationListViewController::kStoryboard, VQReadingSituationListViewController::kIdentifier);
    if (!list) continue;
    list->typeIndex = index;
    list->notifacationId = notifacationId;
    addChildViewController(list);
  }
}

std::shared_ptr<VQReadingSituationListViewController> Screen::page(size_t index) const {
  const auto& children = childViewControllers();
  if (index >= children.size()) return nullptr;
  // Null for an index past the children or a child of another type.
  return std::dynamic_pointer_cast<VQReadingSituationListViewController>(children[index]);
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  // The list area shrinks by the button's room only while the button shows; the button is always
  // placed at the bottom.
  listsScrollView->setFrame({0, 0, bounds.width(), bounds.height() - pushButtonHeightSpaceConstraint});
  pushButton->setFrame({0, bounds.height() - kPushButtonRoom, bounds.width(), kPushButtonRoom});
}

void Screen::setPushButtonShown(bool shown) {
  pushButtonHeightSpaceConstraint = shown ? kPushButtonRoom : 0;
  pushButton->setHidden(!shown);
  view()->setNeedsLayout();
}

void Screen::tagLabelClick() {
  // No selection (-1) is treated as the first tab.
  const int selected = std::max(0, segmentedControl->selectedSegmentIndex());
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  // With no user signed in the notice counts as someone else's.
  const bool ownNotice = user && user->userID == notifacationPublisherId;
  // The non-readers can be reminded from their page, by anyone but the notice's own publisher.
  setPushButtonShown(selected == 1 && !ownNotice);
  // Jumps without animation to the tab's page, then settles on it.
  listsScrollView->setContentOffset({selected * listsScrollView->frame().width(), 0}, false);
  pageSettled();
}

void Screen::pageSettled() {
  const double width = listsScrollView->frame().width();
  if (width <= 0) return;
  // The offset over the width is truncated and capped at 1. Example: width 375 and offset 375 give
  // 1, offset 200 gives 0.
  const size_t index = std::min<size_t>(1, static_cast<size_t>(std::max(0.0, listsScrollView->contentOffset().x / width)));
  // A page scrolled to by hand first selects its tab. tagLabelClick then sets the offset to that
  // page's start and settles again, now matching.
  if (segmentedControl->selectedSegmentIndex() != static_cast<int>(index)) {
    segmentedControl->setSelectedSegmentIndex(static_cast<int>(index));
    tagLabelClick();
    return;
  }
  auto list = page(index);
  if (!list) return;
  list->typeIndex = static_cast<int64_t>(index);
  // A list's view is added the first time its page shows.
  if (!list->view()->superview()) {
    list->view()->setFrame(listsScrollView->bounds());
    listsScrollView->addSubview(list->view());
  }
  // Only the first call on each list loads anything.
  list->beginLoading();
}

void Screen::sendClick() {
  auto sheet = ui::ActionSheet::make("默认全部未读人员", "取消", "", {"消息推送", "短信提醒"});
  sheet->subscribeButtonClicked(guarded<Screen>([](Screen& screen, ui::ActionSheet& shown, int index) {
    const std::string title = shown.buttonTitleAtIndex(index);
    // "1" asks for a push and "2" for a text message; cancel does neither.
    if (title == "消息推送") screen.requestPushNotifacation("1");
    if (title == "短信提醒") screen.requestPushNotifacation("2");
  }));
  sheet->showInView(view());
}

void Screen::requestPushNotifacation(const std::string& type) {
  // Only one reminder request runs at a time until its answer or failure clears the flag.
  if (reminding_) return;
  reminding_ = true;
  VQProgressHUD::show();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["type"] = type;
  parameters["id"] = notifacationId;
  VQNetworking::sharedInstance().POST(
      kRemindPath, parameters,
      // The reminders went out (or not) whether or not the screen is still open: the overlay says so.
      [weak = weakThis<Screen>()](const VQNetworking::Task&, const base::Value& reply) {
        // The flag is cleared only if the screen is still there; the overlay is dismissed either
        // way.
        if (auto screen = weak.lock()) screen->reminding_ = false;
        VQProgressHUD::dismiss();
        if (base::intValue(reply, "code") == 200) {
          VQProgressHUD::showSuccessWithStatus(base::stringValue(reply, "msg"));
        } else {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
        }
      },
      [weak = weakThis<Screen>()](const VQNetworking::Task&, const base::Error& error) {
        if (auto screen = weak.lock()) screen->reminding_ = false;
        VQProgressHUD::dismiss();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}
