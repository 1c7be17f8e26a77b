#pragma once
// Drives the simulated phone the way a person would: finds views by their text, class or tag in the
// visible windows (alerts and overlays on top first), tells what a person can actually see of them,
// taps them with a real touch at their centre, types into the focused field through its delegate,
// presses return, drags scroll views, answers alerts by button title, moves the manual clock, and
// prints the view tree.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/testing/Wait.h"
#include "platform/ui/View.h"

namespace ui {
class CollectionView;
class CollectionViewCell;
class ScrollView;
class SegmentedControl;
class TableView;
class TableViewCell;
class Window;
struct IndexPath;
}  // namespace ui

namespace testing {

class Driver {
 public:
  struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
  };

  // --- Where to look: visible windows, top-most first.
  static std::vector<std::shared_ptr<ui::Window>> windows();
  static std::shared_ptr<ui::Window> keyWindow();
  // Runs the pending layout passes of the visible windows (finding and tapping do this first).
  static void layout();

  // --- Finding. Only views that show count: not hidden, not transparent, inside a visible window.
  // The texts of a view: a label's text, a rich-text label's text (pictures as their codes), a
  // button's current title, a field's text and placeholder, a text view's text.
  static std::vector<std::string> textsOf(const ui::View& view);
  // The name of the picture a view shows: an image view's image name, a button's current image name
  // (empty when the picture was not set by name).
  static std::string pictureOf(const ui::View& view);
  static bool isShown(const ui::View& view);
  std::shared_ptr<ui::View> findByText(const std::string& text) const;
  std::vector<std::shared_ptr<ui::View>> findAllByText(const std::string& text) const;
  std::shared_ptr<ui::View> findContainingText(const std::string& part) const;
  bool hasText(const std::string& text) const { return findByText(text) != nullptr; }
  // The first shown view whose picture (pictureOf) has the name.
  std::shared_ptr<ui::View> findByPicture(const std::string& name) const;
  // The first shown view that a screen reader names so (its accessibility label).
  std::shared_ptr<ui::View> findByAccessibilityLabel(const std::string& label) const;
  std::shared_ptr<ui::View> findByTag(int64_t tag) const;
  std::vector<std::shared_ptr<ui::View>> findAll(const std::function<bool(const ui::View&)>& predicate) const;

  // --- What a person sees. A shown view is visible when it has a size, lies at least partly inside
  // its window and the views that clip it (scroll views), and that part is not all covered by an
  // opaque view (an opaque background at full alpha) drawn after it, in its window or one above.
  enum class Sight { Visible, NotShown, NoSize, OffScreen, Covered };
  static Sight sightOf(const ui::View& view);
  static bool isVisible(const ui::View& view) { return sightOf(view) == Sight::Visible; }
  // Like findAll, visible views only.
  std::vector<std::shared_ptr<ui::View>> findAllVisible(const std::function<bool(const ui::View&)>& predicate) const;

  template <typename T>
  std::vector<std::shared_ptr<T>> findAllOf(const std::function<bool(const T&)>& predicate = {}) const {
    std::vector<std::shared_ptr<T>> found;
    for (auto& v : findAll([&](const ui::View& view) {
           auto* t = dynamic_cast<const T*>(&view);
           return t && (!predicate || predicate(*t));
         })) {
      found.push_back(std::dynamic_pointer_cast<T>(v));
    }
    return found;
  }
  template <typename T>
  std::shared_ptr<T> findOf(const std::function<bool(const T&)>& predicate = {}) const {
    auto all = findAllOf<T>(predicate);
    return all.empty() ? nullptr : all.front();
  }

  // --- Touching. A tap goes down and up at the view's centre on whatever is top-most there; the
  // answer tells whether the touch reached the view (or a view inside it, or one it lies in).
  bool tap(const std::shared_ptr<ui::View>& view);
  bool tap(const std::string& text);
  // A tap on the middle of the segment. False when there is no such segment or the touch did not
  // reach the control.
  bool tapSegment(const std::shared_ptr<ui::SegmentedControl>& control, size_t index);
  // The view a touch at the view's centre would land on (the top-most one that takes it), if any.
  std::shared_ptr<ui::View> hitAt(const ui::View& view) const;
  // A touch at a point of the screen.
  void tapAt(gfx::Point screenPoint);
  bool doubleTap(const std::shared_ptr<ui::View>& view);
  // Holds the finger for the given seconds on the clock.
  bool longPress(const std::shared_ptr<ui::View>& view, double seconds = 1.0);
  // A finger from one screen point to another in steps, over the given seconds on the clock.
  void swipe(gfx::Point from, gfx::Point to, int steps = 10, double seconds = 0.2);
  // The interactive back swipe from the left edge of the key window.
  void swipeBack();
  // The status bar: a window over it takes the tap; otherwise the key window's scroll-to-top.
  void tapStatusBar();

  // --- Keyboard, into the first responder. Each character is one key press (one delegate
  // question). False when no text input is focused.
  bool typeText(const std::string& text);
  bool deleteBackward(int count = 1);
  // Selects all of the focused text and deletes it, as select-all and backspace do (one question to
  // the delegate). False when no text input is focused or its text stayed.
  bool clearText();
  bool pressReturn();
  std::string focusedText() const;
  bool hasFocus() const;

  // --- Scrolling: a finger drag of the content by (dx, dy) (negative dy shows what lies below),
  // released with a velocity; the deceleration then ends on the clock (the driver advances it).
  void drag(ui::ScrollView& scrollView, double dx, double dy, gfx::Point velocity = {});
  // Shows content further down (positive) or up by the points.
  void scrollBy(ui::ScrollView& scrollView, double points);
  // A finger brings the list back to its top, pulls it down past its refresh header and lets go.
  // True when the pull started the header refreshing; false when the list has no header, it was
  // refreshing already or the pull did not reach it.
  bool pullToRefresh(ui::ScrollView& scrollView);
  // A finger drags the list to its end, a little past it, until its load-more footer shows, and lets
  // go. True when that started the footer loading; false when the list has no footer, it was
  // loading already or has no more to load.
  bool scrollToFooter(ui::ScrollView& scrollView);
  // A finger drags the row (or item) into view when it is not wholly there; the answer is its cell
  // (null when there is no such row), for a button in it to be tapped.
  std::shared_ptr<ui::TableViewCell> showRow(ui::TableView& table, const ui::IndexPath& indexPath);
  std::shared_ptr<ui::CollectionViewCell> showItem(ui::CollectionView& collection, const ui::IndexPath& indexPath);
  // The same, then a tap on the middle of the cell. False when there is no such row or the touch did
  // not reach the cell.
  bool tapRow(ui::TableView& table, const ui::IndexPath& indexPath);
  bool tapItem(ui::CollectionView& collection, const ui::IndexPath& indexPath);

  // --- Alerts, action sheets, notice alerts (the top-most one).
  std::optional<AlertInfo> currentAlert() const;
  // Taps the button; false when no alert shows such a button.
  bool answerAlert(const std::string& buttonTitle);
  bool answerAlert(size_t buttonIndex);

  // --- Time.
  static void pump();
  static void advance(double seconds);
  // The limit is only a safety net for a condition that never comes: a loaded machine can take
  // many seconds over what an idle one needs (Wait.h).
  static bool waitUntil(const std::function<bool()>& condition, double timeoutSeconds = testing_support::kHangLimit);
  // Lets the app come to rest the way a person waits for a screen to stop moving: until no transfer
  // or background job is outstanding, the main queue is empty and no (non-repeating) animation runs.
  // On the manual clock, time moves forward to the end of the running animations (timers due
  // meanwhile fire); on the real clock, the loop runs. False when the app did not settle within the
  // (generous) real-time limit.
  static bool settle(double timeoutSeconds = testing_support::kHangLimit);
  // Lets the running (non-repeating) animations end, and nothing more: what a person waits for
  // before touching a screen that moves. Transfers may still be outstanding (a second tap may come
  // before the first one's reply). Returns at once, without turning the loop, when nothing moves.
  static bool stopMoving(double timeoutSeconds = testing_support::kHangLimit);

  // --- The view tree: class, frame, texts and state, one view a line, indented; hidden views left
  // out; a view that cannot be seen is marked "[off screen]", "[no size]" or "[covered]" (unless its
  // superview carries the same mark). All visible windows, top-most first.
  std::string dump() const;
  static std::string dump(const ui::View& root);

 private:
  std::shared_ptr<ui::Window> windowAt(gfx::Point screenPoint, gfx::Point& local) const;
  static gfx::Point screenPointOf(const ui::View& view);
  static gfx::Point screenPointOf(const ui::View& view, gfx::Point inView);
  bool tapAtPointOf(const std::shared_ptr<ui::View>& view, gfx::Point inView);
};

}  // namespace testing
