/*
 * Drives the menu-driven reading situation. On load it asks kMenuPath for the filter entries,
 * builds the drop-down menu from their titles, and only then starts the first refresh, whose
 * "type" comes from the chosen entry. Each page's readers are measured on arrival, so row heights
 * are ready before drawing. The title button opens and closes the menu, with its arrow turning
 * once a move ends. Scrolling or leaving closes a menu at rest, and picking an entry turns the
 * arrow down and reloads from the start. The empty and refused placeholders sit beneath the menu.
 */
#include "features/management/VQReadingSituationV311ViewController.h"

#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "features/management/VQReadingSituationTableViewCell.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

using Screen = VQReadingSituationV311ViewController;

void Screen::viewDidLoad() {
  VQNoticePagedListViewController::viewDidLoad();
  setTitle(kTitle);
  configNavigationBar();
  dataArray_.clear();
  channelArray.clear();
  // The menu request is the only request made here; the list waits for its answer.
  requestChannelData();
}

void Screen::viewWillDisappear(bool animated) {
  VQNoticePagedListViewController::viewWillDisappear(animated);
  hidePullDownMenu();
}

void Screen::configNavigationBar() {
  auto titleView = std::make_shared<ui::View>();
  titleView->setFrame({0, 0, 180, 44});
  touchBtn = ui::Button::make();
  touchBtn->setFrame({0, 0, 180, 44});
  touchBtn->titleLabel().setFont(gfx::Font::boldSystemFont(20));
  touchBtn->setClipsToBounds(false);
  touchBtn->setImage(gfx::Image::named("Me_下拉-下"));
  // The trailing space keeps the arrow apart from the title.
  touchBtn->setTitle(title() + " ");
  // Mirrored twice over, the text reads as usual and the arrow sits right of it.
  touchBtn->setTransform(gfx::AffineTransform::makeScale(-1, 1));
  touchBtn->titleLabel().setTransform(gfx::AffineTransform::makeScale(-1, 1));
  touchBtn->addAction(ui::ControlEventTouchUpInside,
                      guarded<Screen>([](Screen& screen, ui::Control&) { screen.titleViewClick(); }));
  titleView->addSubview(touchBtn);
  navigationItem().setTitleView(titleView);
}

void Screen::prepareTable(ui::TableView& table) {
  VQReadingSituationTableViewCell::registerNib();
  table.registerNib(VQReadingSituationTableViewCell::kIdentifier, VQReadingSituationTableViewCell::kIdentifier);
}

void Screen::requestChannelData() {
  showActivityIndicatorViewInView();
  base::Value parameters = base::Value::object();
  // Without a token an empty one is sent.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().POST(
      kMenuPath, parameters,
      // A refusal or a failure is said even when the screen has gone meanwhile; the menu is the
      // screen's own and waits for a screen still there.
      [weak = weakThis<Screen>()](const VQNetworking::Task&, const base::Value& reply) {
        auto screen = weak.lock();
        // The indicator is hidden before the code is checked, so a refusal clears it too.
        if (screen) screen->hideActivityIndicatorViewInView();
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        if (screen) screen->handleChannelReply(reply);
      },
      [weak = weakThis<Screen>()](const VQNetworking::Task&, const base::Error& error) {
        if (auto screen = weak.lock()) screen->hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void Screen::handleChannelReply(const base::Value& reply) {
  // The menu is made once; a second answer would stack another.
  if (pullDownMenu) return;
  const base::Value* data = base::member(reply, "data");
  // A missing "data" is read as an empty list.
  auto entries = base::modelsFromArray<VQChannelModel>(data ? *data : base::Value::array());
  channelArray.insert(channelArray.end(), entries.begin(), entries.end());
  if (channelArray.empty()) {
    // Nothing to choose from, so no list to ask for.
    showEmpty();
    return;
  }
  std::vector<std::string> titles;
  // An entry without a title shows as an empty line.
  for (const auto& entry : channelArray) titles.push_back(entry.title.value_or(""));
  pullDownMenu = VQPullDownMenu::getInstanceWithTopCenter({ui::Screen::main().bounds().width() / 2, 0}, titles);
  // Without a menu nothing loads.
  if (!pullDownMenu) return;
  pullDownMenu->delegate = std::static_pointer_cast<VQPullDownMenuDelegate>(sharedThis<Screen>());
  view()->addSubview(pullDownMenu);
  // The first load starts only now, since addParameters needs a chosen entry.
  refreshHeader()->beginRefreshing();
}

const VQChannelModel* Screen::chosenChannel() const {
  if (!pullDownMenu) return nullptr;
  const int index = pullDownMenu->currentSelectedIndex;
  // An index out of range yields no entry, so addParameters then gives no parameters.
  if (index < 0 || static_cast<size_t>(index) >= channelArray.size()) return nullptr;
  return &channelArray[static_cast<size_t>(index)];
}

bool Screen::addParameters(base::Value& parameters) const {
  const VQChannelModel* channel = chosenChannel();
  // Returning false tells the paged base class there is nothing to ask for.
  if (!channel) return false;
  parameters["id"] = notifacationId;
  parameters["type"] = channel->type.value_or("");
  return true;
}

size_t Screen::appendPage(const base::Value& data) {
  auto page = base::modelsFromArray<VQReadingSituationCellV311Model>(data);
  dataArray_.insert(dataArray_.end(), page.begin(), page.end());
  // Every stored reader is measured again, not only the new page's, and each gets its heights for
  // the current screen width.
  for (auto& reader : dataArray_) VQReadingSituationTableViewCell::configData(reader);
  return page.size();
}

void Screen::showRefusal(const base::Value&) {
  if (auto placeholder = emptyDataView()) {
    // A tap on the failure placeholder asks for the list again.
    placeholder->singleTapRecognizerBlock = bind(&Screen::requestData);
    placeholder->showFailedToLoad();
    placePlaceholder();
  }
}

void Screen::showEmpty() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  const VQChannelModel* channel = chosenChannel();
  // Without a chosen entry the description keeps whatever it held before.
  if (channel) placeholder->emptyDescription = "暂未设置" + channel->title.value_or("");
  placeholder->showEmptyData();
  placePlaceholder();
}

void Screen::placePlaceholder() {
  auto placeholder = emptyDataView();
  // Inserting the placeholder below the menu keeps the menu on top. Without a menu the placeholder
  // is not moved.
  if (placeholder && pullDownMenu) view()->insertSubviewBelow(placeholder, pullDownMenu.get());
}

void Screen::titleViewClick() {
  if (!pullDownMenu) return;
  pullDownMenu->startAnimation(guarded<Screen>([](Screen& screen, bool isShow, bool isMoving) {
    // The arrow turns only when the menu's move has ended.
    if (!isMoving) screen.changeArrowsStatus(isShow);
  }));
}

void Screen::hidePullDownMenu() {
  // A menu at rest closes (a closed one again, harmlessly) and its arrow turns down; a moving one
  // goes on as it was.
  if (!pullDownMenu) return;
  pullDownMenu->hideUnlessMoving(guarded<Screen>([](Screen& screen) { screen.changeArrowsStatus(true); }));
}

void Screen::changeArrowsStatus(bool isShow) {
  if (!touchBtn) return;
  auto button = touchBtn;
  // Identity leaves the image as drawn (down); a half turn about the z axis points it up.
  ui::View::animate(0.35, [button, isShow] {
    button->imageView().layer().setTransform(isShow ? ui::Transform3D::identity()
                                                    : ui::Transform3D::makeRotation(M_PI, 0, 0, 1));
  });
}

void Screen::handlePullDownMenuCellClick(int) {
  services::Analytics::shared().event("Experience_Me_MyLikeView_PullDownClick");
  changeArrowsStatus(true);
  refreshHeader()->beginRefreshingAnew();  // the list under way is the old choice's
}

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQReadingSituationTableViewCell>(
      table, VQReadingSituationTableViewCell::kIdentifier, indexPath);
  if (cell && indexPath.row < dataArray_.size()) {
    const auto& reader = dataArray_[indexPath.row];
    cell->refreshView(reader);
    // The separator is drawn for the row's measured height.
    VQCommon::configLineCellUI(*cell, reader.cellHeight);
  }
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // A row past the data gets height 0.
  if (indexPath.row >= dataArray_.size()) return 0;
  return dataArray_[indexPath.row].cellHeight;
}

void Screen::scrollViewDidScroll(ui::ScrollView&) { hidePullDownMenu(); }
