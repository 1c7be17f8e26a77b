/*
 * Loads one news channel page by page through feed_, which asks requestPage for each page, and
 * handleReply turns each accepted reply into VQNewsCellRealm rows that are stored, appended to
 * listArray_ and shown. Each successful reply may also rebuild the table header as a banner
 * carousel, a background picture or a grid of shortcut buttons, in that priority. Stored records
 * are shared through VQNewsCellRealm's change notification: this list posts after each write, and
 * on each post it redraws the rows whose stored copy differs. Tapping a row stores its read mark,
 * then opens a web page or an activity detail whose comment-count callback updates both the store
 * and the row. viewDidLoad must run first, because it creates the table, the header view and the
 * banner view that every later step uses.
 */
#include "features/information/VQNewsListViewController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQSegues.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/db/ObjectStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

double screenWidth() { return ui::Screen::main().bounds().width(); }
// Banner and background keep proportions based on a 375-wide screen: at 375 the banner is 222 high
// and the background 125; at 320 the banner is about 189.4.
double bannerHeight() { return screenWidth() * 222 / 375; }
double backgroundHeight() { return screenWidth() * 125 / 375; }
// Three button squares share the width less one point, and the pitch adds the 0.5-wide separator:
// on a 375 screen the side is about 124.67 and the pitch about 125.17.
double buttonSide() { return (screenWidth() - 1) / 3; }
double buttonPitch() { return buttonSide() + 0.5; }

// A thin separator in the border colour; the callers here pass frames 0.5 points thick.
std::shared_ptr<ui::View> lineView(const gfx::Rect& frame) {
  auto line = std::make_shared<ui::View>();
  line->setFrame(frame);
  line->setBackgroundColor(VQColor::borderColor());
  return line;
}

}  // namespace

void VQNewsListViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // Cleared so a second load of the view starts with no rows and no header content, and the first
  // reply's banners, background or buttons all count as changed.
  isEmptyData_ = false;
  backgoundImageStr_.clear();
  listArray_.clear();
  bannerArray_.clear();
  buttonsArray_.clear();

  const double width = screenWidth();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  VQNewsListTableViewCell::registerNib();
  tableView_->registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
  // The table holds the controller both as data source and as delegate, through shared pointers
  // cast to each interface.
  auto me = sharedThis<VQNewsListViewController>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // The emptiness placeholder must stay above the table.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  headerView_ = std::make_shared<ui::View>();
  // The header starts nearly flat; updateHeader resizes it once a reply names a decoration.
  headerView_->setFrame({0, 0, width, 0.001});
  headerView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setTableHeaderView(headerView_);

  // feed_ asks requestPage for every page it wants, and install attaches the feed to the table.
  feed_->load = bind(&VQNewsListViewController::requestPage);
  feed_->install(*tableView_);

  // Rows show their records as stored: a read mark or a comment count given to the same item in
  // another list shows here too.
  recordsObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      VQNewsCellRealm::kDidChangeNotification, nullptr,
      guarded<VQNewsListViewController>([](VQNewsListViewController& self, const base::Notification& notification) {
        // Only notifications whose object is a vector of records are handled; any other post is
        // ignored.
        if (const auto* records = std::any_cast<std::vector<VQNewsCellRealm>>(&notification.object)) {
          self.showStored(*records);
        }
      }));

  bannerView_ = std::make_shared<RXBannerView>(gfx::Rect{0, 0, width, bannerHeight()});
  bannerView_->setDelegate(std::static_pointer_cast<RXBannerViewDelegate>(me));

  // Started last, because a reply can build the banner header, which needs bannerView_ and
  // headerView_ from above.
  feed_->beginRefreshing();
}

void VQNewsListViewController::refresh() { feed_->refresh(); }

void VQNewsListViewController::loadMore() { feed_->loadMore(); }

// Used by the failed-to-load placeholder's tap: feed_ repeats the page that could not be had.
void VQNewsListViewController::requestList() { feed_->retry(); }

// The token and type are sent only when present. For example, page 2 sends page_index 2 and
// page_size 20.
void VQNewsListViewController::requestPage(const PagedFeed::Page& page) {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  if (model.type) parameters["type"] = *model.type;
  parameters["page_index"] = page.index;
  parameters["page_size"] = kPageSize;

  using Self = VQNewsListViewController;
  // With no ca the POST goes to an empty path. Each answer passes through feed_->answering with
  // two handlers: the first changes the list, and the second only reports the refusal or error
  // without touching rows.
  VQNetworking::sharedInstance().POST(
      model.ca.value_or(""), parameters,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handleReply(page, reply);
          }),
          // A page since superseded (a pull meanwhile) keeps out of the list; its refusal still shows.
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.handleFailure(page, error);
          }),
          guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.sayFailure(error); })));
}

void VQNewsListViewController::handleReply(const PagedFeed::Page& page, const base::Value& reply) {
  // When feed_ does not accept the reply it hands an error to handleFailure, and nothing else
  // changes.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { handleFailure(page, error); })) return;
  // The table is reloaded once, after every change this reply makes to rows, header and footer.
  // A refresh starts the list over, whatever the server answered.
  if (page.replaces()) listArray_.clear();
  // Any code other than 200 counts as refused. The feed is told, a refresh reloads the now empty
  // list, and the message goes to the HUD; a load-more keeps its rows and header.
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    if (page.replaces()) tableView_->reloadData();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  // Every accepted reply may change the header, load-more pages included.
  updateHeader(reply);

  std::vector<VQNewsCellRealm> rows;
  // A reply without data yields no rows; each model becomes a record through withJSONModel.
  if (const base::Value* data = base::member(reply, "data")) {
    const std::vector<VQNewsCellModel> models = base::modelsFromArray<VQNewsCellModel>(*data);
    rows.reserve(models.size());
    for (const VQNewsCellModel& row : models) rows.push_back(VQNewsCellRealm::withJSONModel(row));
  }
  // storePage takes the rows by non-const reference, so storeReceived can change them before they
  // are appended and shown.
  storePage(rows);
  // feed_->arrived gets this page's count and the list total, for example 20 and 40 after a full
  // second page.
  const size_t received = rows.size();
  listArray_.insert(listArray_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  // isEmptyData_ switches the section footer to the empty placeholder on the reload below.
  isEmptyData_ = listArray_.empty();
  feed_->arrived(page, received, listArray_.size());
  tableView_->reloadData();
  // The failed-to-load placeholder left by an earlier failure is hidden once a reply is taken in.
  if (emptyDataView()) emptyDataView()->hide();
}

void VQNewsListViewController::storePage(std::vector<VQNewsCellRealm>& rows) {
  // An empty page writes nothing and posts nothing.
  if (rows.empty()) return;
  // One commit per page; a stored read mark is never lost to the server's copy of the row. A store
  // that cannot be written only costs the marks: the page is still shown.
  const auto failure =
      db::ObjectStore::writeDefault([&](db::ObjectStore& store) { VQNewsCellRealm::storeReceived(store, rows); });
  if (failure) {
    VQRealmManager::reportStoreFailure(*failure, "storing a page of the news list");
    return;
  }
  // The same items in other lists show the server's latest copy too.
  VQNewsCellRealm::postDidChange(rows);
}

// Records are indexed by newsID, and a later duplicate ID wins. Only rows whose stored copy
// compares unequal are replaced and redrawn, so this list's own post after storePage redraws just
// the rows the store changed. Rows without a newsID are never matched.
void VQNewsListViewController::showStored(const std::vector<VQNewsCellRealm>& records) {
  if (!tableView_ || records.empty()) return;
  std::unordered_map<std::string, const VQNewsCellRealm*> byID;
  for (const VQNewsCellRealm& record : records) {
    if (record.newsID) byID[*record.newsID] = &record;
  }
  std::vector<ui::IndexPath> changed;
  for (size_t row = 0; row < listArray_.size(); ++row) {
    VQNewsCellRealm& shown = listArray_[row];
    if (!shown.newsID) continue;
    const auto stored = byID.find(*shown.newsID);
    if (stored == byID.end() || *stored->second == shown) continue;
    shown = *stored->second;
    changed.push_back(ui::IndexPath{0, row});
  }
  // All changed rows are reloaded in one call, without animation.
  if (!changed.empty()) tableView_->reloadRowsAtIndexPaths(changed, ui::TableViewRowAnimation::None);
}

// With rows listed, the error goes to the HUD. With none, the placeholder shows failed-to-load,
// and a tap on it calls requestList.
void VQNewsListViewController::handleFailure(const PagedFeed::Page& page, const base::Error& error) {
  // The next load-more repeats the page that failed.
  feed_->failed(page);
  if (!listArray_.empty()) {
    sayFailure(error);
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&VQNewsListViewController::requestList);
    placeholder->showFailedToLoad();
  }
}

// Silent while the list is empty, where the placeholder speaks instead.
void VQNewsListViewController::sayFailure(const base::Error& error) {
  if (!listArray_.empty()) VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

// At most one decoration is rebuilt per reply, checked in the order banner, background, buttons; a
// kind that is missing or unchanged falls through to the next. For example, a reply with no banner
// and no bg_img but a changed button list rebuilds the grid. Kinds missing from a reply keep their
// stored values, so a reply with nothing keeps the current header; it is flattened only when all
// three stored values are empty.
void VQNewsListViewController::updateHeader(const base::Value& reply) {
  std::vector<VQInformationHomeBannerModel> banners;
  std::vector<VQInformationHomeButtonModel> buttons;
  if (const base::Value* value = base::member(reply, "banner")) {
    banners = base::modelsFromArray<VQInformationHomeBannerModel>(*value);
  }
  if (const base::Value* value = base::member(reply, "button")) {
    buttons = base::modelsFromArray<VQInformationHomeButtonModel>(*value);
  }
  const std::string background = base::stringValue(reply, "bg_img");

  if (!banners.empty() && banners != bannerArray_) {
    bannerArray_ = std::move(banners);
    buildBannerHeader();
  } else if (!background.empty() && background != backgoundImageStr_) {
    backgoundImageStr_ = background;
    buildBackgroundHeader();
  } else if (!buttons.empty() && buttons != buttonsArray_) {
    buttonsArray_ = std::move(buttons);
    buildButtonHeader();
  } else if (bannerArray_.empty() && backgoundImageStr_.empty() && buttonsArray_.empty()) {
    removeHeader();
  }
}

// Drops the previous decoration's views and sets the header to full width at the given height.
void VQNewsListViewController::resetHeaderView(double height) {
  headerView_->removeAllSubviews();
  headerView_->setFrame({0, 0, screenWidth(), height});
}

void VQNewsListViewController::buildBannerHeader() {
  ++headerBuildCount_;
  // Banner height plus 10 points, which is 232 on a 375 screen. A missing title or image becomes
  // an empty string, so both arrays keep the banner count.
  resetHeaderView(bannerView_->frame().height() + 10);
  std::vector<std::string> titles;
  std::vector<std::string> images;
  for (const auto& banner : bannerArray_) {
    titles.push_back(banner.title.value_or(""));
    images.push_back(banner.image.value_or(""));
  }
  bannerView_->setTitleArray(std::move(titles));
  bannerView_->setImagesArray(std::move(images));
  headerView_->addSubview(bannerView_);
  bannerView_->reloadData();
  tableView_->setTableHeaderView(headerView_);
}

void VQNewsListViewController::buildBackgroundHeader() {
  ++headerBuildCount_;
  // The picture fills a strip with 375-based proportions, cropped by aspect fill, with 10 points
  // left below it.
  const gfx::Rect frame{0, 0, screenWidth(), backgroundHeight()};
  resetHeaderView(frame.height() + 10);
  auto picture = std::make_shared<ui::ImageView>();
  picture->setFrame(frame);
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  headerView_->addSubview(picture);
  services::ImageLoader::shared().setImage(picture, backgoundImageStr_);
  tableView_->setTableHeaderView(headerView_);
}

double VQNewsListViewController::buttonsContainerHeight() const {
  // Rows of three, rounded up: 7 buttons make 3 rows, about 3 × 125.17 = 375.5 high on a 375
  // screen.
  const double rows = std::ceil(static_cast<double>(buttonsArray_.size()) / 3);
  return buttonPitch() * rows;
}

// The container sits 5 points down in a header 10 points taller than it, leaving 5 points above
// and below. Button i goes to column i % 3 and row i / 3; for example, i = 4 sits at (pitch,
// pitch). Each button gets a right and a bottom separator, and the container gets a top and a
// bottom one.
void VQNewsListViewController::buildButtonHeader() {
  ++headerBuildCount_;
  const double width = screenWidth();
  const double side = buttonSide();
  const double pitch = buttonPitch();
  const double containerHeight = buttonsContainerHeight();
  resetHeaderView(containerHeight + 10);
  auto container = std::make_shared<ui::View>();
  container->setFrame({0, 5, width, containerHeight});
  container->setBackgroundColor(gfx::Color::whiteColor());
  for (size_t i = 0; i < buttonsArray_.size(); ++i) {
    const double x = pitch * static_cast<double>(i % 3);
    const double y = pitch * static_cast<double>(i / 3);
    auto button = std::make_shared<ui::ImageView>();
    button->setFrame({x, y, side, side});
    button->setContentMode(ui::ContentMode::ScaleAspectFill);
    button->setClipsToBounds(true);
    button->setBackgroundColor(gfx::Color::whiteColor());
    button->setTag(static_cast<int>(i));
    button->setUserInteractionEnabled(true);
    // The tap looks the button up by index when it happens, and does nothing if buttonsArray_ has
    // since become shorter.
    button->setTapAction(guarded<VQNewsListViewController>([i](VQNewsListViewController& self) {
      if (i < self.buttonsArray_.size()) self.toStudyDataViewWithModel(self.buttonsArray_[i]);
    }));
    container->addSubview(button);
    services::ImageLoader::shared().setImage(button, buttonsArray_[i].image.value_or(""));
    container->addSubview(lineView({x + side, y, 0.5, side}));
    container->addSubview(lineView({x, y + side, side, 0.5}));
  }
  container->addSubview(lineView({0, 0, width, 0.5}));
  container->addSubview(lineView({0, containerHeight - 0.5, width, 0.5}));
  headerView_->addSubview(container);
  tableView_->setTableHeaderView(headerView_);
}

void VQNewsListViewController::removeHeader() {
  resetHeaderView(0.5);
  tableView_->setTableHeaderView(headerView_);
}

// Uses the same priority as updateHeader over the stored values; for example, a banner header on a
// 375 screen gives 222 + 10 = 232.
double VQNewsListViewController::headerDecorationHeight() const {
  if (!bannerArray_.empty()) return bannerView_->frame().height() + 10;
  if (!backgoundImageStr_.empty()) return backgroundHeight() + 10;
  if (!buttonsArray_.empty()) return buttonsContainerHeight() + 10;
  return 0;
}

size_t VQNewsListViewController::numberOfRowsInSection(ui::TableView&, size_t) { return listArray_.size(); }

std::shared_ptr<ui::TableViewCell> VQNewsListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  // If dequeuing fails, a plain empty cell is returned so the table still gets one. An index past
  // listArray_ leaves the cell unconfigured.
  auto cell = ui::dequeueCell<VQNewsListTableViewCell>(tableView, VQNewsListTableViewCell::kNibName, indexPath);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row].cellModel());
  VQCommon::configCenterLineCellUI(*cell, 15);
  return cell;
}

std::optional<double> VQNewsListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

std::optional<double> VQNewsListViewController::heightForHeaderInSection(ui::TableView&, size_t) { return 0.001; }

std::shared_ptr<ui::View> VQNewsListViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  // One empty view, built on first request and reused after that.
  if (!sectionHeader_) sectionHeader_ = std::make_shared<ui::View>();
  return sectionHeader_;
}

// With rows, the footer is nearly flat. An empty list fills the space left below the header, at
// least 200: a 600-high table under a 232 banner header gives 368.
std::optional<double> VQNewsListViewController::heightForFooterInSection(ui::TableView& tableView, size_t) {
  if (!isEmptyData_) return 0.01;
  return std::max(200.0, tableView.bounds().height() - headerDecorationHeight());
}

std::shared_ptr<ui::View> VQNewsListViewController::viewForFooterInSection(ui::TableView& tableView, size_t section) {
  // Every reload asks again; the footer is built anew only when what it shows changed.
  const double height = isEmptyData_ ? *heightForFooterInSection(tableView, section) : 0;
  // Reused when the height is unchanged; a non-empty list always asks for height 0, so repeated
  // reloads keep one bare view.
  if (sectionFooter_ && sectionFooterHeight_ == height) return sectionFooter_;
  sectionFooterHeight_ = height;
  sectionFooter_ = std::make_shared<ui::View>();
  if (!isEmptyData_) return sectionFooter_;
  auto footer = sectionFooter_;
  const double width = screenWidth();
  footer->setFrame({0, 0, width, height});
  auto image = std::make_shared<ui::ImageView>();
  image->setImageNamed("icon_emptyData");
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The 200×70 image is centred across the width with its top 75 points above the footer's middle.
  // In a 368-high footer its top is at 109, and the label starts 10 points below its bottom, at
  // 189.
  image->setFrame({width / 2 - 100, height / 2 - 40 - 35, 200, 70});
  footer->addSubview(image);
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, image->frame().maxY() + 10, width, 30});
  label->setText("非常抱歉，还没有添加相关内容！");
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(VQColor::color666());
  label->setFont(VQFont::describeFont());
  footer->addSubview(label);
  return footer;
}

// The read mark is set on the shown row first and then stored. If storing fails, the row still
// shows as read but no other list is told. The row is reloaded either way.
void VQNewsListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= listArray_.size()) return;
  VQNewsCellRealm& record = listArray_[indexPath.row];
  record.isRead = true;
  if (auto failure = db::ObjectStore::writeDefault([&](db::ObjectStore& store) { store.addOrUpdate(record); })) {
    VQRealmManager::reportStoreFailure(*failure, "storing a read mark");
  } else {
    // Every other list that shows the item greys it too.
    VQNewsCellRealm::postDidChange({record});
  }
  tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Automatic);

  // A row with a non-empty url opens as a web page, with no analytics event and no comment
  // callback.
  if (record.url && !record.url->empty()) {
    openWebPage(*record.url);
    return;
  }
  services::Analytics::shared().event("Experience_Information_Push",
                                      base::Value{{"title", model.title.value_or("")}});
  // The detail page reports a new comment count; the row takes it over while the list still lives.
  const std::optional<std::string> newsID = record.newsID;
  // The path is copied because the callback can run later. By then a refresh may have put another
  // item at that row, which showCount checks by newsID.
  const ui::IndexPath path = indexPath;
  // The stored row takes the count even when the list is gone; the shown row only while it lives.
  auto showCount = guarded<VQNewsListViewController>([newsID, path](VQNewsListViewController& self, int64_t count) {
    if (path.row >= self.listArray_.size()) return;
    VQNewsCellRealm& row = self.listArray_[path.row];
    // Skipped when the row now holds another item or already shows the count.
    if (row.newsID != newsID || row.numberOfComments == count) return;
    row.numberOfComments = count;
    self.tableView_->reloadRowsAtIndexPaths({path}, ui::TableViewRowAnimation::None);
  });
  // The detail gets the record's type and its id, or an empty id if it has none. When the detail
  // reports a count, the callback reads the stored record inside the write and updates it only if
  // it exists. A record that is not stored changes nothing and posts nothing, but the tapped row
  // still takes the count through showCount.
  openDetail(record.newsID.value_or(""), record.type, [newsID, showCount](int64_t count) {
    std::optional<VQNewsCellRealm> stored;
    const auto failure = db::ObjectStore::writeDefault([&](db::ObjectStore& store) {
      if (newsID) stored = store.objectForPrimaryKey<VQNewsCellRealm>(*newsID);
      if (!stored) return;
      stored->numberOfComments = count;
      store.addOrUpdate(*stored);
    });
    if (failure) VQRealmManager::reportStoreFailure(*failure, "storing a comment count");
    // Every list that shows the stored item shows the count; the row tapped shows it in any case.
    if (!failure && stored) VQNewsCellRealm::postDidChange({*stored});
    showCount(count);
  });
}

void VQNewsListViewController::openWebPage(const std::string& url) {
  VQSegues::vq_showWebDetailViewControllerWithSegue(
      sharedThis<VQNewsListViewController>(), VQSegues::kSeguePush,
      [url](const std::shared_ptr<ui::ViewController>& screen) {
        // The configuring closure reports whether the new screen is a VQWebDetailViewController,
        // and sets the url only then.
        auto web = std::dynamic_pointer_cast<VQWebDetailViewController>(screen);
        if (web) web->urlString = url;
        return web != nullptr;
      },
      true);
}

void VQNewsListViewController::openDetail(const std::string& newsID, int64_t type,
                                          std::function<void(int64_t)> addCommentBlock) {
  // The channel title is copied by value into the closure, with an empty string when model has
  // none.
  const std::string title = model.title.value_or("");
  VQSegues::vq_showActivityDetailViewControllerWithSegue(
      sharedThis<VQNewsListViewController>(), VQSegues::kSeguePush,
      [newsID, type, title, addCommentBlock](const std::shared_ptr<ui::ViewController>& screen) {
        auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(screen);
        if (!detail) return false;
        detail->newsID = newsID;
        detail->titleString = title;
        detail->newsOrActivityType = type;
        detail->setHidesBottomBarWhenPushed(true);
        detail->addCommentBlock = addCommentBlock;
        return true;
      },
      true);
}

void VQNewsListViewController::bannerViewClickIndex(int index) {
  // The click is counted before the index is checked, so an index out of range still logs the
  // event.
  services::Analytics::shared().event("Experience_Information_BannerClick");
  if (index < 0 || static_cast<size_t>(index) >= bannerArray_.size()) return;
  const VQInformationHomeBannerModel banner = bannerArray_[static_cast<size_t>(index)];
  if (banner.url && !banner.url->empty()) {
    openWebPage(*banner.url);
  } else {
    // A banner opens its detail with an empty callback, so a comment made there updates no row.
    openDetail(banner.bannerID.value_or(""), banner.type, {});
  }
}

void VQNewsListViewController::toStudyDataViewWithModel(const VQInformationHomeButtonModel& button) {
  services::Analytics::shared().event("Experience_Information_HeaderItem",
                                      base::Value{{"title", button.title.value_or("")}});
  // The study home gets a fresh model carrying only the button's ca and title. If the screen is
  // not a VQStudyHomeProperties nothing happens, and without a navigation controller the screen is
  // configured but never shown.
  auto screen = ui::Storyboard::instantiate(VQScreenNames::kStudyDataHome.storyboard,
                                            VQScreenNames::kStudyDataHome.identifier);
  auto home = std::dynamic_pointer_cast<VQStudyHomeProperties>(screen);
  if (!home) return;
  home->model = VQStudyHomeCellModel{};
  home->model.ca = button.ca;
  home->model.title = button.title;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
