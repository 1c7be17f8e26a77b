/*
 * Runs the unlock as a chain of callbacks. viewDidAppear rebuilds the screen and closes the
 * curtains; then validationFingerprint asks for the fingerprint, requestForUserToken posts Login,
 * handleLoginReply stores the token and posts User/UserInfo, and handleUserReply stores the user
 * before closeAnimate opens the curtains and tells loginDelegate. The screen's callbacks are
 * wrapped by guarded, guardedOr, whileCurrent or postGuarded. leaving_ is a one-way latch that
 * showLoginViewController sets. takeOffTimeoutTimer and cancelRequests run together wherever an
 * attempt ends, so that a time-out and a late reply cannot both act.
 */
#include "core/login/VQFingerprintLoginViewController.h"

#include "core/login/DemoTransforms.h"
#include "core/login/VQFingerprintLoginDelegate.h"
#include "core/login/VQLoginHooks.h"
#include "core/login/VQOpenURL.h"
#include "core/login/VQUserHelper.h"
#include "core/login/VQUserModel.h"
#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQKeychainHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/base/Bundle.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/base/Timer.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/net/RequestOperation.h"
#include "platform/net/UrlEncoding.h"
#include "platform/services/AuthenticationContext.h"
#include "platform/services/Biometrics.h"
#include "platform/services/HotPatch.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MeshTransformView.h"
#include "platform/ui/Screen.h"

namespace {

// Server reply codes. Success continues the unlock. handleLoginReply sends the other two codes
// back to the login screen, the outdated-client case after offering the address found under "ios".
constexpr int64_t kCodeSuccess = 200;
constexpr int64_t kCodeWrongCredentials = 1101;
constexpr int64_t kCodeOutdatedClient = 1006;
// The wait before returnToLogin ends the login state and pushes the login screen.
constexpr double kBackToLoginDelay = 0.35;
// Each curtain view is 80 points shorter than the root, and its red cloth is 50 shorter again, so
// the bottom 50 points of a curtain view have no cloth.
constexpr double kCurtainBottomGap = 80;
constexpr double kCurtainColourBottomGap = 50;

// Allocated on the heap and never freed, so the stored function outlives static destruction. It
// stays empty until setMustUpdateQuery is called.
std::function<bool()>& mustUpdateQuery() {
  static auto* query = new std::function<bool()>;  // set once by the application layer
  return *query;
}

// Sets the perspective term m[2][3]. Each curtain gets this as its supplementary transform, which
// gives the folded mesh its depth.
ui::Transform3D perspective() {
  ui::Transform3D transform;
  transform.m[2][3] = -0.0005;
  return transform;
}

std::string displayName() {
  return base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName"));
}

// One of the two curtains over the screen: the mesh view, lit and folded as given, and the red cloth
// inside it (returned too, so that the left curtain can put the emblem on it).
struct Curtain {
  std::shared_ptr<ui::MeshTransformView> view;
  std::shared_ptr<ui::View> cloth;
};

Curtain makeCurtain(const ui::View& root, double diffuseLightFactor,
                    ui::MeshTransform (*meshAtPoint)(gfx::Point, gfx::Size, bool)) {
  const gfx::Rect bounds = root.bounds();
  auto curtain = ui::MeshTransformView::make({0, 0, bounds.size.width, bounds.size.height - kCurtainBottomGap});
  curtain->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  curtain->setDiffuseLightFactor(diffuseLightFactor);
  curtain->setSupplementaryTransform(perspective());
  // A curtain starts at the point (0, centre.y × 1.2) with the flag true. closeAnimate animates
  // back to this same mesh, so the curtains begin in the state the unlock ends in. With a centre y
  // of 368, for example, the point is (0, 441.6).
  curtain->setMeshTransform(meshAtPoint({0, root.center().y * 1.2}, curtain->bounds().size, true));
  const gfx::Rect curtainBounds = curtain->bounds();
  auto cloth = std::make_shared<ui::View>(gfx::Rect{curtainBounds.origin.x, curtainBounds.origin.y, curtainBounds.size.width,
                                                    curtainBounds.size.height - kCurtainColourBottomGap});
  cloth->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  cloth->setBackgroundColor(gfx::Color::rgba(0.85, 0.25, 0.27, 1));
  return {curtain, cloth};
}

}  // namespace

VQFingerprintLoginViewController::VQFingerprintLoginViewController() = default;

// Stops anything still pending against a screen that is going away: the timer and both requests.
VQFingerprintLoginViewController::~VQFingerprintLoginViewController() {
  if (timeOutTimer_) timeOutTimer_->invalidate();
  if (loginOperation_) loginOperation_->cancel();
  if (userInfoOperation_) userInfoOperation_->cancel();
}

void VQFingerprintLoginViewController::setMustUpdateQuery(std::function<bool()> query) {
  mustUpdateQuery() = std::move(query);
}

// Arrays, strings and unparseable data all give nullopt, so callers only need to test for a value.
std::optional<base::Value> VQFingerprintLoginViewController::dictionaryByJsonData(const std::string& data) {
  base::Value parsed = base::parseJson(data);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// --- The curtains

std::shared_ptr<ui::MeshTransformView> VQFingerprintLoginViewController::leftTransformView() {
  // Made once and cached. The first call needs the root view, because makeCurtain sizes the
  // curtain from its bounds.
  if (leftTransformView_) return leftTransformView_;
  auto [curtain, cloth] = makeCurtain(*view(), 0.5, &DemoTransforms::curtainMeshTransformAtPoint);
  const double screenWidth = ui::Screen::main().bounds().size.width;
  auto emblem = std::make_shared<ui::ImageView>(gfx::Image::named(kEmblemImage));
  emblem->setContentMode(ui::ContentMode::ScaleToFill);
  // Sizes are scaled from a 414-point-wide layout. On a 375-point screen the emblem is about 271.7
  // × 98.7, placed 10 points in and a tenth of the way down the view.
  emblem->setFrame({10, view()->bounds().size.height / 10, screenWidth * 300 / 414, screenWidth * 109 / 414});
  cloth->addSubview(emblem);
  curtain->contentView()->addSubview(cloth);
  leftTransformView_ = curtain;
  return leftTransformView_;
}

std::shared_ptr<ui::MeshTransformView> VQFingerprintLoginViewController::rightTransformView() {
  if (rightTransformView_) return rightTransformView_;
  // The right curtain is lit at 0.8 instead of 0.5 and has no emblem.
  auto [curtain, cloth] = makeCurtain(*view(), 0.8, &DemoTransforms::rightCurtainMeshTransformAtPoint);
  curtain->contentView()->addSubview(cloth);
  rightTransformView_ = curtain;
  return rightTransformView_;
}

std::shared_ptr<ui::ActivityIndicatorView> VQFingerprintLoginViewController::activity() {
  if (activity_) return activity_;
  activity_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  activity_->setBounds({0, 0, 50, 50});
  const gfx::Rect bounds = view()->bounds();
  // Centred on the root's bounds as they are on first use.
  activity_->setCenter({bounds.size.width / 2, bounds.size.height / 2});
  return activity_;
}

// --- Appearance

void VQFingerprintLoginViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // The background starts fully clear; the closing animation later darkens it to grey 0.5 at 0.9
  // alpha.
  view()->setBackgroundColor(gfx::Color::white(0, 0));
}

void VQFingerprintLoginViewController::setupScreen() {
  auto root = view();
  // Clearing the root first keeps a second appearance from stacking duplicates, since the cached
  // curtains and spinner are added again each time.
  root->removeAllSubviews();
  auto left = leftTransformView();
  root->addSubview(left);
  // The right curtain goes below the left one, so the left curtain, which carries the emblem,
  // overlaps it.
  root->insertSubviewBelow(rightTransformView(), left.get());
  // Added last, so the spinner sits above both curtains.
  root->addSubview(activity());

  auto name = std::make_shared<ui::Label>(gfx::Rect{30, root->bounds().size.height - 90, 114, 38});
  name->setText(displayName());
  name->setTextColor(gfx::Color::whiteColor());
  name->setFont(gfx::Font::systemFont(22));
  name->layer().shadowColor = gfx::Color::white(0, 0.5);
  name->layer().shadowOpacity = 1;
  name->layer().shadowOffset = {0.5, 0.5};
  root->addSubview(name);
}

void VQFingerprintLoginViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  setupScreen();
  using Self = VQFingerprintLoginViewController;
  postGuarded<Self>([](Self& self) {
    auto root = self.view();
    const gfx::Point centre = root->center();
    ui::View::animate(
        1.2, 0.4, ui::AnimationOptionNone,
        [&] {
          auto left = self.leftTransformView();
          auto right = self.rightTransformView();
          // Both curtains close towards the root's centre, the right one 20 points further right.
          // Both use the false flag, the opposite of the flag in their starting mesh.
          left->setMeshTransform(
              DemoTransforms::curtainMeshTransformAtPoint(centre, left->bounds().size, false));
          right->setMeshTransform(DemoTransforms::rightCurtainMeshTransformAtPoint({centre.x + 20, centre.y},
                                                                                   right->bounds().size, false));
          root->setBackgroundColor(gfx::Color::white(0.5, 0.9));
        },
        self.guarded<Self>([](Self& screen, bool) {
          // The fingerprint is asked for only after the closing animation completes, and then 0.1
          // s later.
          base::RunLoop::main().after(0.1, screen.bind(&Self::validationFingerprint));
        }));
  });
}

void VQFingerprintLoginViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  // Leaving the screen ends the timer and any requests in flight, so no time-out alert or reply
  // acts on a screen that is no longer shown.
  takeOffTimeoutTimer();
  cancelRequests();
}

// --- The fingerprint

void VQFingerprintLoginViewController::validationFingerprint() {
  services::AuthenticationContext context;
  // The prompt carries the stored username, or nothing after the colon when none is stored.
  const std::string reason =
      base::format("登录账号: %@", VQKeychainHelper::defaultAccount().username().value_or(""));
  const auto policy = services::AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics;
  if (!context.canEvaluatePolicy(policy)) {
    // Without a fingerprint to ask for there is no way on here: the password login takes over.
    showLoginViewController();
    return;
  }
  // The answer comes on the platform's thread; everything it leads to runs on the main queue. A
  // refusal clears the credentials and goes back to the login screen even if this screen has gone
  // meanwhile; a fingerprint accepted after it has gone starts nothing, since no unlock waits for it.
  using Self = VQFingerprintLoginViewController;
  context.evaluatePolicy(policy, reason,
                         base::onMainQueue([handled = guardedOr<Self>(false, [](Self& self, bool success,
                                                                               std::optional<int64_t> code) {
                                              self.handleBiometricReply(success, code);
                                              return true;
                                            })](bool success, const std::optional<base::Error>& error) {
                           // Only an error's code is kept. A reply with no error gives nullopt,
                           // which refuseUnlock treats as kAuthenticationFailed.
                           const auto code = error ? std::optional(error->code) : std::nullopt;
                           // handled returns its false default only when the screen is gone. Only
                           // then does the static refusal path run, and only for a failed answer.
                           // While the screen exists, handleBiometricReply takes both outcomes.
                           if (!handled(success, code) && !success) refuseUnlock(code, [] { returnToLogin(); });
                         }));
}

void VQFingerprintLoginViewController::handleBiometricReply(bool success, std::optional<int64_t> errorCode) {
  // Once the screen is leaving, a late answer does nothing, not even clearing the credentials.
  if (leaving_) return;
  if (success) {
    requestForUserToken();
    return;
  }
  refuseUnlock(errorCode, bind(&VQFingerprintLoginViewController::showLoginViewController));
}

void VQFingerprintLoginViewController::refuseUnlock(std::optional<int64_t> errorCode,
                                                   const std::function<void()>& backToLogin) {
  VQKeychainHelper::defaultAccount().clearAllValues();
  // For example, a missing code becomes kAuthenticationFailed, which is neither cancel nor
  // fallback and so shows the alert.
  const int64_t code = errorCode.value_or(services::Biometrics::kAuthenticationFailed);
  // A cancel or the fallback still clears the credentials; it only skips the alert.
  if (code == services::Biometrics::kUserCancel || code == services::Biometrics::kUserFallback) {
    backToLogin();
    return;
  }
  showAlert("验证失败", "您的登录信息已被清空\n请重新登录", backToLogin);
}

// --- The requests

std::shared_ptr<net::RequestOperation> VQFingerprintLoginViewController::startPost(
    const std::string& path, const base::Value& parameters,
    void (VQFingerprintLoginViewController::*handler)(const std::string&)) {
  // The same form-encoded POST the password login sends: the credentials travel in the body, never
  // in an address that logs and proxies keep.
  net::HttpRequest request;
  request.method = "POST";
  // For example, the path "Login" gives the base URL + "/Login".
  request.url = VQNetworkConst::getBaseURL() + "/" + path;
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  request.body = net::queryString(parameters);
  auto operation = std::make_shared<net::RequestOperation>(std::move(request));
  operation->setSecurityPolicy(VQNetworking::customSecurityPolicy());
  using Self = VQFingerprintLoginViewController;
  operation->setCompletionBlock(
      // Stale once the attempt timed out or was cancelled, or the screen is leaving or gone.
      whileCurrent<Self>([handler](Self& self, const std::shared_ptr<net::RequestOperation>&, const std::string& data) {
        // Even a current reply is dropped once leaving_ is set.
        if (!self.leaving_) (self.*handler)(data);
      }),
      // A transport failure is left to the time-out.
      [](const std::shared_ptr<net::RequestOperation>&, const base::Error&) {});
  operation->start();
  return operation;
}

void VQFingerprintLoginViewController::cancelRequests() {
  dropPendingReplies();
  if (loginOperation_) loginOperation_->cancel();
  if (userInfoOperation_) userInfoOperation_->cancel();
  // Resetting leaves the getters reporting no request and gives the destructor nothing to cancel
  // again.
  loginOperation_.reset();
  userInfoOperation_.reset();
}

void VQFingerprintLoginViewController::requestForUserToken() {
  // A forced update stops the unlock before anything starts: no spinner and no timer, and the
  // curtains stay as they are.
  if (auto& query = mustUpdateQuery(); query && query()) return;
  if (leaving_) return;
  // A retry from the time-out alert starts clean, with any earlier request and its replies
  // dropped.
  cancelRequests();
  activity()->startAnimating();
  // One timer spans both requests: handleLoginReply leaves it running on success, so the time-out
  // covers Login and User/UserInfo together.
  takeOnTimeoutTimer();
  auto& keychain = VQKeychainHelper::defaultAccount();
  // A missing keychain value is sent as an empty string.
  const base::Value parameters = {{"username", keychain.username().value_or("")},
                                  {"password", keychain.password().value_or("")}};
  loginOperation_ = startPost("Login", parameters, &VQFingerprintLoginViewController::handleLoginReply);
}

void VQFingerprintLoginViewController::handleLoginReply(const std::string& data) {
  const auto reply = dictionaryByJsonData(data);
  // A reply that does not parse gives code 0 and falls to the last branch: an alert with an empty
  // message whose button asks for the fingerprint again.
  const int64_t code = reply ? base::intValue(*reply, "code") : 0;
  if (code == kCodeSuccess) {
    // As after a password login: a reply without a token leaves none, the user step goes without one
    // and the server's answer to it decides.
    const base::Value* token = base::member(*reply, "token");
    // The token is stored only when it is a string; any other value clears it.
    VQUserHelper::sharedInstance().setToken(token && token->is_string() ? std::optional(token->get<std::string>())
                                                                        : std::nullopt);
    // The spinner and timer keep running into the second request.
    requestForUserInfo();
    return;
  }
  activity()->stopAnimating();
  takeOffTimeoutTimer();
  const std::string msg = reply ? base::stringValue(*reply, "msg") : std::string();
  using Self = VQFingerprintLoginViewController;
  if (code == kCodeWrongCredentials) {
    showAlert("用户登录信息有误", "将退回到登录界面验证您的登录信息", bind(&Self::showLoginViewController));
  } else if (code == kCodeOutdatedClient) {
    // reply is known to hold a value here, since code 1006 was read from it.
    const std::string address = base::stringValue(*reply, "ios");
    auto backToLogin = bind(&Self::showLoginViewController);
    showAlert("", msg, [address, backToLogin] {
      // Back to login follows whether or not the address was valid.
      VQOpenURL::openIfValid(address);
      backToLogin();
    });
  } else {
    // Any other code keeps the credentials: the alert is titled with the server's msg, and its
    // button starts a fresh fingerprint prompt.
    showAlert(msg, "", bind(&Self::validationFingerprint));
  }
}

void VQFingerprintLoginViewController::requestForUserInfo() {
  base::Value parameters = base::Value::object();
  // Without a stored token the body is an empty form.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  userInfoOperation_ = startPost("User/UserInfo", parameters, &VQFingerprintLoginViewController::handleUserReply);
}

void VQFingerprintLoginViewController::handleUserReply(const std::string& data) {
  // The spinner and timer stop first, whatever the reply says.
  activity()->stopAnimating();
  takeOffTimeoutTimer();
  const auto reply = dictionaryByJsonData(data);
  const std::string msg = reply ? base::stringValue(*reply, "msg") : std::string();
  // Behind the curtains there is nothing else to do after a refusal: say why, as the password login
  // says it, and let the password login take over.
  if (!reply || base::intValue(*reply, "code") != kCodeSuccess) {
    VQProgressHUD::showErrorWithStatus(msg);
    showLoginViewController();
    return;
  }
  const base::Value* userData = base::member(*reply, "data");
  auto user = userData ? VQUserModel::fromDictionary(*userData) : std::nullopt;
  if (!user) {
    // A 200 without a user object is no login: there is nobody to unlock for.
    VQProgressHUD::showErrorWithStatus(msg.empty() ? "获取的数据不太正确" : msg);
    showLoginViewController();
    return;
  }
  VQUserHelper::sharedInstance().setCurrentUser(*user);
  // The title hook is optional; with no hook set, header_name is ignored.
  if (auto& setTitle = VQLoginHooks::shared().setApplicationTitle) setTitle(base::stringValue(*reply, "header_name"));
  base::Value hotPatchData = base::Value::object();
  // Without a userID the hot-patch service receives an empty object.
  if (user->userID) hotPatchData["userId"] = *user->userID;
  services::HotPatch::shared().setUserData(hotPatchData);
  closeAnimate();
}

// --- Time-out

void VQFingerprintLoginViewController::takeOnTimeoutTimer() {
  // Replaces any earlier timer, so at most one time-out is pending.
  takeOffTimeoutTimer();
  timeOutTimer_ =
      base::Timer::scheduled(kTimeOutSeconds, false,
                             guarded<VQFingerprintLoginViewController>(
                                 [](VQFingerprintLoginViewController& self, base::Timer&) { self.requestTimeOut(); }));
}

void VQFingerprintLoginViewController::takeOffTimeoutTimer() {
  if (!timeOutTimer_) return;
  timeOutTimer_->invalidate();
  timeOutTimer_.reset();
}

void VQFingerprintLoginViewController::requestTimeOut() {
  // Both requests end here, so that neither a late token nor a late user can act after the alert.
  cancelRequests();
  takeOffTimeoutTimer();
  activity()->stopAnimating();
  auto alert = ui::AlertView::make("登录请求失败", "", "退出登录", {"重新尝试"});
  alert->subscribeButtonClicked(
      guarded<VQFingerprintLoginViewController>([](VQFingerprintLoginViewController& self, ui::AlertView&, int index) {
        // Index 1, the one extra button, retries the whole login. Any other index, including the
        // cancel button, returns to the login screen.
        if (index == 1)
          self.requestForUserToken();
        else
          self.showLoginViewController();
      }));
  alert->show();
}

// --- The end

void VQFingerprintLoginViewController::closeAnimate() {
  using Self = VQFingerprintLoginViewController;
  // First the curtains open back to the mesh makeCurtain started them with. After that, a 0.3 s
  // fade hides both curtains and clears the background. The delegate is told only once the fade
  // completes.
  postGuarded<Self>([](Self& self) {
    ui::View::animate(
        1.2,
        [&] {
          const double openY = self.view()->center().y * 1.2;
          auto left = self.leftTransformView();
          auto right = self.rightTransformView();
          left->setMeshTransform(DemoTransforms::curtainMeshTransformAtPoint({0, openY}, left->bounds().size, true));
          right->setMeshTransform(
              DemoTransforms::rightCurtainMeshTransformAtPoint({0, openY}, right->bounds().size, true));
        },
        self.guarded<Self>([](Self& self, bool) {
          ui::View::animate(
              0.3,
              [&] {
                self.leftTransformView()->setAlpha(0);
                self.rightTransformView()->setAlpha(0);
                self.view()->setBackgroundColor(gfx::Color::white(0, 0));
              },
              self.guarded<Self>([](Self& screen, bool) {
                // The delegate is held weakly; if it is gone by now, nobody is told.
                if (auto delegate = screen.loginDelegate.lock()) delegate->fingerprintLoginSuccess(screen);
              }));
        }));
  });
}

void VQFingerprintLoginViewController::showLoginViewController() {
  // The first call wins. Later calls from alerts, the time-out or the fingerprint reply do
  // nothing.
  if (leaving_) return;
  leaving_ = true;
  takeOffTimeoutTimer();
  cancelRequests();
  returnToLogin();
}

void VQFingerprintLoginViewController::returnToLogin() {
  // Static and capturing nothing of the screen, so it still runs after the screen is destroyed.
  base::RunLoop::main().after(kBackToLoginDelay, [] {
    VQUserHelper::sharedInstance().userLogout();
    // With no push hook set, only the logout happens.
    if (auto& push = VQLoginHooks::shared().pushLoginViewController) push();
  });
}

void VQFingerprintLoginViewController::showAlert(const std::string& title, const std::string& message,
                                                 std::function<void()> action) {
  auto alert = ui::AlertView::make(title, message, "确定");
  // Every button runs the action; an empty action is allowed and does nothing.
  alert->subscribeButtonClicked([action = std::move(action)](ui::AlertView&, int) {
    if (action) action();
  });
  alert->show();
}
