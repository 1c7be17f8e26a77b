/*
 * Builds the password login screen in code and runs its login. A form view places the logo,
 * fields, buttons and notice line from four shared constraints; on each appearance applyScreenMode
 * adjusts those constraints, then configureUI reloads the stored credentials. A login goes from
 * the field checks through the agreement of the current version to the "Login" request, whose
 * success stores the credentials and token and chains "User/UserInfo"; that reply sets the current
 * user, then the fingerprint offer runs and the delegate is told. From the token request on, the
 * login button stays disabled with a turning indicator until finishBusy, which every ending path
 * calls except a successful token reply. The notice line is fetched once at load and fades in when
 * the server sends text.
 */
#include "core/login/VQLoginViewController.h"

#include <cctype>

#include "core/login/VQAgreementView.h"
#include "core/login/VQEditBorderObservation.h"
#include "core/login/VQLoginDelegate.h"
#include "core/login/VQLoginHooks.h"
#include "core/login/VQOpenURL.h"
#include "core/login/VQUserHelper.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQKeychainHelper.h"
#include "core/store/VQUserDefaultsHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "platform/base/Bundle.h"
#include "platform/base/Strings.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/RequestOperation.h"
#include "platform/services/AuthenticationContext.h"
#include "platform/services/HotPatch.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/NoticeAlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace {

// The reply "code" that counts as success for the "Login", "User/UserInfo" and "/Update/Footer"
// replies.
constexpr int64_t kCodeSuccess = 200;
// For this "Login" code the screen shows an alert with a download button, whose address is the
// reply's "ios" member, instead of an error status.
constexpr int64_t kCodeClientOutdated = 1006;
constexpr double kFieldBorderWidth = 0.7;
constexpr double kCornerRadius = 4;
constexpr double kFieldIconSide = 40;
// Bundle picture names; bundlePictures lists all five so they can be decoded ahead of showing the
// screen.
constexpr const char* kLogoImage = "login_logo";
constexpr const char* kCheckBoxOffImage = "login_checkbox_off";
constexpr const char* kCheckBoxOnImage = "login_checkbox_on";
constexpr const char* kAccountIconImage = "login_icon_account";
constexpr const char* kPasswordIconImage = "login_icon_password";

// The form's layout; the four named constraints start from these values.
constexpr double kDefaultAvatarSize = 90;
constexpr double kDefaultAvatarTopDistance = 70;
constexpr double kDefaultAvatarBottomDistance = 40;
constexpr double kDefaultRemindLabelBottom = 30;
// Left and right inset of the fields and the login button; on a 320-wide form, fields are 320 - 2
// * 30 = 260 wide.
constexpr double kSideMargin = 30;
constexpr double kFieldHeight = 40;
constexpr double kFieldSpacing = 15;
constexpr double kLoginButtonHeight = 44;

using ui::LayoutAttribute;
using ui::LayoutConstraint;

// The form inside the scroll view: a column under the logo, with the notice line at the bottom.
// The four named constraints hold the distances the screen adjusts; this view reads them when it
// lays out (changing one asks for a new layout pass).
class LoginFormView : public ui::View {
 public:
  using ui::View::View;

  // Only weak references: the form's subview list owns these views, and layoutSubviews does
  // nothing while any of them is missing.
  std::weak_ptr<ui::View> logo, user, password, checkBox, forget, login, remind;
  // The same constraint objects the controller holds, so a constant set by applyScreenMode is what
  // the next layout pass reads.
  std::shared_ptr<LayoutConstraint> avatarSize, avatarTop, avatarBottom, remindBottom;

  // Worked with the default constants on a 320-wide form: the logo is 90 square at x 115, y 70;
  // the user field sits at y 70 + 90 + 40 = 200; the password field at 255; the check box row at
  // 307; the login button at 355.
  void layoutSubviews() override {
    auto logoView = logo.lock(), userField = user.lock(), passField = password.lock();
    auto box = checkBox.lock(), forgetButton = forget.lock(), loginButton = login.lock(), notice = remind.lock();
    // The references are filled last in buildForm, so a layout pass before that point returns here
    // and positions nothing.
    if (!logoView || !userField || !passField || !box || !forgetButton || !loginButton || !notice) return;
    const double width = bounds().width();
    const double side = avatarSize->constant();
    logoView->setFrame({(width - side) / 2, avatarTop->constant(), side, side});
    const double fieldWidth = width - 2 * kSideMargin;
    // The gap under the logo comes from avatarBottom, so shrinking the logo or its top distance
    // moves the whole column up.
    double y = logoView->frame().maxY() + avatarBottom->constant();
    userField->setFrame({kSideMargin, y, fieldWidth, kFieldHeight});
    y += kFieldHeight + kFieldSpacing;
    passField->setFrame({kSideMargin, y, fieldWidth, kFieldHeight});
    // A fixed 12-point gap separates the password field from the check box row; only the four
    // constraints vary.
    y += kFieldHeight + 12;
    box->setFrame({kSideMargin, y, 100, 24});
    // The forget button is right-aligned: its 80-point width ends at the right margin.
    forgetButton->setFrame({width - kSideMargin - 80, y, 80, 24});
    // The row is 24 high, followed by a 24-point gap before the login button.
    y += 24 + 24;
    loginButton->setFrame({kSideMargin, y, fieldWidth, kLoginButtonHeight});
    // The notice line is pinned to the form's bottom instead of following the column: its lower
    // edge sits remindBottom above the form's bottom edge, 15 in from each side.
    notice->setFrame({15, bounds().height() - remindBottom->constant() - 20, width - 30, 20});
  }
};

// The version the user agreement is tied to: login compares it with the stored accepted version,
// and a successful token reply stores it.
std::string currentShortVersion() {
  return base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString"));
}

// Treats a missing text and an empty text alike, so the checks below reject both.
bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

VQLoginViewController::VQLoginViewController() = default;
VQLoginViewController::~VQLoginViewController() = default;

// No value only when the field no longer exists (before buildForm or after the view tree dropped
// it).
std::optional<std::string> VQLoginViewController::username() const {
  if (auto field = usernameField()) return field->text();
  return std::nullopt;
}

std::optional<std::string> VQLoginViewController::password() const {
  if (auto field = paswordField()) return field->text();
  return std::nullopt;
}

// Created on first use and kept in loginIndicator_; every call restarts the animation, and
// finishBusy stops it and takes it off screen.
std::shared_ptr<ui::ActivityIndicatorView> VQLoginViewController::loginIndicator() {
  if (!loginIndicator_) loginIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::White);
  loginIndicator_->startAnimating();
  return loginIndicator_;
}

// True while requestForUserToken has disabled the button and finishBusy has not yet re-enabled it;
// false when there is no button.
bool VQLoginViewController::isBusy() const {
  auto button = loginBtn();
  return button && !button->isEnabled();
}

// --- Loading

void VQLoginViewController::viewDidLoad() {
  // The base screen loads first, so its own views already exist when buildForm inserts the scroll
  // view beneath them.
  VQBaseViewController::viewDidLoad();
  // Must come before the lines below: they read the outlets buildForm sets, and
  // forgetPasswordBtn() would be null without it.
  buildForm();
  auto scroll = scrollView();
  // A tap on the scroll view ends editing on the whole root view, which closes the keyboard.
  scroll->setTapAction(base::whileAlive(view(), [](ui::View& root) { root.endEditing(true); }));
  // Both fields keep 130 points between themselves and the keyboard.
  ui::KeyboardManager::shared().setKeyboardDistance(usernameField(), kKeyboardDistance);
  ui::KeyboardManager::shared().setKeyboardDistance(paswordField(), kKeyboardDistance);
  forgetPasswordBtn()->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQLoginViewController>([](VQLoginViewController& self, ui::Control&) { self.toVerifyPhone(); }));
  // The notice line is requested once per view load, not on every appearance.
  queryHotline();
}

std::vector<std::string> VQLoginViewController::bundlePictures() {
  return {kLogoImage, kCheckBoxOffImage, kCheckBoxOnImage, kAccountIconImage, kPasswordIconImage};
}

void VQLoginViewController::buildForm() {
  auto root = view();
  root->setBackgroundColor(gfx::Color::whiteColor());

  // The scroll view fills the root view and resizes with it.
  auto scroll = std::make_shared<ui::ScrollView>(root->bounds());
  scroll->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  // Below the base screen's empty-data view.
  root->insertSubview(scroll, 0);
  scrollView_ = scroll;
  // The form starts as large as the scroll view and resizes with it; its layoutSubviews places
  // everything else.
  auto form = std::make_shared<LoginFormView>(scroll->bounds());
  form->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  scroll->addSubview(form);

  auto logo = std::make_shared<ui::ImageView>(gfx::Image::named(kLogoImage));
  logo->setContentMode(ui::ContentMode::ScaleAspectFit);
  form->addSubview(logo);
  logoView_ = logo;

  // Every field gets the controller as a weakly held delegate, so the input limits and the return
  // key handling below apply to both fields.
  auto makeField = [&](const std::string& placeholder, bool secure) {
    auto field = std::make_shared<ui::TextField>();
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(secure);
    field->setFont(gfx::Font::systemFont(15));
    field->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(sharedThis<VQLoginViewController>()));
    form->addSubview(field);
    return field;
  };
  auto userField = makeField("请输入用户名", false);
  // Next on the user field and Go on the password field; textFieldShouldReturn decides what each
  // return actually does.
  userField->setReturnKeyType(ui::ReturnKeyType::Next);
  usernameField_ = userField;
  auto passField = makeField("请输入密码", true);
  passField->setReturnKeyType(ui::ReturnKeyType::Go);
  paswordField_ = passField;

  auto checkBox = ui::Button::make();
  checkBox->setTitle(" 记住密码");
  checkBox->setImageNamed(kCheckBoxOffImage);
  // The selected state shows the ticked picture; rememberAction toggles it, and a successful token
  // reply stores it as the remember flag.
  checkBox->setImageNamed(kCheckBoxOnImage, ui::ControlStateSelected);
  checkBox->setTitleColor(VQColor::color666());
  checkBox->titleLabel().setFont(gfx::Font::systemFont(14));
  checkBox->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQLoginViewController>([](VQLoginViewController& self, ui::Control&) { self.rememberAction(); }));
  form->addSubview(checkBox);
  checkBoxBtn_ = checkBox;

  // The forget button gets its action in viewDidLoad, not here.
  auto forget = ui::Button::make();
  forget->setTitle("忘记密码?");
  forget->setTitleColor(VQColor::color666());
  forget->titleLabel().setFont(gfx::Font::systemFont(14));
  form->addSubview(forget);
  forgetPasswordBtn_ = forget;

  auto loginButton = ui::Button::make();
  loginButton->setTitle("登录");
  loginButton->setTitleColor(gfx::Color::whiteColor());
  loginButton->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQLoginViewController>([](VQLoginViewController& self, ui::Control&) { self.login(); }));
  form->addSubview(loginButton);
  loginBtn_ = loginButton;

  // The notice line starts without text; showHotline either fills and shows it or hides it.
  auto remind = std::make_shared<ui::Label>();
  remind->setFont(gfx::Font::systemFont(12));
  remind->setTextColor(VQColor::color999());
  remind->setTextAlignment(gfx::TextAlignment::Center);
  form->addSubview(remind);
  remindLabel_ = remind;

  // The distances the screen adjusts on small screens; the form view lays out by them.
  avatarSize_ = LayoutConstraint::make(logo, LayoutAttribute::Width, kDefaultAvatarSize);
  avatarTopDistance_ = LayoutConstraint::make(logo, LayoutAttribute::Top, kDefaultAvatarTopDistance);
  avatarBottomDistance_ = LayoutConstraint::make(userField, LayoutAttribute::Top, kDefaultAvatarBottomDistance);
  remindLabelBottom_ = LayoutConstraint::make(remind, LayoutAttribute::Bottom, kDefaultRemindLabelBottom);
  form->avatarSize = avatarSize_;
  form->avatarTop = avatarTopDistance_;
  form->avatarBottom = avatarBottomDistance_;
  form->remindBottom = remindLabelBottom_;
  // Giving each constraint the form as holder is how a changed constant reaches the form's layout.
  for (const auto& constraint : {avatarSize_, avatarTopDistance_, avatarBottomDistance_, remindLabelBottom_})
    constraint->setHolder(form);
  // These are set last, so layoutSubviews positions nothing until the form has every view.
  form->logo = logo;
  form->user = userField;
  form->password = passField;
  form->checkBox = checkBox;
  form->forget = forget;
  form->login = loginButton;
  form->remind = remind;
}

// --- The notice line

void VQLoginViewController::queryHotline() {
  // When no operation can be made, the method returns and the notice line keeps its empty, built
  // state.
  auto operation = net::RequestOperation::GET(VQNetworkConst::getGeneralURL() + "/Update/Footer");
  if (!operation) return;
  // Kept in a member so the request lives while it runs and hotlineOperation() can expose it.
  hotlineOperation_ = operation;
  // Only a success reaches showHotline; a failed request is ignored, and the notice line stays as
  // built.
  operation->setCompletionBlock(guarded<VQLoginViewController>([](VQLoginViewController& self, const auto&,
                                                                  const std::string& body) { self.showHotline(body); }),
                                [](const auto&, const base::Error&) {});
  operation->start();
}

void VQLoginViewController::showHotline(const std::string& body) {
  // A reply that is not a JSON object, or whose code is not 200, leaves the label untouched (still
  // visible, with no text).
  const base::Value reply = base::parseJson(body);
  if (!reply.is_object() || base::intValue(reply, "code") != kCodeSuccess) return;
  auto label = remindLabel();
  if (!label) return;
  const base::Value* data = base::member(reply, "data");
  // Any non-empty string in "data" is shown; a missing, non-string or empty "data" hides the line.
  if (data && data->is_string() && !data->get<std::string>().empty()) {
    label->setText(data->get<std::string>());
    label->setHidden(false);
    label->setAlpha(0);
    // The text fades in from alpha 0 to 1 over one second.
    ui::View::animate(1, base::whileAlive(label, [](ui::Label& shown) { shown.setAlpha(1); }));
  } else {
    label->setHidden(true);
  }
}

// --- Appearing

void VQLoginViewController::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // The navigation bar is hidden again on every appearance, because a pushed screen such as the
  // phone verification may show it.
  if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
  // Order matters: the constants change first, configureUI then restyles the fields and refills
  // them, and finally the border observers start.
  applyScreenMode();
  configureUI();
  startObservingEditing();
}

// Dropping the two observer handles ends the border switching while the screen is away;
// viewWillAppear makes new ones, so at most one pair exists.
void VQLoginViewController::viewWillDisappear(bool animated) {
  beginEditingObserver_.reset();
  endEditingObserver_.reset();
  VQBaseViewController::viewWillDisappear(animated);
}

// Only two screen modes change the layout; any other mode keeps the default constants. For 640×960
// the user field moves from y 200 to 20 + 75 + 20 = 115; for 640×1136 the logo stays 90 square and
// the user field sits at 30 + 90 + 20 = 140.
void VQLoginViewController::applyScreenMode() {
  const auto mode = ui::Screen::main().currentMode();
  // Without a current mode the constants stay as they are.
  if (!mode) return;
  if (mode->width == 640 && mode->height == 960) {
    avatarSize_->setConstant(75);
    avatarTopDistance_->setConstant(20);
    avatarBottomDistance_->setConstant(20);
    remindLabelBottom_->setConstant(20);
  } else if (mode->width == 640 && mode->height == 1136) {
    avatarTopDistance_->setConstant(30);
    avatarBottomDistance_->setConstant(20);
    remindLabelBottom_->setConstant(35);
  }
}

// Puts a 40×40 holder with the centred icon to the left of the text (always shown) and draws the
// rounded border in the plain border colour.
void VQLoginViewController::configureField(ui::TextField& field, const char* iconName) {
  auto holder = std::make_shared<ui::View>(gfx::Rect{0, 0, kFieldIconSide, kFieldIconSide});
  auto icon = std::make_shared<ui::ImageView>(gfx::Image::named(iconName));
  icon->setContentMode(ui::ContentMode::Center);
  icon->setFrame(holder->bounds());
  holder->addSubview(icon);
  field.setLeftView(holder);
  field.setLeftViewMode(ui::TextFieldViewMode::Always);
  field.layer().cornerRadius = kCornerRadius;
  field.layer().borderWidth = kFieldBorderWidth;
  field.layer().borderColor = VQColor::borderColor();
}

// Runs on every appearance and dereferences the outlets without checks, so it relies on buildForm
// having run in viewDidLoad; each run makes new icon holders for both fields.
void VQLoginViewController::configureUI() {
  scrollView()->setBackgroundColor(gfx::Color::whiteColor());
  configureField(*usernameField(), kAccountIconImage);
  configureField(*paswordField(), kPasswordIconImage);
  auto button = loginBtn();
  button->setBackgroundColor(VQColor::themeColor());
  button->layer().cornerRadius = kCornerRadius;

  const bool remember = VQUserDefaultsHelper::boolValueWithKey(VQUserDefaultsKeys::kRememberPassword);
  checkBoxBtn()->setSelected(remember);
  // The stored values replace whatever was typed, each time the screen comes into view.
  auto& keychain = VQKeychainHelper::defaultAccount();
  usernameField()->setText(keychain.username().value_or(""));
  // The user name is always refilled from the keychain (empty if none); the password is refilled
  // only when the remember flag is set and is cleared otherwise.
  paswordField()->setText(remember ? keychain.password().value_or("") : "");
}

void VQLoginViewController::startObservingEditing() {
  beginEditingObserver_ = VQEditBorderObservation::observeBeginEditing();
  endEditingObserver_ = VQEditBorderObservation::observeEndEditing();
}

// --- Input

bool VQLoginViewController::shouldChangeCharactersInRange(ui::TextField& field, base::Range range,
                                                          const std::string& replacement) {
  // Builds the text as it would be after the edit and measures it in UTF-16 units. With a 17-unit
  // password, typing one character gives 18 and is accepted; pasting 2 more would give 20, and the
  // whole paste is refused, not cut.
  size_t limit = 0;
  if (&field == usernameField().get()) limit = kUsernameMaxLength;
  else if (&field == paswordField().get()) limit = kPasswordMaxLength;
  else return true;
  return base::utf16Length(base::replacingUtf16Range(field.text(), range, replacement)) <= limit;
}

bool VQLoginViewController::textFieldShouldReturn(ui::TextField& field) {
  // Return on the user field while the password is empty moves to the password field; every other
  // return ends editing and starts the login.
  if (&field == usernameField().get() && !nonEmpty(password())) {
    paswordField()->becomeFirstResponder();
    return true;
  }
  usernameField()->resignFirstResponder();
  paswordField()->resignFirstResponder();
  login();
  return true;
}

void VQLoginViewController::rememberAction() {
  auto box = checkBoxBtn();
  // Only flips the box; the choice is stored only by a successful token reply.
  box->setSelected(!box->isSelected());
}

void VQLoginViewController::toVerifyPhone() {
  auto controller = ui::Storyboard::instantiate(VQVerifyPhoneViewController::kStoryboard,
                                                VQVerifyPhoneViewController::kIdentifier);
  if (!controller) return;
  // The type is set only when the storyboard object is a VQVerifyPhoneViewController; without a
  // navigation controller nothing is pushed.
  if (auto verify = std::dynamic_pointer_cast<VQVerifyPhoneViewController>(controller)) verify->type = 1;
  if (auto nav = navigationController()) nav->pushViewController(controller, true);
}

// --- Login

void VQLoginViewController::login() {
  // Closes the keyboard before the checks, so an error status or the agreement view is not covered
  // by it.
  view()->endEditing(true);
  // The checks run in order, user name then password; the first failing one shows its error status
  // and stops the login.
  if (!nonEmpty(username())) {
    VQProgressHUD::showErrorWithStatus("请输入用户名");
    return;
  }
  if (!nonEmpty(password())) {
    VQProgressHUD::showErrorWithStatus("请输入密码");
    return;
  }
  // The stored value must be a string equal to the current short version. For example, a stored
  // "2.3" with a running "2.4" shows the agreement again; it is stored again only after a
  // successful token reply.
  const auto accepted = VQUserDefaultsHelper::valueWithKey(VQUserDefaultsKeys::kReadAgreementOfLastAppVision);
  if (accepted && accepted->is_string() && accepted->get<std::string>() == currentShortVersion()) {
    requestForUserToken();
    return;
  }
  showAgreementView();
}

void VQLoginViewController::showAgreementView() {
  // If the nib gives no agreement view, the method returns and the login stops without any
  // message.
  auto agreement = ui::Nib::last<VQAgreementView>("VQAgreementView");
  if (!agreement) return;
  agreement->setDelegate(sharedThis<VQLoginViewController>());
  agreement->show();
}

// Hiding leads to agreementViewDidHidden, which starts the token request; nothing is requested
// here.
void VQLoginViewController::confirmAgreementView(VQAgreementView& view) { view.hidden(); }

// Starts the token request however the view was hidden, because there is no check of how.
void VQLoginViewController::agreementViewDidHidden(VQAgreementView&) { requestForUserToken(); }

// The busy state starts here: the indicator is centred on the login button and the button is
// disabled. A successful token reply keeps it through to the user reply.
void VQLoginViewController::requestForUserToken() {
  auto button = loginBtn();
  auto indicator = loginIndicator();
  indicator->setCenter(button->center());
  scrollView()->addSubview(indicator);
  button->setEnabled(false);

  // The fields' texts are sent as typed; a missing field sends an empty string.
  base::Value parameters = {{"username", username().value_or("")}, {"password", password().value_or("")}};
  using Self = VQLoginViewController;
  VQNetworking::sharedInstance().POST("Login", parameters,
                                      guarded<Self>([](Self& self, const VQNetworking::Task&,
                                                       const base::Value& reply) { self.handleTokenReply(reply); }),
                                      transportFailure());
}

// On success the credentials go to the keychain even when the remember box is off; configureUI
// refills the password only when it is on, while the fingerprint offer needs both values stored.
void VQLoginViewController::handleTokenReply(const base::Value& reply) {
  const int64_t code = base::intValue(reply, "code");
  if (code == kCodeSuccess) {
    auto& keychain = VQKeychainHelper::defaultAccount();
    keychain.setUsername(username());
    keychain.setPassword(password());
    // Storing the version here is what keeps the agreement from appearing again for this version.
    VQUserDefaultsHelper::saveValue(currentShortVersion(), VQUserDefaultsKeys::kReadAgreementOfLastAppVision);
    VQUserDefaultsHelper::saveBoolValue(checkBoxBtn()->isSelected(), VQUserDefaultsKeys::kRememberPassword);
    // A reply without a token leaves none: the user step then goes without one, and the server's
    // refusal of it is what the screen shows.
    const base::Value* token = base::member(reply, "token");
    VQUserHelper::sharedInstance().setToken(token && token->is_string() ? std::optional(token->get<std::string>())
                                                                        : std::nullopt);
    requestForUserInfo();
    return;
  }
  // Every non-success reply ends the busy state before it shows its alert or status.
  finishBusy();
  if (code == kCodeClientOutdated) {
    const std::string downloadAddress = base::stringValue(reply, "ios");
    // The alert has the reply's "msg" as title and one download button; a click opens "ios" only
    // when VQOpenURL accepts it as an address.
    auto alert = ui::AlertView::make(base::stringValue(reply, "msg"), "", "", {"去下载"});
    alert->subscribeButtonClicked([downloadAddress](ui::AlertView&, int) {
      VQOpenURL::openIfValid(downloadAddress);
    });
    alert->show();
    return;
  }
  VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
}

void VQLoginViewController::requestForUserInfo() {
  base::Value parameters = base::Value::object();
  // Without a token the request goes out with an empty parameter object.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  using Self = VQLoginViewController;
  VQNetworking::sharedInstance().POST("User/UserInfo", parameters,
                                      guarded<Self>([](Self& self, const VQNetworking::Task&,
                                                       const base::Value& reply) { self.handleUserReply(reply); }),
                                      transportFailure());
}

void VQLoginViewController::handleUserReply(const base::Value& reply) {
  // The busy state ends on every user reply, whether it succeeds or fails.
  finishBusy();
  if (base::intValue(reply, "code") != kCodeSuccess) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  const base::Value* data = base::member(reply, "data");
  // A missing "data" and a "data" the model cannot be made from are both treated as no user.
  auto user = data ? VQUserModel::fromDictionary(*data) : std::nullopt;
  if (!user) {
    // Without a user object there is nobody to log in; saying so beats a tab bar with no user.
    const std::string msg = base::stringValue(reply, "msg");
    // Falls back to the fixed text when the reply has no "msg".
    VQProgressHUD::showErrorWithStatus(msg.empty() ? "获取的数据不太正确" : msg);
    return;
  }
  auto& userHelper = VQUserHelper::sharedInstance();
  userHelper.setCurrentUser(*user);
  // The title is passed on only when the application has set the hook.
  if (auto& setTitle = VQLoginHooks::shared().setApplicationTitle) setTitle(base::stringValue(reply, "header_name"));
  base::Value userData = base::Value::object();
  // "userId" is added only when the model has one, so the hot-patch service may receive an empty
  // object.
  if (user->userID) userData["userId"] = *user->userID;
  services::HotPatch::shared().setUserData(userData);
  // The delegate hears of the login only after the fingerprint offer has ended, or at once when no
  // offer is made; with no delegate, nothing follows.
  showTouchIDSettingViewCompletion(guarded<VQLoginViewController>([](VQLoginViewController& self) {
    if (auto delegate = self.loginDelegate()) delegate->loginSuccess(self);
  }));
}

void VQLoginViewController::showTouchIDSettingViewCompletion(std::function<void()> completion) {
  auto& keychain = VQKeychainHelper::defaultAccount();
  // The offer needs stored user name and password, biometrics the device can evaluate, and a
  // stored choice still at never-asked; either button stores a choice, so each install is asked
  // only once.
  const bool offer = nonEmpty(keychain.username()) && nonEmpty(keychain.password()) &&
                     services::AuthenticationContext().canEvaluatePolicy(
                         services::AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics) &&
                     base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID) ==
                         VQTouchIDChoice::kNeverAsked;
  if (!offer) {
    completion();
    return;
  }
  auto notice = ui::NoticeAlertView::make();
  notice->setShowsCloseButton(false);
  // With no close button and no time-out, the notice ends only through one of its two buttons, and
  // each of them calls the completion.
  notice->setAutoDismissAfter(std::nullopt);
  notice->addButton("使用", [completion] {
    VQUserDefaultsHelper::saveValue(VQTouchIDChoice::kUse, VQUserDefaultsKeys::kUseTouchID);
    completion();
  });
  notice->addButton("取消", [completion] {
    VQUserDefaultsHelper::saveValue(VQTouchIDChoice::kDoNotUse, VQUserDefaultsKeys::kUseTouchID);
    completion();
  });
  notice->show("使用TouchID登录", "可以更方便的登录");
}

// Can run when no login is running: it stops and removes the indicator only if one was made, and
// it re-enables any existing button.
void VQLoginViewController::finishBusy() {
  if (loginIndicator_) {
    loginIndicator_->stopAnimating();
    loginIndicator_->removeFromSuperview();
  }
  if (auto button = loginBtn()) button->setEnabled(true);
}

// Only the success of a request holds the screen weakly: a transport failure is said also when the
// screen has gone meanwhile.
std::function<void(const std::shared_ptr<net::HttpTask>&, const base::Error&)> VQLoginViewController::transportFailure() {
  // The error text comes from VQErrorInfo::errorInfoStatus and shows after the busy state has
  // ended; each call makes a new block.
  return [finish = guarded<VQLoginViewController>([](VQLoginViewController& self) { self.finishBusy(); })](
             const VQNetworking::Task&, const base::Error& error) {
    finish();
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  };
}
