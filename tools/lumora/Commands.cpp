/*
 * Builds the console's command table and the handlers behind it. Each entry holds a name, an
 * argument pattern, a help text, a handler and, for `type`, a flag that passes the argument on as
 * typed. Each handler checks its argument text, then calls the app host (`c.app`), the demo server
 * host (`c.demo`) or a platform service's shared object, and answers a CommandResult. Gestures
 * return at once, while commands that tell the phone something end in `doneAfterSettling`, so the
 * app has answered before the next line. The table is built on first use; `findCommand` and
 * `printHelp` both read that one table.
 */
#include "tools/lumora/Commands.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "core/net/VQNetworkConst.h"
#include "features/information/VQNewsDetailViewController.h"
#include "features/interaction/VQFriendCircleAcceptListViewController.h"
#include "features/interaction/VQFriendCircleLikedPeopleViewController.h"
#include "features/interaction/VQFriendCircleLocationViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/QRCode.h"
#include "platform/net/Reachability.h"
#include "platform/services/Biometrics.h"
#include "platform/services/Camera.h"
#include "platform/services/DeviceLocation.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Window.h"
#include "platform/services/Push.h"
#include "tools/lumora/AppHost.h"
#include "tools/lumora/DemoHost.h"

namespace lumora_console {

namespace {

// The largest `wait` allowed, in seconds. The failure message in `runWait` spells out 3600 as
// text, so changing the limit here means changing that text too.
constexpr double kLongestWait = 3600;
// Where the help texts start, after the command and its arguments, and where they wrap.
constexpr size_t kHelpColumn = 34;
// The total line length for help text. Continuation lines start at column kHelpColumn + 2 = 36,
// which leaves 64 columns for the words on each wrapped line.
constexpr size_t kHelpWidth = 100;

// Takes the whole text as one finite number: "2.5" passes, while "2,5" fails because strtod stops
// at the comma. "1e999" overflows to infinity and fails, and so do "inf" and "nan". strtod skips
// leading blanks, so " 3" passes, but "3 " fails because the trailing blank is never consumed.
std::optional<double> parseNumber(const std::string& text) {
  // strtod on an empty text leaves `end` at the start, which for "" is also the end of the text.
  // Without this check, an empty argument would read as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Gestures go on at once: the next command finds its target on the screen as it then is (see
// AppHost.h), so that two taps can come quickly.
CommandResult fromError(const std::optional<std::string>& error) {
  // An error text becomes a failed line. No error means done with no wait, so the runner goes on
  // to the next line at once.
  return error ? CommandResult::failed(*error) : CommandResult::done();
}

// What the phone was told (a notification, the network, the camera, the lifecycle) is answered by
// the app before the next command.
CommandResult doneAfterSettling(CommandContext& c) {
  // A command that can't settle the app still counts as done: the note is printed and the session
  // carries on.
  if (!c.app.settle()) c.out << "(the app is still busy)\n";
  return CommandResult::done();
}

// Builds the failure text from the missing part, e.g. "missing the text to tap".
CommandResult needs(const std::string& what) { return CommandResult::failed("missing " + what); }

CommandResult runTap(CommandContext& c, const std::string& what) {
  if (what.empty()) return needs("the text to tap");
  // A bare "@" is the picture form of `tap` with no picture name after it.
  if (what == "@") return needs("the picture's name after @");
  std::string choice;
  // The host can report through `choice` which view it picked. That report is printed only when
  // the tap went through.
  auto error = c.app.tap(what, &choice);
  if (!error && !choice.empty()) c.out << choice << "\n";
  return fromError(error);
}

CommandResult runTapAt(CommandContext& c, const std::string& argument) {
  // The argument splits at its first space. With no space, `gap` is npos, so `y` stays empty and
  // the command fails. "10  20" still works, because strtod skips the extra leading space of "
  // 20".
  const size_t gap = argument.find(' ');
  const auto x = parseNumber(argument.substr(0, gap));
  const auto y = gap == std::string::npos ? std::nullopt : parseNumber(argument.substr(gap + 1));
  if (!x || !y) return needs("the point's X and Y in points");
  return fromError(c.app.tapAt(*x, *y));
}

CommandResult runSwipe(CommandContext& c, const std::string& argument) {
  const size_t gap = argument.find(' ');
  const std::string direction = argument.substr(0, gap);
  // The direction is the text before the first space. Any word other than left or right fails
  // before any view is looked for.
  if (direction != "left" && direction != "right") return CommandResult::failed("swipe goes left or right");
  // The target starts after the run of spaces that follows the direction, and keeps its own inner
  // spaces: "left Sign in" swipes the view "Sign in" to the left.
  const size_t start = gap == std::string::npos ? std::string::npos : argument.find_first_not_of(' ', gap);
  if (start == std::string::npos) return needs("the text of the view to swipe");
  return fromError(c.app.swipe(argument.substr(start), direction == "left"));
}

CommandResult runOpen(CommandContext& c, const std::string& argument) {
  const size_t gap = argument.find(' ');
  const size_t start = gap == std::string::npos ? std::string::npos : argument.find_first_not_of(' ', gap);
  // Fails both on an empty argument and on a single word with nothing after it.
  if (argument.empty() || start == std::string::npos) return needs("the storyboard and the screen's identifier");
  const std::string identifier = argument.substr(start);
  // The storyboard is the text before the first space and the identifier is everything after the
  // spaces that follow it. "Main  Home" opens "Home" of "Main", while a third word fails here.
  if (identifier.find(' ') != std::string::npos) return CommandResult::failed("open wants two words: STORYBOARD IDENTIFIER");
  return fromError(c.app.openScreen(argument.substr(0, gap), identifier));
}

CommandResult runType(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text to type");
  return fromError(c.app.type(text));
}

CommandResult runTab(CommandContext& c, const std::string& argument) {
  auto number = parseNumber(argument);
  // N must be a whole number from 1, and the host's tabs count from 0: "tab 2" selects index 1.
  // "2.5" fails the floor check.
  if (!number || *number < 1 || std::floor(*number) != *number) return CommandResult::failed("tab wants a number from 1");
  return fromError(c.app.selectTab(static_cast<int>(*number) - 1));
}

CommandResult runScroll(CommandContext& c, const std::string& argument) {
  // With no argument, the scroll goes down.
  if (argument.empty() || argument == "down") return fromError(c.app.scroll(true));
  if (argument == "up") return fromError(c.app.scroll(false));
  return CommandResult::failed("scroll goes down or up, not \"" + argument + "\"");
}

CommandResult runWait(CommandContext&, const std::string& argument) {
  auto seconds = parseNumber(argument);
  // Accepts 0 to 3600 seconds. A wait of 0 is done with no wait at all, since the runner only
  // starts a timer for more than 0.
  if (!seconds || *seconds < 0 || *seconds > kLongestWait)
    return CommandResult::failed("wait wants a number of seconds from 0 to 3600");
  return CommandResult::done(*seconds);
}

CommandResult runPush(CommandContext& c, const std::string& argument) {
  if (argument.empty()) return needs("the notification as JSON");
  // `is_discarded` below marks text that did not parse as JSON. A JSON value that is not an
  // object, such as a bare string or an array, parses but is turned away on the next check.
  base::Value payload = base::Value::parse(argument, nullptr, false);
  if (payload.is_discarded()) return CommandResult::failed("the notification is not JSON: " + argument);
  if (!payload.is_object()) return CommandResult::failed("the notification must be a JSON object");
  // A false answer from `deliverIncoming` becomes "nobody took the notification", and the app is
  // not settled.
  if (!services::Push::shared().deliverIncoming(payload))
    return CommandResult::failed("nobody took the notification");
  return doneAfterSettling(c);
}

CommandResult runNet(CommandContext& c, const std::string& argument) {
  if (argument == "wifi" || argument == "cellular") {
    // This branch sets only the network kind. The on/off switch is set by the branch below.
    net::Reachability::shared().setNetworkKind(argument == "wifi" ? net::Reachability::NetworkKind::WiFi
                                                                  : net::Reachability::NetworkKind::Cellular);
    c.out << "network kind " << argument << "\n";
    return doneAfterSettling(c);
  }
  if (argument != "on" && argument != "off") return CommandResult::failed("net is off, on, wifi or cellular");
  net::Reachability::shared().setNetworkEnabled(argument == "on");
  c.out << "network " << argument << "\n";
  return doneAfterSettling(c);
}

CommandResult runBiometric(CommandContext& c, const std::string& argument) {
  using services::Biometrics;
  // Sensor availability is handled first. Every other word has to be one of the four dialog
  // answers.
  if (argument == "off" || argument == "on") {
    Biometrics::shared().setAvailable(argument == "on");
    c.out << "fingerprint sensor " << (argument == "on" ? "available" : "not available") << "\n";
    return doneAfterSettling(c);
  }
  Biometrics::Answer answer;
  if (argument == "ok") answer = Biometrics::Answer::succeed();
  else if (argument == "cancel") answer = Biometrics::Answer::cancel();
  else if (argument == "fallback") answer = Biometrics::Answer::fallback();
  else if (argument == "fail") answer = Biometrics::Answer::fail();
  else return CommandResult::failed("biometric is ok, cancel, fallback, fail, off or on");
  // `answered` tells whether a dialog was open. As the printed text says, an answer given with no
  // dialog open waits for the next one.
  const bool answered = Biometrics::shared().respond(answer);
  c.out << (answered ? "answered the fingerprint dialog" : "no fingerprint dialog open: the answer waits for the next one")
        << "\n";
  return doneAfterSettling(c);
}

// A relative name is looked for in the current folder, then in the bundle's resources.
std::optional<std::filesystem::path> findPicture(const std::string& name) {
  // An absolute name comes back as it is, without checking that the file exists.
  const std::filesystem::path given(name);
  if (given.is_absolute()) return given;
  std::error_code ec;
  // Tries the current folder first, then the bundle's resources, so a file of the same name in the
  // current folder wins. If `current_path` fails, it comes back empty and is skipped.
  for (const auto& base : {std::filesystem::current_path(ec), base::Bundle::main().resourcesPath()}) {
    if (base.empty()) continue;
    // With `ec` passed in, a failing check reads as no file here rather than throwing.
    if (std::filesystem::is_regular_file(base / given, ec)) return base / given;
  }
  return std::nullopt;
}

CommandResult runScan(CommandContext& c, const std::string& file) {
  if (file.empty()) return needs("the picture file (FILE.png)");
  const auto path = findPicture(file);
  if (!path)
    return CommandResult::failed("no picture " + file + " in the current folder or in " +
                                 base::Bundle::main().resourcesPath().string());
  // Checked before the frame is delivered, so the message can say whether a running camera saw it
  // or the next one to start will.
  const bool watching = services::Camera::shared().runningSessionCount() > 0;
  if (auto error = services::deliverCameraPictureFile(*path)) return CommandResult::failed(*error);
  c.out << (watching ? "the camera sees " : "no camera is running: the next one to start sees ") << path->string()
        << "\n";
  return doneAfterSettling(c);
}

// A picture put into the phone's album, for the pickers to offer.
CommandResult runAlbum(CommandContext& c, const std::string& file) {
  if (file.empty()) return needs("the picture file (FILE.png)");
  const auto path = findPicture(file);
  // A file that is found but doesn't load as an image fails with the same "no picture" text as a
  // missing file.
  auto picture = path ? gfx::Image::fromFile(*path) : nullptr;
  if (!picture) return CommandResult::failed("no picture " + file);
  services::PhotoLibrary::shared().addPhoto(picture);
  c.out << "the album holds " << path->string() << "\n";
  return doneAfterSettling(c);
}

// A depth-first search: the controller itself, then the one it presents, then its children in
// order. The first picker found wins.
std::shared_ptr<services::ImagePickerController> shownPicker(const std::shared_ptr<ui::ViewController>& controller) {
  if (!controller) return nullptr;
  if (auto picker = std::dynamic_pointer_cast<services::ImagePickerController>(controller)) return picker;
  if (auto found = shownPicker(controller->presentedViewController())) return found;
  for (const auto& child : controller->childViewControllers()) {
    if (auto found = shownPicker(child)) return found;
  }
  return nullptr;
}

// The N-th item (from 1) of the album picker on the screen.
CommandResult runPick(CommandContext& c, const std::string& number) {
  // Items count from 1 for the user. The picker is asked for index n - 1, so "pick 1" chooses item
  // 0.
  const auto n = parseNumber(number);
  if (!n || *n < 1) return needs("the item's number (1 is the first)");
  // The picker asks for the album's permission once it shows: the answer comes first.
  c.app.settle();
  // Windows are searched in the driver's order, and the first window holding a picker is used even
  // when another window holds one too.
  for (const auto& window : testing::Driver::windows()) {
    if (auto picker = shownPicker(window->rootViewController())) {
      if (!picker->chooseItem(size_t(*n) - 1)) return CommandResult::failed("the picker has no item " + number);
      return doneAfterSettling(c);
    }
  }
  return CommandResult::failed("no photo or video picker is open");
}

// A QR picture of the text, "$API" standing for the API base URL in use, shown to the camera: so
// codes of the demo server's addresses can be scanned whatever port it runs on.
CommandResult runScanText(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text of the code");
  // Replaces every "$API" with the base URL in use: "$API/join" becomes that URL followed by
  // "/join".
  const std::string expanded = base::replacingAll(text, "$API", VQNetworkConst::getBaseURL());
  auto picture = gfx::QRCode::encode(expanded, gfx::Size{500, 500});
  if (!picture) {
    // A non-empty reason means no QR codes can be made at all. An empty one means this text didn't
    // fit in a code.
    if (auto why = gfx::QRCode::unavailableReason(); !why.empty()) return CommandResult::failed("no QR codes: " + why);
    return CommandResult::failed("no QR code can hold " + expanded);
  }
  const bool watching = services::Camera::shared().runningSessionCount() > 0;
  services::Camera::shared().deliverPicture(picture);
  c.out << (watching ? "the camera sees a code of " : "no camera is running: the next one to start sees a code of ")
        << expanded << "\n";
  return doneAfterSettling(c);
}

CommandResult runRestart(CommandContext& c) {
  // An error from the host fails the line. Otherwise the new launch is allowed to settle like any
  // other change to the phone.
  if (auto error = c.app.restart()) return CommandResult::failed(*error);
  c.out << "the app was stopped and launched again (same device folder, logged out)\n";
  return doneAfterSettling(c);
}

CommandResult runUpdate(CommandContext& c, const std::string& argument) {
  // Without the demo host there is no server to announce to, so the command fails before reading
  // its argument.
  if (!c.demo) return CommandResult::failed("update needs the demo server (the program talks to other servers)");
  if (argument == "none") {
    if (auto error = c.demo->withdrawUpdate()) return CommandResult::failed(*error);
    c.out << "the version check hears of no new build\n";
    return CommandResult::done();
  }
  // EDITION [forced] [NOTES...]: the notes are the rest of the line as typed.
  const auto word = [&argument](size_t from) {
    const size_t start = argument.find_first_not_of(" \t", from);
    if (start == std::string::npos) return std::pair<std::string, size_t>{"", argument.size()};
    // `find_first_of` gives npos for the last word, and `min` turns that into the argument's
    // length.
    const size_t end = std::min(argument.find_first_of(" \t", start), argument.size());
    return std::pair<std::string, size_t>{argument.substr(start, end - start), end};
  };
  const auto [editionText, afterEdition] = word(0);
  const auto edition = parseNumber(editionText);
  // The build must be a whole number from 0 to 1e9, so the cast to int64_t below is exact.
  if (!edition || *edition < 0 || *edition > 1e9 || std::floor(*edition) != *edition)
    return CommandResult::failed("update wants a build number (or \"none\"), not \"" + editionText + "\"");
  // For "42 forced Bug fixes", the edition is "42" ending at 2, and `next` is "forced" ending at
  // 9. The notes then start at the first non-blank after 9: "Bug fixes".
  auto [next, afterNext] = word(afterEdition);
  const bool forced = next == "forced";
  // When the second word isn't "forced", the notes start right after the edition: "42 Bug fixes"
  // gives the notes "Bug fixes", and "42" alone gives none.
  const size_t notesFrom = argument.find_first_not_of(" \t", forced ? afterNext : afterEdition);
  std::optional<std::string> notes;
  if (notesFrom != std::string::npos) notes = argument.substr(notesFrom);

  const auto build = static_cast<int64_t>(*edition);
  if (auto error = c.demo->announceUpdate(build, forced, notes)) return CommandResult::failed(*error);
  c.out << "the version check hears of build " << build << (forced ? " (forced)" : "") << ", download "
        << c.demo->downloadURL(build) << "; it runs at launch (restart)\n";
  return CommandResult::done();
}

// Converts to milliseconds as a double, so 1,500,000 ns becomes 1.5.
double milliseconds(std::chrono::nanoseconds span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// A source file as the build named it, without the build folder's "../" in front.
std::string shortOrigin(std::string label) {
  while (label.rfind("../", 0) == 0) label.erase(0, 3);
  return label;
}

// One kept turn: its CPU and wall time, and the handler it ran (else where it was posted from).
void printTurn(std::ostream& out, const base::MainThreadTurn& turn) {
  // Prints two columns 9 wide. `runTurns` sets fixed notation with three decimals on the stream
  // first, so 1.5 shows as "1.500".
  out << "  " << std::setw(9) << milliseconds(turn.cpuTime) << "  " << std::setw(9) << milliseconds(turn.duration)
      << "  " << (turn.handler.empty() ? shortOrigin(turn.origin) : turn.handler) << (turn.timer ? " (timer)" : "")
      << "\n";
}

// The busiest (main-thread CPU time) and the longest (wall time) turns of the main thread's work
// since the last reset (the one running now, this command's, is not over and so not among them).
CommandResult runTurns(CommandContext& c, const std::string& argument) {
  if (argument == "reset") {
    // Clears the record, so the next `turns` counts only the work done after this command.
    base::resetMainThreadTurns();
    c.out << "turns: forgotten\n";
    return CommandResult::done();
  }
  if (!argument.empty()) return CommandResult::failed("turns takes nothing or \"reset\"");
  const auto& record = base::mainThreadTurns();
  // The summary takes the front entry of each list as its largest. An empty list reports 0.
  const auto busiest = record.busiest.empty() ? std::chrono::nanoseconds{0} : record.busiest.front().cpuTime;
  const auto longest = record.longest.empty() ? std::chrono::nanoseconds{0} : record.longest.front().duration;
  // `std::fixed` and the precision are set on the shared output stream, so they also shape the
  // numbers `printTurn` writes below.
  c.out << std::fixed << std::setprecision(3) << "turns: " << record.count << " since the last reset, "
        << milliseconds(record.cpuTotal) << " ms of CPU (" << milliseconds(record.total)
        << " ms of wall time); busiest " << milliseconds(busiest) << " ms of CPU, longest " << milliseconds(longest)
        << " ms of wall time\n";
  // Both tables print only when there are kept turns. The longest turns reuse the column heading
  // printed for the busiest.
  if (!record.busiest.empty()) {
    c.out << "busiest:     CPU ms    wall ms  handler\n";
    for (const auto& turn : record.busiest) printTurn(c.out, turn);
    c.out << "longest:\n";
    for (const auto& turn : record.longest) printTurn(c.out, turn);
  }
  // Puts the stream back to default float notation, so later commands don't print in fixed-point.
  c.out << std::defaultfloat;
  return CommandResult::done();
}

CommandResult runOpened(CommandContext& c) {
  // The addresses are listed numbered from 1, in the host's order.
  const auto urls = c.app.openedURLs();
  if (urls.empty()) c.out << "(no address opened)\n";
  for (size_t i = 0; i < urls.size(); ++i) c.out << "  " << (i + 1) << " " << urls[i] << "\n";
  return CommandResult::done();
}

CommandResult runBridge(CommandContext& c, const std::string& name) {
  if (name.empty()) return needs("the message's name");
  if (auto error = c.app.sendBridgeMessage(name)) return CommandResult::failed(*error);
  return doneAfterSettling(c);
}

CommandResult runExpect(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text to expect");
  // The host decides what counts as visible and whether a containing text matches, as the help
  // text describes.
  if (!c.app.isOnScreen(text)) return CommandResult::failed("\"" + text + "\" is not on screen");
  return CommandResult::done();
}

CommandResult runExpectNot(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text that must not show");
  if (c.app.isOnScreen(text)) return CommandResult::failed("\"" + text + "\" is on screen");
  return CommandResult::done();
}

CommandResult runShot(CommandContext& c, const std::string& file) {
  if (file.empty()) return needs("the file name (FILE.png)");
  if (auto error = c.app.writeShot(file)) return CommandResult::failed(*error);
  c.out << "wrote " << file << "\n";
  return CommandResult::done();
}

// Where the phone is: "LATITUDE LONGITUDE" in degrees, or "fail" for a phone that cannot find itself.
CommandResult runLocation(CommandContext& c, const std::string& argument) {
  if (argument == "fail") {
    // A failure, rather than a position, is what the next location request will meet.
    services::DeviceLocation::setFailure({services::DeviceLocation::kErrorLocationUnknown, "location unknown"});
    c.out << "the phone cannot find where it is\n";
    return doneAfterSettling(c);
  }
  const size_t gap = argument.find(' ');
  const auto latitude = parseNumber(argument.substr(0, gap));
  // The latitude is the text before the first space, and the longitude is the text after the run
  // of spaces that follows it.
  const auto longitude = gap == std::string::npos ? std::nullopt : parseNumber(argument.substr(argument.find_first_not_of(' ', gap)));
  // Latitude must lie within ±90 and longitude within ±180 degrees, e.g. "48.1 11.6".
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
    return CommandResult::failed("location wants LATITUDE LONGITUDE in degrees, or fail");
  services::DeviceLocation::setPosition({*latitude, *longitude});
  // `%f` prints six decimals, so 48.1 shows as 48.100000.
  c.out << "the phone is at " << base::format("%f, %f", *latitude, *longitude) << "\n";
  return doneAfterSettling(c);
}

// A friend-circle screen that shows one post, pushed with the post's id.
template <class Screen>
CommandResult runPostScreen(CommandContext& c, const std::string& mid) {
  // The post id must be a single word with no spaces.
  if (mid.empty() || mid.find(' ') != std::string::npos) return needs("the post's id (mid)");
  // The callback sets `mid` only when the created screen has the expected type. Any other screen
  // is opened unchanged.
  return fromError(c.app.openScreen(Screen::kStoryboard, Screen::kIdentifier, [mid](ui::ViewController& screen) {
    if (auto post = dynamic_cast<Screen*>(&screen)) post->mid = mid;
  }));
}

// The news-only detail screen of one news item, as the navigation extension opens it.
CommandResult runNews(CommandContext& c, const std::string& id) {
  if (id.empty() || id.find(' ') != std::string::npos) return needs("the news item's id");
  using Screen = VQNewsDetailViewController;
  // As with the post screens, the id is given only to a screen of the expected type.
  return fromError(c.app.openScreen(Screen::kStoryboard, Screen::kIdentifier, [id](ui::ViewController& screen) {
    if (auto news = dynamic_cast<Screen*>(&screen)) news->newsId = id;
  }));
}

// The place picker as the composer opens it; the chosen place is printed.
CommandResult runPlaces(CommandContext& c) {
  using Picker = VQFriendCircleLocationViewController;
  // The block keeps a pointer to the output stream itself, not to the context. It prints when a
  // place is chosen, which can be several commands after this one returned.
  std::ostream* out = &c.out;
  return fromError(c.app.openScreen(Picker::kStoryboard, Picker::kIdentifier, [out](ui::ViewController& screen) {
    auto picker = dynamic_cast<Picker*>(&screen);
    if (!picker) return;
    // An empty place name prints as "(none)". The coordinates print as the text strings they
    // arrive as.
    picker->superViewRefreshDataBlock = [out](const std::string& place, const std::string& longitude,
                                              const std::string& latitude) {
      *out << "place chosen: " << (place.empty() ? "(none)" : place) << ", longitude " << longitude << ", latitude "
           << latitude << "\n";
    };
  }));
}

CommandResult runKick(CommandContext& c, const std::string&) {
  // Like `update`, this works only with the demo server host.
  if (!c.demo) return CommandResult::failed("kick needs the demo server (the program talks to other servers)");
  if (auto error = c.demo->kick()) return CommandResult::failed(*error);
  c.out << "the demo account is now signed in elsewhere\n";
  return CommandResult::done();
}

std::vector<Command> makeTable() {
  // Wraps a handler that takes only the context. Any argument text fails the line; since the
  // runner trims the argument, trailing blanks as in "quit  " still pass.
  auto noArgument = [](auto action) {
    return [action](CommandContext& c, const std::string& argument) {
      if (!argument.empty()) return CommandResult::failed("this command takes no argument");
      return action(c);
    };
  };
  // The order here is the order `help` lists the commands in and the order `findCommand` searches.
  // The trailing `true` on `type` keeps its argument exactly as typed, outer spaces included.
  return {
      {"screen", "", "print the top window's view tree (what cannot be seen marked), then the alerts and overlays on top",
       noArgument([](CommandContext& c) {
         c.out << c.app.describeScreen();
         return CommandResult::done();
       })},
      {"shot", "FILE.png", "draw the key window into a PNG file", runShot},
      {"tap", "TEXT|@PICTURE",
       "tap the visible view that shows TEXT or is named TEXT (accessibility label), else one whose text contains "
       "it; @PICTURE: the one showing the picture of that name; controls first",
       runTap},
      {"tap-at", "X Y", "tap the screen at the point (X, Y) in points, whatever lies there (a link in a web page)",
       runTapAt},
      {"swipe", "left|right TEXT", "move a finger to the left or right across the visible view that tap TEXT would tap",
       runSwipe},
      {"type", "TEXT", "type TEXT, spaces and all, into the field being edited (none: the top alert's first field)",
       runType, true},
      {"clear", "", "empty the field being edited",
       noArgument([](CommandContext& c) { return fromError(c.app.clear()); })},
      {"return", "", "press the keyboard's return key",
       noArgument([](CommandContext& c) { return fromError(c.app.pressReturn()); })},
      {"back", "", "go back one screen (the navigation bar's back button)",
       noArgument([](CommandContext& c) { return fromError(c.app.goBack()); })},
      {"tab", "N", "select the N-th tab of the tab bar (1 is the first)", runTab},
      {"scroll", "[down|up]",
       "move the scroll view under the middle of the screen by most of its height; up at the top pulls to refresh",
       runScroll},
      {"expect", "TEXT", "fail unless a visible view shows TEXT (or a text containing it)", runExpect},
      {"expect-not", "TEXT", "fail if a visible view shows TEXT (or a text containing it)", runExpectNot},
      {"wait", "SECONDS",
       "let the app run for that long on its clock (timers; time it would spend idle passes at once); other "
       "commands already wait for replies and animations",
       runWait},
      {"push", "JSON", "deliver a remote notification with this payload", runPush},
      {"net", "off|on|wifi|cellular", "switch the phone's network off or on, or its kind to Wi-Fi or mobile data",
       runNet},
      {"biometric", "ok|cancel|fallback|fail|off|on",
       "answer the fingerprint dialog (now, or the next one); off/on: the sensor's availability", runBiometric},
      {"scan", "FILE.png", "show the picture to the camera as its next frame (FILE: here, else in the resources)",
       runScan},
      {"album", "FILE.png", "put the picture into the phone's photo album (FILE: here, else in the resources)", runAlbum},
      {"pick", "N", "choose the N-th item of the open album picker (1 is the first)", runPick},
      {"scan-text", "TEXT", "show the camera a QR code of TEXT ($API: the API base URL in use)", runScanText},
      {"open", "STORYBOARD IDENTIFIER",
       "push the registered screen onto the current screen's navigation, as its opener would", runOpen},
      {"location", "LAT LON|fail",
       "put the phone at that latitude and longitude for the place picker, or make locating fail", runLocation},
      {"likes", "MID", "open the list of the people who liked the friend-circle post MID",
       runPostScreen<VQFriendCircleLikedPeopleViewController>},
      {"accept", "MID", "open the accept list of the friend-circle post MID",
       runPostScreen<VQFriendCircleAcceptListViewController>},
      {"news", "ID", "open the news-only detail screen of the news item ID", runNews},
      {"places", "", "open the place picker as the post composer does; the chosen place is printed",
       noArgument(runPlaces)},
      {"qrscan", "", "open the branch QR scanner from the current screen",
       noArgument([](CommandContext& c) {
         if (auto error = c.app.openQRScanner()) return CommandResult::failed(*error);
         return doneAfterSettling(c);
       })},
      {"grid", "", "open the two-level channel grid editor over the current screen",
       noArgument([](CommandContext& c) {
         if (auto error = c.app.openChannelEditor()) return CommandResult::failed(*error);
         return doneAfterSettling(c);
       })},
      {"readers", "[unread]",
       "open the readers and non-readers of the notice whose detail is on screen (unread: on the non-readers' tab, with the reminder)",
       [](CommandContext& c, const std::string& argument) {
         if (!argument.empty() && argument != "unread") return CommandResult::failed("readers takes nothing or \"unread\"");
         if (auto error = c.app.openNoticeReaders(argument == "unread")) return CommandResult::failed(*error);
         return doneAfterSettling(c);
       }},
      {"solve", "MID", "open the solution composer for the post MID of the friend-circle feed on screen",
       [](CommandContext& c, const std::string& argument) {
         if (argument.empty()) return CommandResult::failed("solve takes a post id");
         if (auto error = c.app.openSolutionComposer(argument)) return CommandResult::failed(*error);
         return doneAfterSettling(c);
       }},
      {"solutions", "", "open the solution tabs of the first post with solutions in the friend-circle feed on screen",
       noArgument([](CommandContext& c) {
         if (auto error = c.app.openSolutions()) return CommandResult::failed(*error);
         return doneAfterSettling(c);
       })},
      {"restart", "", "stop the app and launch it again on the same device folder (logged out)",
       noArgument(runRestart)},
      {"background", "", "send the app to the background",
       noArgument([](CommandContext& c) {
         c.app.enterBackground();
         return doneAfterSettling(c);
       })},
      {"foreground", "", "bring the app back to the foreground",
       noArgument([](CommandContext& c) {
         c.app.enterForeground();
         return doneAfterSettling(c);
       })},
      {"kick", "", "sign the demo account in elsewhere (the next request is answered 1003)", runKick},
      {"update", "EDITION [forced] [NOTES]|none", "announce a new build to the version check at launch, or none",
       runUpdate},
      {"opened", "", "list the addresses the app asked the system to open", noArgument(runOpened)},
      {"bridge", "NAME", "the web page on screen sends its script bridge the message NAME (such as finished)",
       runBridge},
      {"turns", "[reset]",
       "the busiest (in CPU time) and longest (in wall time) turns of the main thread's work since the last "
       "reset, with the handler each ran or where it came from; reset: forget them",
       runTurns},
      {"help", "", "list the commands",
       noArgument([](CommandContext& c) {
         // The table is already built by the time any command runs, so reading it here doesn't
         // start `makeTable` again.
         printHelp(c.out);
         return CommandResult::done();
       })},
      {"quit", "", "end the session", noArgument([](CommandContext&) { return CommandResult::quit(); })},
  };
}

}  // namespace

const std::vector<Command>& commandTable() {
  // Built on the first call, from any of the three public functions, and reused afterwards.
  // Initializing a function-local static happens only once under C++ rules.
  static const std::vector<Command> table = makeTable();
  return table;
}

// An exact, case-sensitive match on the name, searched front to back.
const Command* findCommand(const std::string& name) {
  for (const auto& command : commandTable())
    if (command.name == name) return &command;
  return nullptr;
}

void printHelp(std::ostream& out) {
  // The lead-in for wrapped lines: 36 spaces, so every help text starts at the same column.
  const std::string indent(kHelpColumn + 2, ' ');
  for (const auto& command : commandTable()) {
    const std::string head = command.arguments.empty() ? command.name : command.name + " " + command.arguments;
    // A head too long for its column stands on its own line; the text keeps its column, wrapped.
    out << "  " << head;
    // Example: "location LAT LON|fail" is 21 characters, so the column is 23, and 13 spaces bring
    // the text to column 36.
    size_t column = 2 + head.size();
    // A head of 33 characters still leaves one space before the text, while 34 or more goes on its
    // own line. "update EDITION [forced] [NOTES]|none" is 36 characters, so its help starts on the
    // next line after 36 spaces.
    if (head.size() + 1 > kHelpColumn) {
      out << "\n";
      column = 0;
    }
    out << std::string(kHelpColumn + 2 - column, ' ');
    column = kHelpColumn + 2;
    bool first = true;
    // Words split at single spaces only, so a double space in a help text would yield an empty
    // word.
    for (const auto& word : base::split(command.help, " ")) {
      // A line wraps only before a word that would pass column 100. The first word on a line is
      // never wrapped, so a word longer than 64 characters runs past the width.
      if (!first && column + 1 + word.size() > kHelpWidth) {
        out << "\n" << indent;
        column = indent.size();
        // Marks the line as new, so the next word gets no leading space.
        first = true;
      }
      if (!first) {
        out << ' ';
        ++column;
      }
      out << word;
      column += word.size();
      first = false;
    }
    out << "\n";
  }
}

}  // namespace lumora_console
