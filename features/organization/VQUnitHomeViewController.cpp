/*
 * Builds a branch's home page in code: a header laid over the table, holding a background, a round
 * avatar, the unit and branch labels, a follow button and a pull indicator, above activity rows
 * fed page by page through a PagedFeed. viewDidLoad wires the feed's load to requestPage and
 * starts the first refresh. Each page then ends in handleReply, which refreshes the header model
 * and appends rows, or in handleFailure. Scrolling drives both the header's stretch, through the
 * header* fields that viewDidLayoutSubviews reads, and pull-to-refresh through the process-wide
 * refreshArmed flag. The follow button posts a toggle and reports success to
 * branchSubscribeStatus.
 */
#include "features/organization/VQUnitHomeViewController.h"

#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/base/ProcessReset.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

using Screen = VQUnitHomeViewController;

namespace {

// Side of the square avatar; half of it is the corner radius, which makes the avatar a circle.
constexpr double kAvatarSize = 70;
// Size of the follow button; half its height is the corner radius, which gives it rounded ends.
constexpr double kFollowWidth = 64;
constexpr double kFollowHeight = 28;
// What the avatar shows until the branch's picture has come, and when the branch has none.
constexpr const char* kAvatarPlaceholder = "information_icon_头像";

}  // namespace

void Screen::registerScreen() { ui::Storyboard::registerScreen<Screen>(kStoryboard, kIdentifier); }

// The function-local static runs the lambda once, so the flag is allocated and its reset hook
// registered a single time; the reset clears the flag at the Screens stage.
bool& Screen::refreshArmed() {
  static bool* armed = [] {
    auto* made = new bool(false);  // lives for the process
    base::registerReset(base::ResetStage::Screens, [made] { *made = false; });
    return made;
  }();
  return *armed;
}

void Screen::heartbeatView(const std::shared_ptr<ui::View>& view, double duration, double maxSize,
                           double durationPerBeat) {
  // Returns at once for a null view or a beat of 0.1 s or less; the comparison is made in float.
  if (!view || !(static_cast<float>(durationPerBeat) > 0.1f)) return;
  std::vector<ui::AnimationValue> values;
  for (double scale : {0.8, maxSize, maxSize - 0.3, 1.0}) {
    values.emplace_back(ui::Transform3D::makeScale(scale, scale, 1));
  }
  // The key times place the four scales at 5%, 20%, 60% and the end of each beat.
  auto beat = ui::KeyframeAnimation::make("transform", std::move(values), {0.05, 0.2, 0.6, 1.0}, durationPerBeat);
  // A fractional count plays part of a beat: 0.35 s at 0.5 s per beat gives 0.7 repeats.
  beat->repeatCount = static_cast<float>(duration / durationPerBeat);
  beat->fillMode = ui::FillMode::Forwards;
  view->layer().addAnimation(beat, "heartbeatView");
}

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党支部主页");
  view()->setBackgroundColor(VQColor::backgroundColor());
  // The state is reset before the first request so a reused screen starts with no rows and no
  // placeholder.
  isEmptyData = false;
  isRefreshing = false;
  listArray.clear();

  tableView = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  view()->addSubview(tableView);
  // The header is added to the view after the table, so it is drawn above the rows.
  setUpHeader();

  VQNewsListTableViewCell::registerNib();
  tableView->registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
  // The rows start under the header, which floats above the list and stretches when it is pulled.
  tableView->setTableHeaderView(std::make_shared<ui::View>(gfx::Rect{0, 0, view()->bounds().width(), kHeaderHeight}));
  tableView->setTableFooterView(std::make_shared<ui::View>());
  // Every page, opening, load-more or retry, is asked for through requestPage.
  feed_->load = bind(&Screen::requestPage);
  feed_->installFooter(*tableView);
  auto self = sharedThis<Screen>();
  // The table holds the screen only through weak pointers.
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Asks for the opening page, which goes without a "last_id".
  feed_->refresh();
}

void Screen::setUpHeader() {
  headerView = std::make_shared<ui::View>();
  headerView->setClipsToBounds(true);
  backgroundImageView = std::make_shared<ui::ImageView>();
  backgroundImageView->setBackgroundColor(VQColor::themeColor());
  backgroundImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarView = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, kAvatarSize, kAvatarSize});
  avatarView->layer().cornerRadius = kAvatarSize / 2;
  avatarView->layer().borderColor = gfx::Color::rgba(1, 1, 1, 1);
  avatarView->layer().borderWidth = 3;
  avatarView->layer().masksToBounds = true;
  avatarView->setClipsToBounds(true);
  infoView = std::make_shared<ui::View>();
  unitNameLabel = std::make_shared<ui::Label>();
  branchNameLabel = std::make_shared<ui::Label>();
  for (const auto& label : {unitNameLabel, branchNameLabel}) {
    label->setFont(VQFont::titleFont());
    label->setTextColor(gfx::Color::whiteColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    infoView->addSubview(label);
  }
  followButton = ui::Button::make();
  followButton->setTitle("+ 关注", ui::ControlStateNormal);
  followButton->setTitle("已关注", ui::ControlStateSelected);
  followButton->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
  followButton->layer().cornerRadius = kFollowHeight / 2;
  followButton->layer().borderWidth = 1;
  followButton->layer().borderColor = gfx::Color::whiteColor();
  // Stays hidden until a reply says the branch can be followed, and applyFollowButton decides
  // that.
  followButton->setHidden(true);
  followButton->addAction(ui::ControlEventTouchUpInside,
                          guarded<Screen>([](Screen& screen, ui::Control&) { screen.followBranch(); }));
  indicatorView = std::make_shared<ui::ActivityIndicatorView>();
  // With this set, each stopAnimating call also hides the indicator.
  indicatorView->setHidesWhenStopped(true);
  // The background goes in first so every other part sits above it; the indicator is last and on
  // top.
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{backgroundImageView, avatarView, infoView,
                                                                           followButton, indicatorView}) {
    headerView->addSubview(part);
  }
  view()->addSubview(headerView);
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  tableView->setFrame(bounds);
  // While the list is pulled, headerViewLeft and headerViewRight are negative, so the header
  // widens. At y = −40 both are −20, the width grows by 40 and the height becomes 208.
  const double width = bounds.width() - headerViewLeft - headerViewRight;
  headerView->setFrame({headerViewLeft, headerViewY, width, headerViewHeight});
  backgroundImageView->setFrame(headerView->bounds());
  const double infoHeight = 50;
  // The labels sit infoViewButtom above the header's bottom: with 168 and 25 that is 168 − 25 − 50
  // = 93.
  const double infoTop = headerViewHeight - infoViewButtom - infoHeight;
  infoView->setFrame({0, infoTop, width, infoHeight});
  unitNameLabel->setFrame({15, 0, width - 30, 25});
  branchNameLabel->setFrame({15, 25, width - 30, 25});
  // The avatar sits 4 above the labels but never higher than 8: 93 − 70 − 4 = 19, or 44 when
  // infoViewButtom is 0.
  avatarView->setFrame({(width - kAvatarSize) / 2, std::max(8.0, infoTop - kAvatarSize - 4), kAvatarSize, kAvatarSize});
  followButton->setFrame({width - kFollowWidth - 15, 15, kFollowWidth, kFollowHeight});
  indicatorView->setFrame({(width - 20) / 2, 4, 20, 20});
}

// Serves as the tap action of the failed-to-load placeholder.
void Screen::requestList() { feed_->retry(); }

void Screen::requestPage(const PagedFeed::Page& page) {
  base::Value parameters = base::Value::object();
  // Without a logged-in token an empty string is sent.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["branch_id"] = branchID;
  // The opening page goes without one.
  if (!page.lastID.empty()) parameters["last_id"] = page.lastID;
  parameters["page_size"] = kPageSize;
  // Each outcome gets two handlers from feed_->answering: the first for a page still current, the
  // second for one superseded.
  VQNetworking::sharedInstance().POST(
      kListPath, parameters,
      feed_->answering(
          page,
          guarded<Screen>([page](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
            screen.handleReply(page, reply);
          }),
          // A page since superseded (a pull meanwhile) keeps out of the list; its refusal still shows.
          guarded<Screen>([](Screen&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      feed_->answering(
          page,
          guarded<Screen>([page](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
            screen.handleFailure(page, error);
          }),
          guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
            screen.sayFailure(error);
          })));
}

void Screen::stopPullIndicator() {
  indicatorView->stopAnimating();
  isRefreshing = false;
}

void Screen::handleReply(const PagedFeed::Page& page, const base::Value& reply) {
  // Any reply ends the pull indicator's spin, even one the feed then turns away.
  indicatorView->stopAnimating();
  // A reply the feed does not accept goes no further; it may be routed to handleFailure.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { handleFailure(page, error); })) return;
  if (page.replaces()) {
    // A first page starts the list over, whatever the server answered.
    listArray.clear();
    tableView->reloadData();
    stopPullIndicator();
  }
  // A refusal leaves the rows as they were (emptied already for a first page) and shows the
  // server's message.
  if (base::intValue(reply, "code") != 200) {
    stopPullIndicator();
    feed_->refused(page);
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  emptyDataView()->hide();
  isRefreshing = false;
  // The header fields are read from the reply's top level. A reply they cannot be read from gives
  // a default model, so canSubscribe is false, the button hides and the labels rise to 25.
  infoModel = base::modelFromDictionary<VQUnitHomeInfoModel>(reply).value_or(VQUnitHomeInfoModel{});
  configureTableViewHeaderView();
  std::vector<VQNewsCellModel> rows;
  // A reply without "data" adds no rows, but the page still counts as arrived with zero rows.
  if (const base::Value* data = base::member(reply, "data")) rows = base::modelsFromArray<VQNewsCellModel>(*data);
  listArray.insert(listArray.end(), rows.begin(), rows.end());
  // The feed gets the page's row count, the total and the last row's id (empty when nothing is
  // listed), from which it derives the next cursor.
  feed_->arrived(page, rows.size(), listArray.size(), listArray.empty() ? std::string() : listArray.back().newsID.value_or(""));
  // The empty placeholder in the footer is shown only when a short page leaves nothing listed.
  isEmptyData = feed_->cameBackShort() && listArray.empty();
  tableView->reloadData();
}

void Screen::handleFailure(const PagedFeed::Page& page, const base::Error& error) {
  feed_->failed(page);
  // With rows already shown they are kept and the error only goes to the overlay. With none, the
  // placeholder takes over and a tap on it retries.
  if (!listArray.empty()) {
    sayFailure(error);
    stopPullIndicator();
    return;
  }
  emptyDataView()->singleTapRecognizerBlock = bind(&Screen::requestList);
  emptyDataView()->showFailedToLoad();
}

void Screen::sayFailure(const base::Error& error) {
  if (!listArray.empty()) VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

void Screen::reloadNetworkData() {
  // The older pages' replies still on the way are dropped.
  isRefreshing = true;
  feed_->refresh();
}

void Screen::configureTableViewHeaderView() {
  if (!infoModel) return;
  branchNameLabel->setText(infoModel->branch);
  unitNameLabel->setText(infoModel->unit);
  VQWebImage::setImage(avatarView, infoModel->branchIcon, kAvatarPlaceholder);
  // A branch that can be followed has its labels at the header's bottom, making room for the
  // button; otherwise they sit 25 up.
  const double target = infoModel->canSubscribe ? 0 : 25;
  // When the offset is unchanged no animation runs and the button is applied at once; otherwise it
  // is applied when the layout animation completes.
  if (infoViewButtom == target) {
    applyFollowButton();
    return;
  }
  infoViewButtom = target;
  ui::View::animate(
      0.35, 0.3, ui::AnimationOptionLayoutSubviews,
      guarded<Screen>([](Screen& screen) {
        screen.viewDidLayoutSubviews();
      }),
      guarded<Screen>([](Screen& screen, bool) { screen.applyFollowButton(); }));
}

void Screen::applyFollowButton() {
  if (!infoModel) return;
  const bool hidden = !infoModel->canSubscribe;
  // The beat plays only when visibility or the selected state changes, so repeated pages do not
  // replay it.
  if (followButton->isHidden() == hidden && followButton->isSelected() == infoModel->isSubscribe) return;
  followButton->setHidden(hidden);
  followButton->setSelected(infoModel->isSubscribe);
  heartbeatView(followButton, 0.35, 1.2, 0.5);
}

void Screen::followBranch() {
  if (!infoModel) return;
  // Disabled until the answer, so a second tap cannot send a second toggle.
  followButton->setEnabled(false);
  // The state asked for: a page reply that came meanwhile may already carry it from the server.
  const bool following = !infoModel->isSubscribe;
  // The page shows the outcome while it is open; the opener hears of a change made on the server,
  // and the user of a failure, even when the page was left before the answer came.
  auto shown = guarded<Screen>([following](Screen& screen, bool done) {
    screen.followButton->setEnabled(true);
    if (!done || !screen.infoModel) return;
    screen.infoModel->isSubscribe = following;
    screen.configureTableViewHeaderView();
  });
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["branch_id"] = branchID;
  VQNetworking::sharedInstance().POST(
      kFollowPath, parameters,
      [shown, report = branchSubscribeStatus, following](const VQNetworking::Task&, const base::Value& reply) {
        const bool done = base::intValue(reply, "code") == 200;
        shown(done);
        if (!done) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // Only a change the server accepted is reported, and only when a callback was set.
        if (report) report(following);
      },
      [shown](const VQNetworking::Task&, const base::Error& error) {
        shown(false);
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQNewsListTableViewCell>(table, VQNewsListTableViewCell::kNibName, indexPath);
  // at() throws on a row outside the list.
  cell->configureCellWithModel(listArray.at(indexPath.row));
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

std::optional<double> Screen::heightForFooterInSection(ui::TableView&, size_t) {
  // While empty, the footer fills the rest of the view under the header: a 667-high view leaves
  // 499.
  return isEmptyData ? std::max(0.0, view()->bounds().height() - kHeaderHeight) : 0;
}

std::shared_ptr<ui::View> Screen::viewForFooterInSection(ui::TableView&, size_t) {
  if (!isEmptyData) return std::make_shared<ui::View>();
  const double width = view()->bounds().width();
  const double height = std::max(0.0, view()->bounds().height() - kHeaderHeight);
  auto empty = std::make_shared<ui::View>(gfx::Rect{0, 0, width, height});
  // The icon and label are centred around the middle: at height 499 the icon's top is 214.5 and
  // the label's 244.5.
  auto image = std::make_shared<ui::ImageView>(gfx::Rect{(width - 30) / 2, height / 2 - 20 - 15, 30, 30});
  image->setImageNamed("information_unitHome_icon_noBranchActivity");
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, height / 2 - 20 + 15, width, 30});
  label->setText(kEmptyText);
  label->setFont(VQFont::describeFont());
  label->setTextColor(VQColor::color666());
  label->setTextAlignment(gfx::TextAlignment::Center);
  empty->addSubview(image);
  empty->addSubview(label);
  return empty;
}

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // The row is reloaded after deselection to redraw it.
  table.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Automatic);
  // Guards against a row that no longer exists after a refresh.
  if (indexPath.row >= listArray.size()) return;
  const std::string newsID = listArray[indexPath.row].newsID.value_or("");
  // The row is found again by its id: the list may have been refreshed while the page was open.
  auto commented = guarded<Screen>([newsID](Screen& screen, int64_t count) {
    for (size_t row = 0; row < screen.listArray.size(); ++row) {
      if (screen.listArray[row].newsID != newsID) continue;
      screen.listArray[row].numberOfComments = count;
      // The list has a single section, so the row is addressed in section 0.
      screen.tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, row}}, ui::TableViewRowAnimation::Automatic);
      return;
    }
  });
  VQSegues::vq_showActivityDetailViewControllerWithSegue(
      sharedThis<Screen>(), VQSegues::kSeguePush,
      [newsID, commented](const std::shared_ptr<ui::ViewController>& screen) {
        if (auto detail = std::dynamic_pointer_cast<VQActivityDetailProperties>(screen)) {
          detail->newsID = newsID;
          detail->titleString = "工作信息";
          detail->newsOrActivityType = 2;
          detail->addCommentBlock = commented;
        }
        // The configuration always returns true, also when the pushed screen does not take the
        // activity properties.
        return true;
      },
      true);
}

void Screen::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  // Pulled down the header stretches; scrolled up it moves with the list.
  if (y < 0) {
    // Half the pull goes to each side: y = −40 widens the header by 40 and makes it 208 tall.
    headerViewLeft = y / 2;
    headerViewRight = y / 2;
    headerViewHeight = kHeaderHeight - y;
  } else {
    // Scrolled up, the header moves up with the list by the same amount.
    headerViewY = -y;
  }
  viewDidLayoutSubviews();
  // The indicator spins while the list is pulled past the refresh offset.
  if (y < kRefreshOffset) indicatorView->startAnimating();
  // An armed flag is consumed the first time the list is back at offset 0, which starts one
  // refresh.
  if (y == 0 && refreshArmed()) {
    refreshArmed() = false;
    reloadNetworkData();
  }
}

void Screen::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  // A release past −50 arms the refresh unless one is running; any other release disarms it and
  // stops the spin.
  if (scrollView.contentOffset().y < kRefreshOffset && !isRefreshing) {
    refreshArmed() = true;
  } else {
    refreshArmed() = false;
    indicatorView->stopAnimating();
  }
}
