/*
 * Drives the information tab: a horizontal strip of channel titles above a paging scroll view with
 * one news list per channel, plus a search button and a "more" menu in the navigation bar.
 * requestNews fetches the channels and the codes that allow publishing, and setTagsArray rebuilds
 * the titles and lists only when the channels change. While the lists scroll, the titles scale
 * between neighbours. When a page settles, changePage centres its title and adds that list's view
 * on demand. The menu offers publishing only when the server sent publish codes, and the chooser's
 * pick pushes the matching form once the chooser has hidden.
 */
#include "features/information/VQInformationViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/theme/VQImage.h"
#include "features/information/VQInformationSearchViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/information/VQNewsTitleLable.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/net/JsonResponseSerializer.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

constexpr double kMenuWidth = 120;
// Works out to 15 × 1.25 + 24 = 42.75 points per row.
constexpr double kMenuRowHeight = 15 * 1.25 + 24;  // describe font line and the item margins
// The arrow's height; its width is twice this.
constexpr double kMenuArrowSize = 6;
// From the anchor to the menu's right edge.
constexpr double kMenuArrowInset = 15;
constexpr const char* kMoreImage = "information_navigationItem_icon_more";
constexpr const char* kSearchImage = "information_navigationItem_icon_search";

double screenWidth() { return ui::Screen::main().bounds().width(); }

// Dark grey at 0.97 alpha, shared by the arrow and the menu body so the two read as one shape.
gfx::Color menuTint() { return gfx::Color::rgb255(66, 66, 66, 0.97); }

// The menu's arrow: a triangle in the menu's tint whose tip, at the top middle, points at the anchor.
class MenuArrow : public ui::View {
 public:
  explicit MenuArrow(const gfx::Rect& frame) : ui::View(frame) { setBackgroundColor(gfx::Color::clearColor()); }
  void draw(gfx::DrawingContext& context, const gfx::Rect&) override {
    const gfx::Rect box = bounds();
    context.setFillColor(menuTint());
    // The tip is at the top middle and the base runs along the bottom edge.
    context.fillPath(gfx::Path().moveTo({box.midX(), 0}).lineTo({box.maxX(), box.maxY()}).lineTo({0, box.maxY()}).close());
  }
};

void rotate(const std::shared_ptr<ui::Button>& button, double angle) {
  if (!button) return;
  // Rotations are absolute, not added to the current one: an angle of 0 always brings the button
  // back upright.
  ui::View::animate(0.3, base::whileAlive(button, [angle](ui::Button& turned) {
    turned.setTransform(gfx::AffineTransform::makeRotation(angle));
  }));
}

}  // namespace

// Lists the image names used by the tab's buttons, the refresh header's arrow, the list cell's top
// flag and the default cover.
std::vector<std::string> VQInformationViewController::bundlePictures() {
  return {kMoreImage, kSearchImage, VQRefreshHeaderView::kArrowImageName, VQNewsListTableViewCell::kTopFlagImage,
          VQImage::kDefaultListCoverName};
}

// The tab keeps the shell's title; the navigation bar shows the application title when there is one.
VQInformationViewController::VQInformationViewController() { setTitle("资讯"); }

std::function<std::string()>& VQInformationViewController::applicationTitleProvider() {
  // A function-local static, so one provider is shared by every instance; it stays empty until
  // something assigns it.
  static std::function<std::string()> provider;
  return provider;
}

void VQInformationViewController::applyTitle() {
  const auto& provider = applicationTitleProvider();
  // With no provider, or one that returns an empty title, the navigation item keeps the title it
  // had.
  const std::string title = provider ? provider() : std::string();
  if (!title.empty()) navigationItem().setTitle(title);
}

void VQInformationViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  applyTitle();
  publishItemCodesArray_.clear();
  const gfx::Rect bounds = view()->bounds();
  tagsScrollView_ = std::make_shared<ui::ScrollView>();
  // The title strip takes kTagBarHeight at the top and the pager takes the rest; both stretch in
  // width, and the pager also stretches in height.
  tagsScrollView_->setFrame({0, 0, bounds.width(), kTagBarHeight});
  tagsScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  listsScrollView_ = std::make_shared<ui::ScrollView>();
  listsScrollView_->setFrame({0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  listsScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  auto me = sharedThis<VQInformationViewController>();
  // Only the pager has the screen as its scroll delegate; the scroll callbacks still compare
  // against listsScrollView_ before acting.
  listsScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(me));
  view()->addSubview(tagsScrollView_);
  view()->addSubview(listsScrollView_);
  // Keeps the empty-data placeholder above the two scroll views just added.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  moreItem_ = ui::Button::make();
  moreItem_->setFrame({0, 0, 30, 30});
  moreItem_->setImageNamed(kMoreImage);
  moreItem_->setAccessibilityLabel("更多");
  // Tapping the "more" button toggles the menu; see showMenu.
  moreItem_->addAction(ui::ControlEventTouchUpInside,
                       guarded<VQInformationViewController>(
                           [](VQInformationViewController& strong, ui::Control&) { strong.showMenu(); }));
  auto moreBarItem = std::make_shared<ui::BarButtonItem>();
  moreBarItem->setCustomView(moreItem_);
  navigationItem().setRightBarButtonItem(moreBarItem);
  auto searchButton = ui::Button::make();
  searchButton->setFrame({0, 0, 30, 30});
  searchButton->setImageNamed(kSearchImage);
  searchButton->setAccessibilityLabel("搜索");
  searchButton->addAction(ui::ControlEventTouchUpInside,
                          guarded<VQInformationViewController>(
                              [](VQInformationViewController& strong, ui::Control&) { strong.toSearchView(); }));
  auto searchBarItem = std::make_shared<ui::BarButtonItem>();
  searchBarItem->setCustomView(searchButton);
  navigationItem().setLeftBarButtonItem(searchBarItem);

  auto& center = base::NotificationCenter::defaultCenter();
  observers_.push_back(center.addObserver(
      kRefreshHomeNotification, nullptr,
      guarded<VQInformationViewController>([](VQInformationViewController& strong, const base::Notification&) {
        // A home refresh rereads the application title as well as the channels.
        strong.applyTitle();
        strong.requestNews();
      })));
  observers_.push_back(center.addObserver(
      kMenuWillAppearNotification, nullptr,
      guarded<VQInformationViewController>([](VQInformationViewController& strong, const base::Notification&) {
        // Turns the button by 3π/4, which is 135 degrees. showMenu and dismissMenu post these two
        // notifications, so the button turns when the menu opens and turns back when it closes.
        rotate(strong.moreItem_, 3 * M_PI / 4);
      })));
  observers_.push_back(center.addObserver(
      kMenuWillDisappearNotification, nullptr,
      guarded<VQInformationViewController>(
          [](VQInformationViewController& strong, const base::Notification&) { rotate(strong.moreItem_, 0); })));

  // Without an available user, no request is sent here; a later home refresh notification asks
  // again.
  if (VQUserHelper::sharedInstance().isUserAvailable()) requestNews();
}

void VQInformationViewController::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // A fresh chooser each time, so that its items and choice start from the nib's state.
  publishView_ = VQInformationPublishView::loadFromNib();
  // loadFromNib may return nothing; showPublishView tries again in that case.
  if (publishView_)
    publishView_->delegate =
        std::static_pointer_cast<VQInformationPublishViewDelegate>(sharedThis<VQInformationViewController>());
}

void VQInformationViewController::requestNews() {
  base::Value parameters = base::Value::object();
  // The token is sent only when there is one; otherwise the request body is an empty object.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  VQNetworking::sharedInstance().POST(
      "App/News", parameters,
      guarded<VQInformationViewController>(
          [](VQInformationViewController& strong, const VQNetworking::Task&, const base::Value& reply) {
            // A refused answer shows both the HUD message and the failure placeholder, even when
            // channels are already listed; network failures behave differently.
            if (base::intValue(reply, "code") != 200) {
              ++strong.newsAnswersHandled_;
              VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
              strong.showFailedToLoad();
              return;
            }
            const base::Value* data = base::member(reply, "data");
            // More than kMostChannels channels is handled like a network failure, through
            // handleNewsFailure, which also counts the answer.
            if (data && data->is_array() && data->size() > kMostChannels) {
              strong.handleNewsFailure(net::unreadableReplyError());
              return;
            }
            // Every answer, good or bad, increments newsAnswersHandled_ exactly once: here, in the
            // refused branch above, or in handleNewsFailure.
            ++strong.newsAnswersHandled_;
            // A good answer hides the placeholder even when it brings no channels.
            if (strong.emptyDataView()) strong.emptyDataView()->hide();
            std::vector<VQInformationTagModel> tags;
            if (data) tags = base::modelsFromArray<VQInformationTagModel>(*data);
            // An empty channel list keeps the current channels rather than clearing them.
            if (!tags.empty()) strong.setTagsArray(tags);
            // The publish codes are replaced on each good answer. Entries that are not objects are
            // skipped, and an absent or non-array "publish" leaves no codes, which drops the
            // menu's publish row.
            strong.publishItemCodesArray_.clear();
            if (const base::Value* publish = base::member(reply, "publish"); publish && publish->is_array()) {
              for (const base::Value& entry : *publish) {
                if (entry.is_object()) strong.publishItemCodesArray_.push_back(base::intValue(entry, "code"));
              }
            }
          }),
      guarded<VQInformationViewController>(
          [](VQInformationViewController& strong, const VQNetworking::Task&, const base::Error& error) {
            strong.handleNewsFailure(error);
          }));
}

void VQInformationViewController::handleNewsFailure(const base::Error& error) {
  ++newsAnswersHandled_;
  // With channels on screen, a failure shows only a HUD message; with none, the placeholder is
  // shown, and tapping it retries.
  if (!tagsArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  } else {
    showFailedToLoad();
  }
}

void VQInformationViewController::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // Tapping the placeholder calls requestNews again.
  placeholder->singleTapRecognizerBlock = bind(&VQInformationViewController::requestNews);
  view()->bringSubviewToFront(placeholder.get());
  placeholder->showFailedToLoad();
}

void VQInformationViewController::setTagsArray(const std::vector<VQInformationTagModel>& tags) {
  // Channels equal to the current ones, compared by model ==, leave the titles and lists
  // untouched.
  if (tags.empty() || tags == tagsArray_) return;
  tagsArray_ = tags;
  for (const auto& label : titleLabels_) label->removeFromSuperview();
  titleLabels_.clear();
  // Each list's view leaves the pager only if it was loaded; every list also leaves this
  // controller as a child.
  for (const auto& list : lists_) {
    if (list->isViewLoaded()) list->view()->removeFromSuperview();
    list->removeFromParentViewController();
  }
  lists_.clear();
  // Returns to the first page before the content size changes.
  listsScrollView_->setContentOffset({0, 0}, false);

  const double width = screenWidth();
  listsScrollView_->setPagingEnabled(true);
  listsScrollView_->setShowsHorizontalScrollIndicator(false);
  listsScrollView_->setShowsVerticalScrollIndicator(false);
  // One screen width per channel; for example, 4 channels on a 375-point screen give 1500 points
  // of content.
  listsScrollView_->setContentSize({static_cast<double>(tags.size()) * width, 0});
  for (const auto& tag : tags) {
    auto list = ui::Storyboard::instantiateAs<VQNewsListViewController>(VQNewsListViewController::kStoryboard,
                                                                        VQNewsListViewController::kIdentifier);
    // A list the storyboard cannot create is skipped, so lists_ can end up shorter than
    // titleLabels_; changePage checks the index against both.
    if (!list) continue;
    // A channel with no title gets an empty one.
    list->setTitle(tag.title.value_or(""));
    list->model = tag;
    addChildViewController(list);
    lists_.push_back(list);
  }

  tagsScrollView_->setShowsHorizontalScrollIndicator(false);
  tagsScrollView_->setShowsVerticalScrollIndicator(false);
  // Titles are laid out left to right with kTitleGap before each and after the last; the final x
  // becomes the strip's content width.
  double x = kTitleGap;
  for (size_t i = 0; i < tags.size(); ++i) {
    auto label = std::make_shared<VQNewsTitleLable>(tags[i].title.value_or(""));
    // The frame is set untransformed; the scale then shrinks the drawing about the centre.
    label->setTransform(gfx::AffineTransform{});
    label->setFrame({x, 0, label->titleSize().width, tagsScrollView_->bounds().height()});
    // Every title starts at scale 0; the changePage call at the end brings the current one to 1.
    label->setScale(0);
    label->setAutoresizingMask(ui::AutoresizingFlexibleRightMargin);
    label->setTag(static_cast<int>(i));
    label->setUserInteractionEnabled(true);
    // The index is captured by value, so each title jumps to its own page.
    label->setTapAction(guarded<VQInformationViewController>([i](VQInformationViewController& self) { self.tapTitleAt(i); }));
    tagsScrollView_->addSubview(label);
    titleLabels_.push_back(label);
    x = label->frame().maxX() + kTitleGap;
  }
  tagsScrollView_->setContentSize({x, 0});
  // The offset was reset to 0 above, so this call selects the first channel and adds its list
  // view.
  changePage(*listsScrollView_);
}

void VQInformationViewController::changePage(ui::ScrollView& scrollView) {
  const double pageWidth = listsScrollView_->bounds().width();
  // Nothing happens before layout has given the pager a width, or while there are no titles.
  if (pageWidth <= 0 || titleLabels_.empty()) return;
  // The page index is the offset divided by the page width, truncated and kept within the titles;
  // for example, offset 760 on 375-point pages gives 2.
  const size_t index =
      std::min(static_cast<size_t>(std::max(0.0, scrollView.contentOffset().x / pageWidth)), titleLabels_.size() - 1);

  const auto& title = titleLabels_[index];
  const double barWidth = tagsScrollView_->bounds().width();
  const double contentWidth = tagsScrollView_->contentSize().width;
  double offset = title->center().x - barWidth / 2;
  // Centres the chosen title in the strip, clamped to the content; a strip whose content is
  // narrower than the strip stays at 0. Example: a 375-point bar with 600 points of content and a
  // title centred at 500 gives 312.5, clamped to 225.
  offset = contentWidth < barWidth ? 0 : std::clamp(offset, 0.0, contentWidth - barWidth);
  tagsScrollView_->setContentOffset({offset, tagsScrollView_->contentOffset().y}, true);

  // Only the current title is full size; every other title goes to 0, whatever scale scrolling
  // left it at.
  for (size_t i = 0; i < titleLabels_.size(); ++i) titleLabels_[i]->setScale(i == index ? 1 : 0);

  if (index < lists_.size()) {
    auto& list = lists_[index];
    // A list's view is put into the pager the first time its page is shown, or again if it was
    // taken out. Its frame is the pager's visible bounds, so it lands at the current offset.
    if (!list->isViewLoaded() || !list->view()->superview()) {
      list->view()->setFrame(scrollView.bounds());
      listsScrollView_->addSubview(list->view());
    }
  }
}

void VQInformationViewController::tapTitleAt(size_t index) {
  // The page's x is the index times the screen width, the same width setTagsArray used for the
  // content size; changePage then runs directly.
  listsScrollView_->setContentOffset({static_cast<double>(index) * screenWidth(), 0}, false);
  changePage(*listsScrollView_);
}

void VQInformationViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != listsScrollView_.get() || titleLabels_.empty()) return;
  const double width = listsScrollView_->bounds().width();
  if (width <= 0) return;
  // p is the fractional page. For example, halfway between pages 1 and 2 gives p = 1.5, so titles
  // 1 and 2 each get scale 0.5.
  const double p = std::fabs(scrollView.contentOffset().x / width);
  const size_t i = static_cast<size_t>(p);
  // Past the last page, no title's scale changes.
  if (i >= titleLabels_.size()) return;
  titleLabels_[i]->setScale(1 - (p - static_cast<double>(i)));
  if (i + 1 < titleLabels_.size()) titleLabels_[i + 1]->setScale(p - static_cast<double>(i));
}

// The page settles both when a swipe stops and when an animated offset change ends; both cases run
// changePage.
void VQInformationViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView == listsScrollView_.get()) changePage(scrollView);
}

void VQInformationViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  if (&scrollView == listsScrollView_.get()) changePage(scrollView);
}

std::vector<std::string> VQInformationViewController::menuTitles() const {
  std::vector<std::string> titles;
  // Reads back the titles of the menu rows currently shown; the result is empty when no menu is
  // open.
  for (const auto& row : menuRows()) titles.push_back(row->currentTitle());
  return titles;
}

std::vector<std::shared_ptr<ui::Button>> VQInformationViewController::menuRows() const {
  std::vector<std::shared_ptr<ui::Button>> rows;
  if (!menuView_) return rows;
  // Rows are found two levels down: the menu's children are the arrow and the body, and the
  // buttons are children of the body.
  for (const auto& part : menuView_->subviews()) {
    for (const auto& row : part->subviews()) {
      if (auto button = std::dynamic_pointer_cast<ui::Button>(row)) rows.push_back(button);
    }
  }
  return rows;
}

void VQInformationViewController::showMenu() {
  services::Analytics::shared().event("Experience_Information_ShowMenu");
  // A second tap on "more" closes the open menu instead of building another.
  if (menuView_) {
    dismissMenu();
    return;
  }
  std::vector<std::pair<std::string, int>> items;
  // The publish row appears only when the last good answer listed publish codes; the scan row is
  // always added.
  if (!publishItemCodesArray_.empty()) items.emplace_back("发布", kPublishTag);
  items.emplace_back("扫一扫", kScanTag);

  // Posted before the menu is built, so the "more" button starts turning as the menu appears.
  base::NotificationCenter::defaultCenter().post(kMenuWillAppearNotification);
  // Anchored at the top right of the screen's view, under the "more" button: the arrow's tip at
  // the anchor, the rows below it.
  const double anchorX = view()->bounds().width() - 25;
  // With both rows, that is 2 × 42.75 = 85.5 points of rows under the 6-point arrow.
  const double rowsHeight = kMenuRowHeight * static_cast<double>(items.size());
  menuView_ = std::make_shared<ui::View>();
  // The left edge is anchorX − 120 + 15, which puts the anchor 15 points in from the right edge;
  // for example, a 375-point view gives an anchor at 350 and x = 245.
  menuView_->setFrame({anchorX - kMenuWidth + kMenuArrowInset, 0, kMenuWidth, kMenuArrowSize + rowsHeight});
  menuView_->setBackgroundColor(gfx::Color::clearColor());
  // The arrow's box is 12 by 6, with its middle at 120 − 15 − 6 + 6 = 105 inside the menu, which
  // is right under the anchor.
  menuView_->addSubview(std::make_shared<MenuArrow>(
      gfx::Rect{kMenuWidth - kMenuArrowInset - kMenuArrowSize, 0, 2 * kMenuArrowSize, kMenuArrowSize}));
  auto body = std::make_shared<ui::View>();
  body->setFrame({0, kMenuArrowSize, kMenuWidth, rowsHeight});
  body->setBackgroundColor(menuTint());
  body->layer().cornerRadius = 3;
  // Clipping keeps the rows' pressed backgrounds inside the rounded corners.
  body->setClipsToBounds(true);
  menuView_->addSubview(body);
  const auto pressed = VQColorToImage::createImageWithColor(gfx::Color::rgb255(34, 34, 34));
  for (size_t i = 0; i < items.size(); ++i) {
    auto row = ui::Button::make();
    row->setFrame({0, kMenuRowHeight * static_cast<double>(i), kMenuWidth, kMenuRowHeight});
    row->setTitle(items[i].first);
    row->setTitleColor(gfx::Color::whiteColor());
    row->titleLabel().setFont(VQFont::describeFont());
    row->setImageNamed(items[i].second == kPublishTag ? "information_navigationItem_icon_publish"
                                                      : "information_navigationItem_icon_scanQRCode");
    // Rows have no background normally; the darker image shows only while a row is pressed.
    row->setBackgroundImage(nullptr);
    row->setBackgroundImage(pressed, ui::ControlStateHighlighted);
    row->setTag(items[i].second);
    // The item's tag is copied into the action, so chooseMenuItem knows which row was pressed.
    const int tag = items[i].second;
    row->addAction(ui::ControlEventTouchUpInside, guarded<VQInformationViewController>(
                                                      [tag](VQInformationViewController& self, ui::Control&) { self.chooseMenuItem(tag); }));
    body->addSubview(row);
  }
  view()->addSubview(menuView_);
}

void VQInformationViewController::dismissMenu() {
  // Posting only when a menu exists keeps the appear and disappear notifications paired.
  if (!menuView_) return;
  base::NotificationCenter::defaultCenter().post(kMenuWillDisappearNotification);
  menuView_->removeFromSuperview();
  menuView_.reset();
}

void VQInformationViewController::chooseMenuItem(int tag) {
  // The menu closes before either action runs.
  dismissMenu();
  if (tag == kPublishTag) {
    showPublishView();
  } else if (tag == kScanTag) {
    VQSegues::vq_showScanQRCodeViewController(sharedThis<VQInformationViewController>());
  }
}

void VQInformationViewController::showPublishView() {
  // Reuses the chooser made in viewWillAppear; a new one is loaded here only if that one is
  // missing.
  if (!publishView_) publishView_ = VQInformationPublishView::loadFromNib();
  if (!publishView_) return;
  publishView_->delegate =
      std::static_pointer_cast<VQInformationPublishViewDelegate>(sharedThis<VQInformationViewController>());
  std::vector<VQInformationPublishViewItem> items;
  // Searches the publish codes kept from the last good answer.
  const auto holds = [this](int64_t code) {
    return std::find(publishItemCodesArray_.begin(), publishItemCodesArray_.end(), code) !=
           publishItemCodesArray_.end();
  };
  // Code 1008 adds the item of type 1 and code 1007 the item of type 2, in that order; with
  // neither code the chooser is shown with no items.
  if (holds(1008)) items.push_back(VQInformationPublishViewItem::createWithType(1));
  if (holds(1007)) items.push_back(VQInformationPublishViewItem::createWithType(2));
  publishView_->setItems(std::move(items));
  publishView_->show();
}

void VQInformationViewController::informationPublishViewDidHidden(VQInformationPublishView&, int64_t selectedItem) {
  // Any selection other than 1 or 2 returns here without navigating.
  if (selectedItem != 1 && selectedItem != 2) return;
  // After the chooser's dismissal has finished.
  postGuarded<VQInformationViewController>([selectedItem](VQInformationViewController& strong) {
    // Type 2 leads to the branch activity form and type 1 to the department one, matching the
    // items built in showPublishView.
    const bool branch = selectedItem == 2;
    const VQScreenNames::Name& name =
        branch ? VQScreenNames::kBranchActivityIssue : VQScreenNames::kDepartmentActivitiesIssue;
    auto form = ui::Storyboard::instantiate(name.storyboard, name.identifier);
    auto navigation = strong.navigationController();
    // Nothing is pushed if the storyboard cannot create the form or there is no navigation
    // controller.
    if (!form || !navigation) return;
    form->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(form, true);
  });
}

void VQInformationViewController::toSearchView() {
  services::Analytics::shared().event("Experience_Information_SearchButtonClick");
  auto search = ui::Storyboard::instantiate(VQInformationSearchViewController::kStoryboard,
                                            VQInformationSearchViewController::kIdentifier);
  auto navigation = navigationController();
  // Nothing is pushed when the storyboard gives no screen or this tab is not inside a navigation
  // controller.
  if (!search || !navigation) return;
  search->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(search, true);
}
