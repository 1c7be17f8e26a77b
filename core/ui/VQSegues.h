#pragma once
// Opening the screens several features share without knowing their storyboards (the navigation
// extension of every screen): the news and activity detail, the older news detail, a branch's home
// page, the web page screen, and the branch QR scan that ends on an organisation's info page.
//
// Segue numbers: 0 pushes on the calling screen's navigation controller (the completion is not
// called); 1 presents the screen modally as the root of a new VQBaseNavigationController, with the
// completion; any other number shows nothing. The setting block fills the new screen (cast it to
// its class) and answers whether to show it: NO drops it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

namespace VQSegues {

using Setting = std::function<bool(const std::shared_ptr<ui::ViewController>& screen)>;
using Completion = std::function<void()>;

inline constexpr unsigned kSeguePush = 0;
inline constexpr unsigned kSeguePresent = 1;

// "Information" / "VQActivityDetailViewController".
void vq_showActivityDetailViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                                  const Setting& setting, bool animated, Completion completion = {});
// "Information" / "VQNewsDetailViewController".
void vq_showNewsDetailViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                              const Setting& setting, bool animated, Completion completion = {});
// "Information" / "VQUnitHomeViewController"; hides the bottom bar when pushed.
void vq_showBranchHomeViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                              const Setting& setting, bool animated, Completion completion = {});
// "Information" / "VQWebDetailViewController"; hides the bottom bar when pushed.
void vq_showWebDetailViewControllerWithSegue(const std::shared_ptr<ui::ViewController>& from, unsigned segue,
                                             const Setting& setting, bool animated, Completion completion = {});

void vq_showViewController(const std::shared_ptr<ui::ViewController>& from,
                           const std::shared_ptr<ui::ViewController>& screen, unsigned segue, bool animated,
                           Completion completion = {});

// The branch QR scan: with the camera permission authorised, pushes the scanner; a code read pops
// it and looks the code up. Not determined: asks first, then goes on by the answer. Denied or
// restricted: the alert "无法使用相机" and nothing else.
void vq_showScanQRCodeViewController(const std::shared_ptr<ui::ViewController>& from);

// Looks a scanned branch code up and opens the organisation's info page on the screen for pushing.
// Only a code that is an address of the configured API server (same scheme, host and port) is
// requested, with "from=ios" and the token added as escaped query pairs; any other text shows the
// lookup's failure message and sends nothing. The reply's "ca" must be a relative request path.
void encodeQRCodeStr(const std::string& scannedText);

// The failure message of a code that is not the API server's, or of a reply whose "ca" is unsafe.
std::string refusedCodeMessage();

// What this extension needs from the layers above core/ (the application fills these at start-up;
// tests fill them too). A hook left empty gives nothing: no token, no screen, no scanner.
struct Hooks {
  // The current token of the login state.
  std::function<std::optional<std::string>()> token;
  // The screen on which new screens are pushed (the application helper's).
  std::function<std::shared_ptr<ui::ViewController>()> presentingViewController;
  // A QR scanner that calls onCode with the text of the first code it reads.
  std::function<std::shared_ptr<ui::ViewController>(std::function<void(const std::string&)> onCode)> makeQRScanner;

  static Hooks& shared();
};

}  // namespace VQSegues
