/*
 * Runs the settings screen. A static table, rows(), holds every row's title, look, detail getter
 * and tap action. The cell, height and selection methods all read that table, so adding a row
 * there is enough to show it and wire its tap. The cache size is measured in the background each
 * time the page appears and cleared after a confirm. A footer holds the logout button. The Touch
 * ID switch writes the stored choice only when biometrics are available. Sub-pages receive
 * callbacks that reload this table.
 */
#include "features/personal/VQSettingViewController.h"

#include "core/login/VQAgreementView.h"
#include "core/login/VQLoginHooks.h"
#include "core/login/VQUserHelper.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQUserDefaultsHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQAboutUSViewController.h"
#include "features/personal/VQChangePassswordViewController.h"
#include "features/personal/VQFeedbackViewController.h"
#include "features/personal/VQInstructionsViewController.h"
#include "features/personal/VQSettingCache.h"
#include "features/personal/VQSettingFontViewController.h"
#include "features/personal/VQSettingShortVideoViewController.h"
#include "platform/base/Background.h"
#include "platform/base/Strings.h"
#include "platform/base/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/AuthenticationContext.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Switch.h"

using Page = VQSettingViewController;

namespace {

// kRowHeight is the height of every row except the hairline row, which uses kFontRowHeight; both
// the cell setup and the height callback must use the same pair.
constexpr double kRowHeight = 50;
constexpr double kFontRowHeight = 0.5;
constexpr const char* kRightDetailCell = "RightDetailCell";
constexpr const char* kTouchIDCell = "TouchIDCell";

// Sizes are taken from the main screen rather than from the view, for the footer and for the
// header strips.
double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("设置");
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  view()->addSubview(tableView);
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // The footer is set before the first reload.
  configFooterView();
  tableView->reloadData();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Page::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // The size is measured each time the page appears, so coming back from another screen picks up
  // any change.
  measureCache();
}

// Until the first measurement finishes, the row shows no detail. The size is shown with two
// decimals followed by the unit, so 3.456 is shown as 3.46.
std::string Page::cacheSizeText() const {
  if (!cacheSize_) return {};
  return base::format("%.2f%@", static_cast<double>(*cacheSize_), std::string("M"));
}

void Page::measureCache() {
  // Walking the folders can take long on a full cache; only the newest walk is shown.
  cacheWalks_.drop();
  // The background step writes the number and the main-thread step reads it; the shared pointer
  // keeps it alive for both.
  auto megabytes = std::make_shared<float>(0);
  base::runInBackground([megabytes] { *megabytes = VQSettingCache::getCacheSize(); },
                        whileCurrent<Page>(cacheWalks_, [megabytes](Page& page) { page.showCacheSize(*megabytes); }));
}

void Page::showCacheSize(float megabytes) {
  cacheSize_ = megabytes;
  // Only the cache row is reloaded. It is found through its detail getter, so the rest of the
  // table is left alone.
  if (auto row = indexPathOf(&Page::cacheSizeText))
    tableView->reloadRowsAtIndexPaths({*row}, ui::TableViewRowAnimation::None);
}

void Page::clearCache() {
  // A walk still under way would show a size from before the clearing; the one after it counts.
  cacheWalks_.drop();
  // After clearing, the cache is measured again, so the row shows what remains.
  base::runInBackground([] { VQSettingCache::clearAll(); }, guarded<Page>([](Page& page) { page.measureCache(); }));
}

bool Page::canUseBiometrics() {
  return services::AuthenticationContext().canEvaluatePolicy(
      services::AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics);
}

void Page::configFooterView() {
  // The footer is 90 high and holds a 44-point button with a 30-point inset on each side.
  auto footer = std::make_shared<ui::View>(gfx::Rect{0, 0, screenWidth(), 90});
  footer->setBackgroundColor(gfx::Color::clearColor());
  auto button = ui::Button::make();
  button->setFrame({30, 25, screenWidth() - 60, 44});
  button->setTitle(kLogoutTitle);
  button->setTitleColor(gfx::Color::whiteColor());
  button->layer().cornerRadius = 5;
  button->layer().masksToBounds = true;
  button->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()));
  // The button shows a separate background image while it is pressed.
  button->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()), ui::ControlStateHighlighted);
  button->addAction(ui::ControlEventTouchUpInside, guarded<Page>([](Page& page, ui::Control&) { page.logoutButtonClick(); }));
  footer->addSubview(button);
  tableView->setTableFooterView(footer);
}

void Page::logoutButtonClick() {
  VQProgressHUD::show();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // The server ends the session whether or not this screen is still open when it answers: the login
  // state ends with it and the login screen comes, from wherever the user went meanwhile.
  VQNetworking::sharedInstance().POST(
      kLogoutPath, parameters,
      [](const VQNetworking::Task&, const base::Value& reply) {
        // The progress overlay is dismissed on every path before any error is shown.
        VQProgressHUD::dismiss();
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // The login state ends; the keychain and the settings stay for the next login.
        VQUserHelper::sharedInstance().userLogout();
        // The login hook may be unset; in that case the state still ends but no screen is pushed.
        if (auto& toLogin = VQLoginHooks::shared().pushLoginViewController) toLogin();
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::dismiss();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void Page::changeTouchIDSetting(ui::Switch& sender) {
  // The event is logged on every toggle, whether or not the change can be stored.
  services::Analytics::shared().event("Experience_Me_Setting_ChangeTouchID");
  if (canUseBiometrics()) {
    // The stored choice follows the switch's new position. The reload then redraws the switch from
    // what was stored.
    VQUserDefaultsHelper::saveValue(base::Value(sender.isOn() ? VQTouchIDChoice::kUse : VQTouchIDChoice::kDoNotUse),
                                    VQUserDefaultsKeys::kUseTouchID);
    tableView->reloadData();
    return;
  }
  // Without biometrics, the switch is flipped back and the Touch ID setting view is shown. The
  // view is held in a member until understandSettingView releases it.
  sender.setOn(!sender.isOn(), true);
  touchIDSettingView_ = VQTouchIDSettingView::initWithDelegate(std::weak_ptr<VQTouchIDSettingViewDelegate>(sharedThis<Page>()));
  touchIDSettingView_->show();
}

void Page::understandSettingView(VQTouchIDSettingView& view) {
  view.hidden();
  touchIDSettingView_.reset();
}

void Page::confirmAgreementView(VQAgreementView& view) { view.hidden(); }

void Page::cleanCacheClick() {
  services::Analytics::shared().event("Experience_Me_Setting_CleanCache");
  // Button index 0 is cancel and index 1 clears the cache.
  auto alert = ui::AlertView::make("确定清除缓存吗？", "", "取消", {"清除"});
  alert->subscribeButtonClicked(guarded<Page>([](Page& page, ui::AlertView&, int index) {
    if (index == 1) page.clearCache();
  }));
  alert->show();
}

const std::vector<std::vector<SettingRow>>& Page::rows() {
  using Look = SettingRow::Look;
  using VQScreenNames::nameOf;
  // The table is built once and shared. Member pointers are called on the page that asks. The
  // switch row has no tap action, because its switch handles the change.
  static const std::vector<std::vector<SettingRow>> table = {
      {{"手机号", Look::Arrow, &Page::phoneText, &Page::openPhoneBinding},
       {"修改密码", Look::Arrow, nullptr, &Page::openChangePassword}},
      {{"字体大小", Look::Hairline, nullptr, &Page::openFontSize},
       {"视频自动播放", Look::Arrow, &Page::videoAutoplayText, &Page::openVideoAutoplay},
       {"使用指纹识别登录", Look::Switch, nullptr, {}}},
      {{"清理缓存", Look::Plain, &Page::cacheSizeText, &Page::cleanCacheClick},
       {"意见反馈", Look::Arrow, nullptr, [](Page& page) { page.pushScreen(nameOf<VQFeedbackViewController>()); }},
       {"功能介绍", Look::Arrow, nullptr, [](Page& page) { page.pushScreen(nameOf<VQInstructionsViewController>()); }},
       {"关于我们", Look::Arrow, nullptr, [](Page& page) { page.pushScreen(nameOf<VQAboutUSViewController>()); }},
       {"用户协议", Look::Arrow, nullptr, &Page::showAgreement}},
  };
  return table;
}

// A row is found by comparing member pointers, so a getter used by no row gives nullopt.
std::optional<ui::IndexPath> Page::indexPathOf(std::string (Page::*detail)() const) const {
  for (size_t section = 0; section < rows().size(); ++section)
    for (size_t row = 0; row < rows()[section].size(); ++row)
      if (rows()[section][row].detail == detail) return ui::IndexPath{section, row};
  return std::nullopt;
}

std::string Page::phoneText() const {
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  // With no signed-in user or no mobile number, the row shows the prompt to bind a phone.
  const std::string mobile = user && user->mobile ? *user->mobile : "";
  return mobile.empty() ? "请绑定手机号" : mobile;
}

std::string Page::videoAutoplayText() const { return VQSettingShortVideoViewController::getVideoConfigureDescription(); }

size_t Page::numberOfSectionsInTableView(ui::TableView&) { return rows().size(); }

size_t Page::numberOfRowsInSection(ui::TableView&, size_t section) {
  // A section past the end has no rows.
  return section < rows().size() ? rows()[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> Page::switchCell(ui::TableView& table, const SettingRow& row) {
  // The switch and its handler are added only when a cell is first created, so a reused cell never
  // gets a second handler.
  auto cell = table.dequeueReusableCellWithIdentifier(kTouchIDCell);
  if (!cell) {
    cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kTouchIDCell);
    auto toggle = std::make_shared<ui::Switch>();
    toggle->setOnTintColor(VQColor::themeColor());
    toggle->setAccessibilityLabel("指纹识别开关");
    toggle->addAction(ui::ControlEventValueChanged, guarded<Page>([](Page& page, ui::Control& control) {
                        page.changeTouchIDSetting(static_cast<ui::Switch&>(control));
                      }));
    cell->setAccessoryView(toggle);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  cell->textLabel().setText(row.title);
  cell->textLabel().setFont(VQFont::describeFont());
  VQCommon::configLineCellUI(*cell, kRowHeight);
  const auto stored = base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID);
  if (auto toggle = std::dynamic_pointer_cast<ui::Switch>(cell->accessoryView()))
    toggle->setOn(stored == VQTouchIDChoice::kUse && canUseBiometrics());
  return cell;
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // The table asks only for rows within the counts above, so these indexes lie inside rows().
  const SettingRow& row = rows()[indexPath.section][indexPath.row];
  if (row.look == SettingRow::Look::Switch) return switchCell(table, row);

  auto cell = table.dequeueReusableCellWithIdentifier(kRightDetailCell);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kRightDetailCell);
  cell->setHidden(false);
  const bool hairline = row.look == SettingRow::Look::Hairline;
  // The font-size row is a hairline that still opens the font page; it keeps its name for the
  // screen reader (and the console).
  cell->setAccessibilityLabel(hairline ? row.title : "");
  cell->textLabel().setText(hairline ? "" : row.title);
  cell->textLabel().setFont(VQFont::describeFont());
  cell->textLabel().setTextColor(VQColor::color333());
  // A row without a getter shows an empty detail.
  cell->detailTextLabel().setText(row.detail ? (this->*row.detail)() : std::string());
  cell->detailTextLabel().setFont(VQFont::describeFont());
  cell->detailTextLabel().setTextColor(VQColor::color999());
  const double height = hairline ? kFontRowHeight : kRowHeight;
  // The hairline row has no room for the arrow, which would hang over the rows below.
  if (row.look == SettingRow::Look::Arrow) {
    VQCommon::configCommonCellUI(*cell, height);
  } else {
    // A reused cell may come from an arrow row, so rows without an arrow clear the accessory view
    // before getting the line style.
    cell->setAccessoryView(nullptr);
    VQCommon::configLineCellUI(*cell, height);
  }
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // This must give the same heights as the cell setup: the 0.5 hairline for the font row and 50
  // for all others.
  return rows()[indexPath.section][indexPath.row].look == SettingRow::Look::Hairline ? kFontRowHeight : kRowHeight;
}

std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 10; }
std::optional<double> Page::heightForFooterInSection(ui::TableView&, size_t) { return 0.001; }

std::shared_ptr<ui::View> Page::viewForHeaderInSection(ui::TableView&, size_t) {
  auto strip = std::make_shared<ui::View>(gfx::Rect{0, 0, screenWidth(), 10});
  strip->setBackgroundColor(VQColor::backgroundColor());
  return strip;
}

void Page::pushScreen(const VQScreenNames::Name& name) {
  auto screen = ui::Storyboard::instantiate(name.storyboard, name.identifier);
  // The screen is pushed only when both the screen and a navigation controller exist.
  if (auto navigation = navigationController(); screen && navigation) navigation->pushViewController(screen, true);
}

void Page::openPhoneBinding() {
  auto verify = ui::Storyboard::instantiateAs<VQVerifyPhoneViewController>(VQVerifyPhoneViewController::kStoryboard,
                                                                            VQVerifyPhoneViewController::kIdentifier);
  auto navigation = navigationController();
  if (!verify || !navigation) return;
  verify->type = 2;
  // When binding succeeds, the new number is put on a copy of the user, which is stored back, and
  // the table is reloaded so the phone row shows the number.
  verify->BindingPhoneSuccessBlock = guarded<Page>([](Page& page, const std::string& mobile) {
    auto user = VQUserHelper::sharedInstance().currentUser();
    if (!user) return;
    user->mobile = mobile;
    VQUserHelper::sharedInstance().setCurrentUser(std::move(user));
    page.tableView->reloadData();
  });
  navigation->pushViewController(verify, true);
}

void Page::openChangePassword() {
  if (auto navigation = navigationController())
    navigation->pushViewController(std::make_shared<VQChangePassswordViewController>(), true);
}

void Page::openFontSize() {
  auto font = ui::Storyboard::instantiateAs<VQSettingFontViewController>(VQSettingFontViewController::kStoryboard,
                                                                          VQSettingFontViewController::kIdentifier);
  auto navigation = navigationController();
  if (!font || !navigation) return;
  // The table is rebuilt after every step change on the font page.
  font->setFontScaleBlock = guarded<Page>([](Page& page) { page.tableView->reloadData(); });
  navigation->pushViewController(font, true);
}

void Page::openVideoAutoplay() {
  auto video = ui::Storyboard::instantiateAs<VQSettingShortVideoViewController>(
      VQSettingShortVideoViewController::kStoryboard, VQSettingShortVideoViewController::kIdentifier);
  auto navigation = navigationController();
  if (!video || !navigation) return;
  // The table is reloaded so the autoplay row's detail shows the new choice.
  video->setVideoConfigureBlock = guarded<Page>([](Page& page) { page.tableView->reloadData(); });
  navigation->pushViewController(video, true);
}

void Page::showAgreement() {
  agreementView_ = VQAgreementView::make();
  // The agreement view is held in a member while it is shown; confirmAgreementView hides it.
  agreementView_->setDelegate(std::weak_ptr<VQAgreementConfirmDelegate>(sharedThis<Page>()));
  agreementView_->show();
}

void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A tap outside the table, or on a row without an action such as the switch row, does nothing.
  if (indexPath.section >= rows().size() || indexPath.row >= rows()[indexPath.section].size()) return;
  if (const auto& action = rows()[indexPath.section][indexPath.row].action) action(*this);
}
