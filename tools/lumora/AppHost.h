#pragma once
// The client on the simulated phone, as the console sees it: launching it, describing and drawing
// the screen, and the user's gestures (through the testing driver, which finds views by their text,
// accessibility label or picture and knows what a person can see).
//
// A gesture acts on the screen as it is once it stops moving, without waiting for replies, so that
// two taps can come quickly and "back" can leave a page that still loads; when what it aims at is
// not there yet, it waits for the app to settle and looks once more. What looks at the screen
// (describing, drawing, expecting) lets the app settle first.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class ViewController;
}

namespace lumora_console {

class AppHost {
 public:
  AppHost();
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // The name under which `turns` lists the main-thread work of a launch (the first and a restart's).
  static constexpr const char* kLaunchTurnName = "the application's launch";

  // Starts the application (delegate, windows, launch screen). An error text when it cannot.
  std::optional<std::string> launch();
  // Ends the running application as a stopped process ends and launches it again (see AppRelaunch.h).
  std::optional<std::string> restart();

  // Lets the app come to rest: no transfer or job outstanding, the main queue empty, animations
  // ended. False when it is still busy after the console's limit.
  bool settle();

  // These look at the screen as it is (settle first). The top window's view tree (what cannot be
  // seen marked), then the alerts and overlays above it.
  std::string describeScreen() const;
  // The key window drawn into a PNG file. An error text when it cannot be written.
  std::optional<std::string> writeShot(const std::filesystem::path& file) const;
  // Whether a visible view shows the text or a text containing it, or the fingerprint dialog does.
  bool isOnScreen(const std::string& text) const;

  // Gestures; each answers an error text when there is nothing to act on.
  // TEXT: the visible view showing it, else named so (accessibility label), else showing a text
  // that contains it; "@NAME": the visible view showing the picture of that name. Of several, the
  // one a tap most surely reaches: a control, then a row's text, then a view with a recognizer;
  // `choice` then tells which was chosen over which.
  std::optional<std::string> tap(const std::string& what, std::string* choice = nullptr);
  // A finger at a point of the screen, on whatever lies there (a link inside a web page).
  std::optional<std::string> tapAt(double x, double y);
  // Into the field being edited; with none, into the first field of the top alert (the password
  // dialog's field shows no text to tap), which is tapped first.
  std::optional<std::string> type(const std::string& text);
  // Empties the field being edited.
  std::optional<std::string> clear();
  std::optional<std::string> pressReturn();
  std::optional<std::string> goBack();
  std::optional<std::string> selectTab(int index);
  // The visible scroll view under the centre of the screen, by most of its height; up at the top
  // pulls it (pull-to-refresh where the list has it).
  std::optional<std::string> scroll(bool down);

  // A finger across the visible view found as `tap` finds it, to the left or to the right.
  std::optional<std::string> swipe(const std::string& what, bool toLeft);

  // The branch QR scan, started from the screen the user looks at, as a scan button would.
  std::optional<std::string> openQRScanner();
  // The channel grid editor, presented over the window's root screen as a tag bar's "+" would.
  std::optional<std::string> openChannelEditor();
  // Pushes the tabbed readers and non-readers of the notice whose detail is on screen, on the
  // non-readers' tab when asked (as a tap on its segment would).
  std::optional<std::string> openNoticeReaders(bool nonReaders);
  // The solution tabs of the first post with solutions in the friend-circle feed on screen, through
  // the feed's own route (its cards keep the acceptance button that leads there hidden).
  std::optional<std::string> openSolutions();
  // The solution composer for the post `mid` of the feed on screen, through the feed's own route
  // (the tap on its card panel's solution button, which the panel keeps out of reach).
  std::optional<std::string> openSolutionComposer(const std::string& mid);
  // The registered screen pushed onto the navigation of the screen the user looks at, as its opener
  // would (bottom bar hidden), for screens whose opener is not on any screen yet.
  // `configure` sets the screen's properties before the push, as the opener does.
  std::optional<std::string> openScreen(const std::string& storyboard, const std::string& identifier,
                                        const std::function<void(ui::ViewController&)>& configure = {});
  // The addresses the application handed to the system to open, oldest first.
  std::vector<std::string> openedURLs() const;

  void enterBackground();
  void enterForeground();

  // The page on screen sends its script bridge the named message (pages run no scripts here).
  std::optional<std::string> sendBridgeMessage(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora_console
