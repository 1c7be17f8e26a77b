/*
 * Opens screens across modules by their registered storyboard names and runs the scan-a-code flow.
 * The screen openers instantiate the screen, let the caller's setting configure it, and push or
 * present it. The scan flow checks camera access and pushes the scanner from Hooks. A scanned
 * address that belongs to the API server gets a GET carrying the user's token. A 200 reply pushes
 * the organisation info page with the returned path and id. Hooks is a process-lived object that
 * the client reset stage rebuilds empty.
 */
#include "core/ui/VQSegues.h"

#include <algorithm>
#include <cctype>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "core/net/VQRequestPath.h"
#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQScreenNames.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/RequestOperation.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlError.h"
#include "platform/services/Camera.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace VQSegues {
namespace {

enum class BottomBar { Keep, HideWhenPushed };

// The setting is required and must answer true: with no setting, or one that refuses the screen,
// nothing is shown. A storyboard that cannot make the screen also ends it quietly.
void showFromStoryboard(const std::shared_ptr<ui::ViewController>& from, const VQScreenNames::Name& name,
                        BottomBar bottomBar, unsigned segue, const Setting& setting, bool animated,
                        Completion completion) {
  const auto screen = ui::Storyboard::instantiate(name.storyboard, name.identifier);
  if (!screen) return;
  if (bottomBar == BottomBar::HideWhenPushed) screen->setHidesBottomBarWhenPushed(true);
  if (!setting || !setting(screen)) return;
  vq_showViewController(from, screen, segue, animated, std::move(completion));
}

// The scheme, host and port of an http(s) address, for comparing origins; none for anything else,
// and for an address with user information (whose "host:port@" would only pose as the host).
struct Origin {
  std::string scheme;
  std::string host;
  std::string port;  // the scheme's own when the address gives none
};

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<Origin> originOf(const std::string& url) {
  if (!net::isValidHttpURL(url)) return std::nullopt;
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  Origin origin;
  origin.scheme = lowered(url.substr(0, schemeEnd));
  if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
  const size_t authorityStart = schemeEnd + 3;
  const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  const std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos
                                                               ? std::string::npos
                                                               : authorityEnd - authorityStart);
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  const size_t bracket = authority.rfind(']');
  const size_t colon = authority.rfind(':');
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    origin.host = lowered(authority.substr(0, colon));
    origin.port = authority.substr(colon + 1);
  } else {
    origin.host = lowered(authority);
  }
  if (origin.port.empty()) origin.port = origin.scheme == "https" ? "443" : "80";
  // A trailing colon with no port falls back to the scheme's port; a port with anything but digits
  // refuses the address.
  if (origin.host.empty() || !std::all_of(origin.port.begin(), origin.port.end(), ::isdigit)) return std::nullopt;
  return origin;
}

// The scanned address with the query pairs added, in front of any fragment.
std::string withQueryPairs(const std::string& url, const std::string& pairs) {
  const size_t hash = url.find('#');
  std::string head = url.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  // "…/p" gets '?', "…/p?a=1" gets '&', and one already ending in '?' or '&' gets nothing. So
  // "…/p?a=1#f" becomes "…/p?a=1&from=…#f".
  const char joiner = head.find('?') == std::string::npos ? '?' : (head.back() == '?' || head.back() == '&' ? 0 : '&');
  if (joiner) head += joiner;
  return head + pairs + fragment;
}

// Whether a scanned code's address is the API server's own: the same scheme, host and port, or the
// same host reached over https when the API speaks plain http (the same server, the token encrypted
// on its way). A port left out is the scheme's own, and the two schemes' own ports count as one.
bool isApiServer(const Origin& scanned, const Origin& api) {
  if (scanned.host != api.host) return false;
  if (scanned.scheme == api.scheme) return scanned.port == api.port;
  if (api.scheme != "http" || scanned.scheme != "https") return false;
  return scanned.port == api.port || (api.port == "80" && scanned.port == "443");
}

void showFailure(const base::Error& error) { VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error)); }

void openInfoPage(const base::Value& data) {
  // The path is checked before anything is instantiated; a refused path shows the refusal and
  // opens nothing.
  const std::string ca = base::stringValue(data, "ca");
  if (!VQRequestPath::isSafe(ca)) {
    showFailure(VQRequestPath::refusedError(ca));
    return;
  }
  const auto& hook = Hooks::shared().presentingViewController;
  // Without a presenting-screen hook, or without a navigation controller, the reply is dropped,
  // and the overlay has already been dismissed.
  const auto presenting = hook ? hook() : nullptr;
  const auto nav = presenting ? presenting->navigationController() : nullptr;
  if (!nav) return;
  const auto page = ui::Storyboard::instantiate(VQScreenNames::kOrganizationInfoDetail.storyboard,
                                                VQScreenNames::kOrganizationInfoDetail.identifier);
  auto properties = std::dynamic_pointer_cast<VQOrganizationInfoProperties>(page);
  // The storyboard's screen must derive from VQOrganizationInfoProperties; otherwise nothing is
  // pushed.
  if (!properties) return;
  properties->ca = ca;
  const base::Value* branchID = base::member(data, "branch_id");
  // An object or array branch_id is passed on as its JSON text, a number or string as its string
  // value, and a missing one as empty.
  properties->organizationID = branchID ? (branchID->is_structured() ? branchID->dump() : base::stringValue(*branchID))
                                        : std::string();
  page->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(page, true);
}

void lookupFinished(const std::string& body) {
  const base::Value reply = base::parseJson(body);
  // A body that is not a JSON object hides the overlay and shows nothing.
  if (!reply.is_object()) {
    VQProgressHUD::dismiss();
    return;
  }
  if (base::intValue(reply, "code") == 200) {
    VQProgressHUD::dismiss();
    const base::Value* data = base::member(reply, "data");
    openInfoPage(data ? *data : base::Value::object());
  } else {
    // Any code other than 200 replaces the overlay with the server's msg, shown as an error.
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
  }
}

}  // namespace

Hooks& Hooks::shared() {
  static Hooks* hooks = [] {
    auto* made = new Hooks();  // lives for the process
    // Destroying and rebuilding in place clears every hook while the reference that shared()
    // returned stays valid.
    base::registerReset(base::ResetStage::Client, [made] {
      made->~Hooks();
      new (made) Hooks();
    });
    return made;
  }();
  return *hooks;
}

void vq_showViewController(const std::shared_ptr<ui::ViewController>& from,
                           const std::shared_ptr<ui::ViewController>& screen, unsigned segue, bool animated,
                           Completion completion) {
  if (!from || !screen) return;
  // Present wraps the screen in a VQBaseNavigationController and hands the completion on. Push
  // needs the caller's navigation controller and never calls the completion. Any other segue value
  // does nothing.
  if (segue == kSeguePresent) {
    auto nav = ui::NavigationController::withRoot<VQBaseNavigationController>(screen);
    from->presentViewController(nav, animated, std::move(completion));
  } else if (segue == kSeguePush) {
    if (auto nav = from->navigationController()) nav->pushViewController(screen, animated);
  }
}

void vq_showActivityDetailViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                                  const Setting& setting, bool animated, Completion completion) {
  showFromStoryboard(from, VQScreenNames::kActivityDetail, BottomBar::Keep, segue, setting, animated,
                     std::move(completion));
}

void vq_showNewsDetailViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                              const Setting& setting, bool animated, Completion completion) {
  showFromStoryboard(from, VQScreenNames::kNewsDetail, BottomBar::Keep, segue, setting, animated,
                     std::move(completion));
}

void vq_showBranchHomeViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                              const Setting& setting, bool animated, Completion completion) {
  showFromStoryboard(from, VQScreenNames::kBranchHome, BottomBar::HideWhenPushed, segue, setting, animated,
                     std::move(completion));
}

void vq_showWebDetailViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                             const Setting& setting, bool animated, Completion completion) {
  showFromStoryboard(from, VQScreenNames::kWebDetail, BottomBar::HideWhenPushed, segue, setting, animated,
                     std::move(completion));
}

namespace {

void pushScanner(const std::shared_ptr<ui::ViewController>& from) {
  const auto& make = Hooks::shared().makeQRScanner;
  // The caller is non-null here, because vq_showScanQRCodeViewController checks it first.
  const auto nav = from->navigationController();
  if (!make || !nav) return;
  // The scanner's callback pops the scanner off the caller's stack before the text is checked and
  // sent.
  const auto scanner = make(base::whileAlive(from, [](ui::ViewController& caller, const std::string& text) {
    if (auto nav = caller.navigationController()) nav->popViewController(true);
    encodeQRCodeStr(text);
  }));
  if (!scanner) return;
  scanner->setHidesBottomBarWhenPushed(true);
  scanner->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
  nav->pushViewController(scanner, true);
}

void showNoCameraAlert() {
  ui::AlertView::make("无法使用相机", "请在iPhone的\"设置-隐私-相机\"中允许访问相机", "确定")->show();
}

}  // namespace

void vq_showScanQRCodeViewController(const std::shared_ptr<ui::ViewController>& from) {
  if (!from) return;
  services::Camera& camera = services::Camera::shared();
  switch (camera.authorizationStatus()) {
    case services::CameraAuthorizationStatus::Authorized:
      pushScanner(from);
      return;
    case services::CameraAuthorizationStatus::NotDetermined: {
      // Ask rather than refuse a user who was never asked; go on with the answer.
      camera.requestAccess(base::whileAlive(from, [](ui::ViewController& caller, bool granted) {
        if (granted) pushScanner(caller.sharedThis<ui::ViewController>());
        else showNoCameraAlert();
      }));
      return;
    }
    // Denied and Restricted show the settings alert instead of the scanner.
    case services::CameraAuthorizationStatus::Denied:
    case services::CameraAuthorizationStatus::Restricted:
      showNoCameraAlert();
      return;
  }
}

// Built from a refusal with an empty path, while showFailure is given the scanned address.
std::string refusedCodeMessage() { return VQErrorInfo::errorInfoStatus(VQRequestPath::refusedError("")); }

void encodeQRCodeStr(const std::string& scannedText) {
  // Whitespace around the code is trimmed before parsing, so a code with a trailing newline is
  // still recognised.
  const std::string code = base::trimming(scannedText);
  const auto scanned = originOf(code);
  const auto api = originOf(VQNetworkConst::getBaseURL());
  // The token goes only to the server it belongs to.
  if (!scanned || !api || !isApiServer(*scanned, *api)) {
    showFailure(VQRequestPath::refusedError(code));
    return;
  }
  const auto& tokenHook = Hooks::shared().token;
  // With no token hook, or one that answers none, the token is sent empty; it is percent-encoded
  // either way.
  const std::string token = tokenHook ? tokenHook().value_or("") : "";
  const std::string url = withQueryPairs(code, "from=ios&token=" + net::percentEncode(token));

  auto operation = net::RequestOperation::GET(url);
  operation->setSecurityPolicy(VQNetworking::customSecurityPolicy());
  // Success hands the body to lookupFinished; a failed request shows its error text.
  operation->setCompletionBlock([](const auto&, const std::string& body) { lookupFinished(body); },
                                [](const auto&, const base::Error& error) { showFailure(error); });
  operation->start();
}

}  // namespace VQSegues
