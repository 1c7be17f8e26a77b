/*
 * Lets tests drive the UI as a person would: it finds views in the visible windows by text,
 * picture, accessibility label or tag, judges whether a view is really seen, sends touches through
 * the windows' hit testing, types into the focused input, drags scroll views, answers alerts and
 * moves time. Most queries call layout() first so that frames are current. Whether a view is seen
 * comes from Scene, which is built fresh for each query from the windows in drawing order. Time
 * moves through the main RunLoop; settle and stopMoving work out when the running animations end
 * and, on the manual clock, advance straight to that moment.
 */
#include "platform/testing/ui/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AlertContentView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Transitions.h"
#include "platform/ui/Window.h"

namespace testing {
namespace {

// Rounds to hundredths, then prints with %g: 12.345 becomes 12.35, 3.0 becomes "3", and values
// with more than six significant digits switch to exponent form (1234567 prints as 1.23457e+06).
std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", std::round(v * 100) / 100);
  return buffer;
}

// Gives "(x, y, width, height)"; dump uses it for frames.
std::string rectText(const gfx::Rect& r) {
  return "(" + number(r.x()) + ", " + number(r.y()) + ", " + number(r.width()) + ", " + number(r.height()) + ")";
}

// Depth first, front-most subviews first, skipping what does not show.
void collect(const std::shared_ptr<ui::View>& view, const std::function<bool(const ui::View&)>& predicate,
             std::vector<std::shared_ptr<ui::View>>& out) {
  // A hidden or nearly transparent view (alpha below 0.01) is pruned together with its whole
  // subtree.
  if (view->isHidden() || view->alpha() < 0.01) return;
  const auto& subs = view->subviews();
  // The last subview is visited first, and children are pushed before their parent, so the deepest
  // front-most match comes first; the findBy methods take front() and so get the innermost view
  // that is in front.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) collect(*it, predicate, out);
  if (predicate(*view)) out.push_back(view);
}

// Null when nothing is first responder or it is not a TextInput; the keyboard methods then report
// failure.
ui::TextInput* focusedInput() {
  return dynamic_cast<ui::TextInput*>(ui::Keyboard::shared().firstResponder().get());
}

// A hit on the target, on one of its descendants or on one of its ancestors counts as reaching it;
// a null on either side never does.
bool related(const ui::View* hit, const ui::View* target) {
  return hit && target && (hit->isDescendantOf(target) || target->isDescendantOf(hit));
}

// A zero or negative width or height counts as empty.
bool isEmptyRect(const gfx::Rect& r) { return !(r.width() > 0 && r.height() > 0); }

// The view's bounds on the screen (windows are placed by their frames).
gfx::Rect screenRectOf(const ui::View& view) {
  // Converting to nullptr gives window coordinates; the root window's toSuperview then places them
  // by its frame. Mapping two corners and taking the min and absolute differences keeps width and
  // height non-negative whichever way the corners come out.
  const gfx::Rect inWindow = view.convertRect(view.bounds(), nullptr);
  const ui::View* root = &view;
  while (root->superviewPtr()) root = root->superviewPtr();
  const gfx::Point a = root->toSuperview({inWindow.minX(), inWindow.minY()});
  const gfx::Point b = root->toSuperview({inWindow.maxX(), inWindow.maxY()});
  return gfx::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The shown views of the visible windows in the order they are drawn (the bottom window first, each
// view before its subviews), with what of each the window and the clipping views leave on screen.
class Scene {
 public:
  // The windows come top-first, so reversing them adds the bottom window first and keeps drawing
  // order; each window is clipped only by its own screen rect and starts at alpha 1.
  Scene() {
    auto windows = Driver::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) add(**it, screenRectOf(**it), 1.0);
  }

  // Checks run in order: absent from the scene (hidden, transparent, or outside any visible
  // window) means NotShown; then a zero size means NoSize; then being clipped away means
  // OffScreen; only then is covering tested.
  Driver::Sight sightOf(const ui::View& view) const {
    const auto found = index_.find(&view);
    if (found == index_.end()) return Driver::Sight::NotShown;
    const Placed& placed = placed_[found->second];
    if (isEmptyRect(screenRectOf(view))) return Driver::Sight::NoSize;
    if (isEmptyRect(placed.visibleRect)) return Driver::Sight::OffScreen;
    // Drawn after it and not part of it: its own subviews are its content.
    for (size_t i = placed.subtreeEnd; i < placed_.size(); ++i) {
      const Placed& cover = placed_[i];
      if (cover.opaque && cover.visibleRect.contains(placed.visibleRect)) return Driver::Sight::Covered;
    }
    return Driver::Sight::Visible;
  }

 private:
  struct Placed {
    const ui::View* view;
    gfx::Rect visibleRect;  // empty when nothing of it is on screen
    // Filled in only after the subviews have been added.
    size_t subtreeEnd;      // the index after its last descendant
    bool opaque;
  };

  void add(const ui::View& view, const gfx::Rect& clip, double parentAlpha) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    // Alpha multiplies down the chain: a parent at 0.5 with a child at 0.5 gives 0.25, so that
    // child never counts as opaque.
    const double alpha = parentAlpha * view.alpha();
    const gfx::Rect rect = screenRectOf(view);
    gfx::Rect visible = clip.intersection(rect);
    // Reset to the default empty rect, so nothing can be contained in a view that is off screen.
    if (isEmptyRect(visible)) visible = {};
    const auto& background = view.backgroundColor();
    // Covering needs an effective alpha of at least 0.999, a background colour that is itself
    // nearly opaque, and some part on screen; a view with no background colour never covers.
    const bool opaque = alpha >= 0.999 && background && background->alpha() >= 0.999 && !isEmptyRect(visible);
    const size_t at = placed_.size();
    index_.emplace(&view, at);
    placed_.push_back({&view, visible, 0, opaque});
    // Only a view that clips to its bounds narrows what its subviews may show; otherwise its own
    // clip passes down, so a child can show outside a parent that does not clip.
    const gfx::Rect childClip = view.clipsToBounds() ? visible : clip;
    for (const auto& sub : view.subviews()) add(*sub, childClip, alpha);
    placed_[at].subtreeEnd = placed_.size();
  }

  std::vector<Placed> placed_;
  std::unordered_map<const ui::View*, size_t> index_;
};

}  // namespace

// Top-first order, which windowAt relies on to find the front-most window.
std::vector<std::shared_ptr<ui::Window>> Driver::windows() { return ui::Window::visibleWindowsTopFirst(); }

std::shared_ptr<ui::Window> Driver::keyWindow() { return ui::Window::keyWindow(); }

// Every visible window lays out its pending changes so that measuring and hit testing see current
// frames.
void Driver::layout() {
  for (auto& w : windows()) w->layoutIfNeeded();
}

// The first matching cast wins, so the order of the checks decides which rule applies; a text
// field gives both its text and its placeholder, so a search matches either.
std::vector<std::string> Driver::textsOf(const ui::View& view) {
  if (auto* label = dynamic_cast<const ui::Label*>(&view)) return {label->text()};
  if (auto* rich = dynamic_cast<const ui::RichTextLabel*>(&view)) return {rich->attributedText().plainText()};
  if (auto* button = dynamic_cast<const ui::Button*>(&view)) return {button->currentTitle()};
  if (auto* field = dynamic_cast<const ui::TextField*>(&view)) return {field->text(), field->placeholder()};
  // A person reads the grey placeholder of an empty text view as its text, as a field's.
  if (auto* text = dynamic_cast<const ui::PlaceholderTextView*>(&view))
    return text->isShowingPlaceholder() ? std::vector<std::string>{text->text(), text->placeholder()}
                                        : std::vector<std::string>{text->text()};
  if (auto* text = dynamic_cast<const ui::TextView*>(&view)) return {text->text()};
  return {};
}

// Views other than image views and buttons have no picture and give an empty name.
std::string Driver::pictureOf(const ui::View& view) {
  if (auto* image = dynamic_cast<const ui::ImageView*>(&view)) return image->imageName();
  if (auto* button = dynamic_cast<const ui::Button*>(&view)) return button->currentImageName();
  return {};
}

// Builds a whole Scene for one view; findAllVisible builds a single one for all the views it
// finds.
Driver::Sight Driver::sightOf(const ui::View& view) {
  layout();
  return Scene().sightOf(view);
}

std::vector<std::shared_ptr<ui::View>> Driver::findAllVisible(
    const std::function<bool(const ui::View&)>& predicate) const {
  // findAll has already laid out, so the Scene below sees current frames; an empty result skips
  // building it.
  auto found = findAll(predicate);
  if (found.empty()) return found;
  const Scene scene;
  std::erase_if(found, [&scene](const auto& view) { return scene.sightOf(*view) != Sight::Visible; });
  return found;
}

// Walks up to the root: hidden or transparent anywhere means not shown, and the root must be a
// Window, so a view without a window is never shown. Clipping and covering are not considered
// here.
bool Driver::isShown(const ui::View& view) {
  for (const ui::View* v = &view; v; v = v->superviewPtr()) {
    if (v->isHidden() || v->alpha() < 0.01) return false;
    if (!v->superviewPtr()) return dynamic_cast<const ui::Window*>(v) != nullptr;
  }
  return false;
}

// Windows are searched top-first, so matches in a higher window come before those in a lower one.
std::vector<std::shared_ptr<ui::View>> Driver::findAll(const std::function<bool(const ui::View&)>& predicate) const {
  layout();
  std::vector<std::shared_ptr<ui::View>> found;
  for (auto& w : windows()) collect(w, predicate, found);
  return found;
}

// Matches only when one of the view's texts equals the given text as a whole.
std::vector<std::shared_ptr<ui::View>> Driver::findAllByText(const std::string& text) const {
  return findAll([&](const ui::View& v) {
    auto texts = textsOf(v);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  });
}

std::shared_ptr<ui::View> Driver::findByText(const std::string& text) const {
  auto all = findAllByText(text);
  return all.empty() ? nullptr : all.front();
}

// Empty texts are skipped; an empty part is found in any non-empty text, so it matches the first
// view that has any text.
std::shared_ptr<ui::View> Driver::findContainingText(const std::string& part) const {
  auto all = findAll([&](const ui::View& v) {
    for (const auto& t : textsOf(v)) {
      if (!t.empty() && t.find(part) != std::string::npos) return true;
    }
    return false;
  });
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::View> Driver::findByPicture(const std::string& name) const {
  // An empty name matches nothing, even views that have no picture.
  auto all = findAll([&](const ui::View& v) { return !name.empty() && pictureOf(v) == name; });
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::View> Driver::findByAccessibilityLabel(const std::string& label) const {
  auto all = findAll([&](const ui::View& v) { return !label.empty() && v.accessibilityLabel() == label; });
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::View> Driver::findByTag(int64_t tag) const {
  auto all = findAll([&](const ui::View& v) { return v.tag() == tag; });
  return all.empty() ? nullptr : all.front();
}

// --- Touching

gfx::Point Driver::screenPointOf(const ui::View& view) {
  // The centre of the bounds: bounds (0, 0, 100, 40) give the point (50, 20) in the view.
  const gfx::Rect b = view.bounds();
  return screenPointOf(view, {b.x() + b.width() / 2, b.y() + b.height() / 2});
}

gfx::Point Driver::screenPointOf(const ui::View& view, gfx::Point inView) {
  const gfx::Point inWindow = view.convertPoint(inView, nullptr);
  const ui::View* root = &view;
  while (root->superviewPtr()) root = root->superviewPtr();
  return root->toSuperview(inWindow);
}

// The first window, top-first, whose hitTest finds a view takes the touch, so a window that hits
// nothing lets it through to the ones below; `local` is left untouched when none does.
std::shared_ptr<ui::Window> Driver::windowAt(gfx::Point screen, gfx::Point& local) const {
  layout();
  for (auto& w : windows()) {
    const gfx::Point p = w->fromSuperview(screen);
    if (w->hitTest(p)) {
      local = p;
      return w;
    }
  }
  return nullptr;
}

// Began and Ended at one point with no time between; with no window there, nothing is sent.
void Driver::tapAt(gfx::Point screenPoint) {
  gfx::Point local;
  auto window = windowAt(screenPoint, local);
  if (!window) return;
  window->sendTouch(ui::TouchPhase::Began, local);
  window->sendTouch(ui::TouchPhase::Ended, local);
}

bool Driver::tap(const std::shared_ptr<ui::View>& view) {
  if (!view) return false;
  layout();
  // Read after layout so that the centre is current.
  const gfx::Rect b = view->bounds();
  return tapAtPointOf(view, {b.x() + b.width() / 2, b.y() + b.height() / 2});
}

bool Driver::tapAtPointOf(const std::shared_ptr<ui::View>& view, gfx::Point inView) {
  if (!view || !isShown(*view)) return false;
  layout();
  gfx::Point local;
  auto window = windowAt(screenPointOf(*view, inView), local);
  if (!window) return false;
  // Judged before the touch, which may change the hierarchy. The touch goes out either way, so a
  // covered view's tap lands on whatever covers it and the call returns false.
  const bool reaches = related(window->hitTest(local).get(), view.get());
  window->sendTouch(ui::TouchPhase::Began, local);
  window->sendTouch(ui::TouchPhase::Ended, local);
  return reaches;
}

bool Driver::tapSegment(const std::shared_ptr<ui::SegmentedControl>& control, size_t index) {
  if (!control || index >= control->numberOfSegments()) return false;
  layout();
  // The segment's rect is in the control's own coordinates, which is what tapAtPointOf expects.
  const gfx::Rect r = control->rectForSegment(index);
  return tapAtPointOf(control, {r.x() + r.width() / 2, r.y() + r.height() / 2});
}

bool Driver::tap(const std::string& text) { return tap(findByText(text)); }

// What a touch at the view's centre would land on; null when no window takes that point.
std::shared_ptr<ui::View> Driver::hitAt(const ui::View& view) const {
  gfx::Point local;
  auto window = windowAt(screenPointOf(view), local);
  return window ? window->hitTest(local) : nullptr;
}

// Two taps with no clock movement between them; the second is sent only when the first reached the
// view.
bool Driver::doubleTap(const std::shared_ptr<ui::View>& view) {
  if (!tap(view)) return false;
  return tap(view);
}

bool Driver::longPress(const std::shared_ptr<ui::View>& view, double seconds) {
  if (!view || !isShown(*view)) return false;
  gfx::Point local;
  auto window = windowAt(screenPointOf(*view), local);
  if (!window) return false;
  const bool reaches = related(window->hitTest(local).get(), view.get());
  window->sendTouch(ui::TouchPhase::Began, local);
  // The run loop advances between Began and Ended, so timers waiting on a held touch fire.
  advance(seconds);
  window->sendTouch(ui::TouchPhase::Ended, local);
  return reaches;
}

void Driver::swipe(gfx::Point from, gfx::Point to, int steps, double seconds) {
  gfx::Point local;
  auto window = windowAt(from, local);
  if (!window) return;
  // At least one step. Each step advances seconds / steps and moves in a straight line: four steps
  // from (0, 0) to (100, 0) move to 25, 50, 75 and 100. The end point goes to the window the swipe
  // began in.
  steps = std::max(1, steps);
  window->sendTouch(ui::TouchPhase::Began, local);
  for (int i = 1; i <= steps; ++i) {
    advance(seconds / steps);
    const double t = double(i) / steps;
    window->sendTouch(ui::TouchPhase::Moved,
                      window->fromSuperview({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
  }
  window->sendTouch(ui::TouchPhase::Ended, window->fromSuperview(to));
}

void Driver::swipeBack() {
  auto window = keyWindow();
  if (!window) return;
  const gfx::Rect f = window->frame();
  // From 5 points inside the key window's left edge to 70% of its width, at half its height: a
  // frame at x 0 and 400 wide swipes from 5 to 280.
  swipe({f.x() + 5, f.midY()}, {f.x() + f.width() * 0.7, f.midY()});
}

void Driver::tapStatusBar() {
  gfx::Point local;
  const gfx::Point point{10, 10};
  auto window = windowAt(point, local);
  // A window above the normal level at (10, 10) takes the tap itself; otherwise the key window
  // scrolls to the top.
  if (window && window->windowLevel() > ui::Window::kLevelNormal) {
    tapAt(point);
    return;
  }
  auto key = keyWindow();
  if (!key) return;
  std::vector<std::shared_ptr<ui::View>> scrolls;
  collect(key, [](const ui::View& v) {
    auto* s = dynamic_cast<const ui::ScrollView*>(&v);
    return s && s->scrollsToTop();
  }, scrolls);
  // Only when exactly one scroll view asks for it, as the platform does.
  if (scrolls.size() == 1) std::static_pointer_cast<ui::ScrollView>(scrolls.front())->scrollToTop();
}

// --- Keyboard

bool Driver::typeText(const std::string& text) {
  // Sends one UTF-16 unit per key, keeping a surrogate pair together; "a😀\n" becomes "a", "😀" and
  // a return. The focused input is read again before each key, since a key may move the focus; if
  // the focus leaves, typing stops and false is returned.
  if (!focusedInput()) return false;
  const std::u16string units = base::toUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    // A high surrogate at the very end has no partner and is sent on its own.
    size_t n = (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()) ? 2 : 1;
    auto* input = focusedInput();
    if (!input) return false;
    const std::string key = base::toUtf8(units.substr(i, n));
    if (key == "\n") input->pressReturn();
    else input->insertText(key);
    // Together with the loop's ++i, this steps past both units of a pair.
    i += n - 1;
  }
  return true;
}

// A count of zero or less sends nothing and returns true.
bool Driver::deleteBackward(int count) {
  for (int i = 0; i < count; ++i) {
    auto* input = focusedInput();
    if (!input) return false;
    input->deleteBackward();
  }
  return true;
}

bool Driver::pressReturn() {
  auto* input = focusedInput();
  if (!input) return false;
  input->pressReturn();
  return true;
}

bool Driver::clearText() {
  auto* input = focusedInput();
  if (!input) return false;
  if (!input->hasText()) return true;
  // The range counts UTF-16 units, hence the conversion; one backward delete then removes the
  // whole selection.
  input->setSelectedRange({0, base::toUtf16(input->text()).size()});
  input->deleteBackward();
  input = focusedInput();
  // Succeeds only if the same kind of focus remains and the input is empty.
  return input && !input->hasText();
}

std::string Driver::focusedText() const {
  auto* input = focusedInput();
  return input ? input->currentText() : std::string();
}

bool Driver::hasFocus() const { return focusedInput() != nullptr; }

// --- Scrolling

void Driver::drag(ui::ScrollView& scrollView, double dx, double dy, gfx::Point velocity) {
  scrollView.beginDragging();
  const int steps = 5;
  // Five equal drag steps; the velocity given at the end decides whether the view decelerates.
  for (int i = 0; i < steps; ++i) scrollView.dragBy(dx / steps, dy / steps);
  scrollView.endDragging(velocity);
  // Moves the clock over a whole deceleration and then runs what is pending, so the offset has
  // come to rest when this returns.
  if (scrollView.isDecelerating()) advance(ui::ScrollView::kDecelerationDuration);
  pump();
}

// A negative dy moves the content up, so a positive `points` moves the offset towards the
// content's end.
void Driver::scrollBy(ui::ScrollView& scrollView, double points) { drag(scrollView, 0, -points); }

// Returns whether this pull started a refresh; with a refresh already running it returns false.
bool Driver::pullToRefresh(ui::ScrollView& scrollView) {
  layout();
  auto header = ui::RefreshHeader::installedIn(scrollView);
  if (!header || !isShown(scrollView)) return false;
  const bool wasRefreshing = header->isRefreshing();
  const double top = -scrollView.contentInset().top;
  // Back to the top first, in as many strokes as it takes: from past the end (a list dragged to its
  // footer) the content follows the finger at half its speed until it is back inside.
  for (int stroke = 0; stroke < 8 && scrollView.contentOffset().y > top + 0.5; ++stroke) {
    // The drag's dy is the offset's distance above the top, so the finger moves down by that much;
    // eight strokes at most.
    drag(scrollView, 0, scrollView.contentOffset().y - top);
  }
  // Past the top the content follows the finger at half its speed: the finger goes twice the
  // header's height and more, whatever the last step of the way back left.
  const double pull = 4 * header->frame().height() + 40;
  scrollView.beginDragging();
  const int steps = 5;
  for (int i = 0; i < steps; ++i) scrollView.dragBy(0, pull / steps);
  scrollView.endDragging({});
  // Whether letting go started a refresh, told before the loop turns: a quick answer may end it
  // while the list settles back.
  const bool started = !wasRefreshing && header->isRefreshing();
  if (scrollView.isDecelerating()) advance(ui::ScrollView::kDecelerationDuration);
  pump();
  return started;
}

bool Driver::scrollToFooter(ui::ScrollView& scrollView) {
  layout();
  auto footer = ui::RefreshFooter::installedIn(scrollView);
  if (!footer || !isShown(scrollView)) return false;
  const bool wasRefreshing = footer->isRefreshing();
  // Down to where the footer shows whole, then a little further: letting go at or past the end
  // starts it, and so does passing its trigger on the way.
  // Past the end the content follows the finger at half its speed, so the way there and the way
  // beyond are dragged apart.
  const double toEnd = std::max(0.0, scrollView.maximumContentOffset().y - scrollView.contentOffset().y);
  const double beyond = 20;
  scrollView.beginDragging();
  const int steps = 5;
  for (int i = 0; i < steps; ++i) scrollView.dragBy(0, -toEnd / steps);
  for (int i = 0; i < steps; ++i) scrollView.dragBy(0, -beyond / steps);
  scrollView.endDragging({});
  const bool started = !wasRefreshing && footer->isRefreshing();
  if (scrollView.isDecelerating()) advance(ui::ScrollView::kDecelerationDuration);
  pump();
  return started;
}

namespace {

// How far the content must move up (positive) or down for the span [minY, maxY) of the content to
// lie wholly inside the part of the scroll view that its insets leave.
double shiftToShow(const ui::ScrollView& scrollView, double minY, double maxY) {
  const gfx::EdgeInsets inset = scrollView.contentInset();
  const double top = scrollView.contentOffset().y + inset.top;
  const double bottom = scrollView.contentOffset().y + scrollView.bounds().height() - inset.bottom;
  if (minY < top) return minY - top;
  if (maxY > bottom) return std::min(maxY - bottom, minY - top);
  return 0;
}

}  // namespace

// An index outside the table gives null; a drag happens only when the row is not already whole in
// view. The cell is asked for after a second layout, and the table may still give none.
std::shared_ptr<ui::TableViewCell> Driver::showRow(ui::TableView& table, const ui::IndexPath& indexPath) {
  layout();
  if (indexPath.section >= table.numberOfSections() || indexPath.row >= table.numberOfRowsInSection(indexPath.section))
    return nullptr;
  const gfx::Rect rect = table.rectForRowAtIndexPath(indexPath);
  if (const double shift = shiftToShow(table, rect.minY(), rect.maxY()); shift != 0) drag(table, 0, -shift);
  layout();
  return table.cellForRowAtIndexPath(indexPath);
}

std::shared_ptr<ui::CollectionViewCell> Driver::showItem(ui::CollectionView& collection, const ui::IndexPath& indexPath) {
  layout();
  const auto frame = collection.frameForItemAtIndexPath(indexPath);
  // No frame means the collection has no such item.
  if (!frame) return nullptr;
  if (const double shift = shiftToShow(collection, frame->minY(), frame->maxY()); shift != 0)
    drag(collection, 0, -shift);
  layout();
  return collection.cellForItemAtIndexPath(indexPath);
}

// An item that cannot be shown gives a null cell, and tapping null returns false.
bool Driver::tapRow(ui::TableView& table, const ui::IndexPath& indexPath) { return tap(showRow(table, indexPath)); }

bool Driver::tapItem(ui::CollectionView& collection, const ui::IndexPath& indexPath) {
  return tap(showItem(collection, indexPath));
}

// --- Alerts

std::optional<Driver::AlertInfo> Driver::currentAlert() const {
  auto alerts = findAllOf<ui::AlertContentView>();
  if (alerts.empty()) return std::nullopt;
  const auto& a = alerts.front();
  // The first alert found supplies the title, the message and the button titles.
  return AlertInfo{a->titleText(), a->messageText(), a->buttonTitles()};
}

bool Driver::answerAlert(const std::string& buttonTitle) {
  auto alerts = findAllOf<ui::AlertContentView>();
  if (alerts.empty()) return false;
  for (const auto& button : alerts.front()->buttons()) {
    // The first button whose title matches exactly is tapped; when none does, the call returns
    // false.
    if (button->currentTitle() == buttonTitle) return tap(button);
  }
  return false;
}

bool Driver::answerAlert(size_t buttonIndex) {
  auto alerts = findAllOf<ui::AlertContentView>();
  // An index past the last button returns false without tapping.
  if (alerts.empty() || buttonIndex >= alerts.front()->buttons().size()) return false;
  return tap(alerts.front()->buttons()[buttonIndex]);
}

// --- Time

void Driver::pump() { base::RunLoop::main().pump(); }
void Driver::advance(double seconds) { base::RunLoop::main().advance(seconds); }
bool Driver::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  return base::RunLoop::main().waitUntil(condition, timeoutSeconds);
}

namespace {

// A layer animation past its end may wait a moment for its timer on the real clock, which only
// then reports it stopped (and its completion runs).
constexpr double kLayerTimerGrace = 0.1;

void addLayerAnimationEnds(const ui::View& view, double now, double grace, std::optional<double>& end) {
  // Only hidden views are pruned here, not transparent ones, so a layer animating a fade-in still
  // counts.
  if (view.isHidden()) return;
  const ui::Layer& layer = view.layer();
  for (const auto& key : layer.animationKeys()) {
    auto animation = layer.animationForKey(key);
    auto start = layer.startTimeForKey(key);
    if (!animation || !start) continue;
    // An animation that repeats forever has an infinite active duration, which the check below
    // skips.
    const double finish = *start + animation->activeDuration();
    // Ended ones that stay (filling forwards) are at rest; endless ones (spinners) never settle.
    if (!std::isfinite(finish) || finish + grace <= now) continue;
    end = end ? std::max(*end, finish) : finish;
  }
  for (const auto& sub : view.subviews()) addLayerAnimationEnds(*sub, now, grace, end);
}

// When the last running animation that will end by itself ends, on the clock; none when none runs.
// View animations, and the layer animations of the visible windows' views.
std::optional<double> endOfRunningAnimations() {
  std::optional<double> end;
  for (const auto& animation : ui::Animator::shared().running()) {
    // Repeating view animations never end by themselves and do not hold settling back.
    if (animation->repeats()) continue;
    const double finish = animation->startTime + animation->duration;
    end = end ? std::max(*end, finish) : finish;
  }
  // Pushes, pops and presentations move the screen on a timer of their own.
  if (auto transitions = ui::endOfRunningTransitions()) end = end ? std::max(*end, *transitions) : transitions;
  const double now = base::Clock::shared().now();
  // The manual clock moves exactly, so no grace is needed there.
  const double grace = base::Clock::shared().isManual() ? 0 : kLayerTimerGrace;
  for (const auto& window : Driver::windows()) addLayerAnimationEnds(*window, now, grace, end);
  return end;
}

// Waits until no animation that ends by itself runs (and, for settling, nothing is outstanding and
// the main queue is empty). On the manual clock, time moves to the end of the running animations.
bool waitForRest(bool untilIdle, double timeoutSeconds) {
  auto& loop = base::RunLoop::main();
  const bool manual = base::Clock::shared().isManual();
  return loop.waitUntil(
      [&] {
        // Settling also waits for the run loop to be idle.
        if (untilIdle && !loop.isIdle()) return false;
        const auto animationsEnd = endOfRunningAnimations();
        if (!animationsEnd) return true;
        // On the manual clock, time jumps to the last end plus 1e-6, so an animation ending
        // exactly then counts as past: at now 10 with an end at 10.3, it advances 0.300001. The
        // condition then fails once more, so the next round checks again; on the real clock, only
        // waiting moves time.
        if (manual) loop.advance(std::max(0.0, *animationsEnd - base::Clock::shared().now()) + 1e-6);
        return false;
      },
      timeoutSeconds);
}

}  // namespace

// Returns false when the timeout passes before everything comes to rest.
bool Driver::settle(double timeoutSeconds) { return waitForRest(true, timeoutSeconds); }

bool Driver::stopMoving(double timeoutSeconds) {
  // With nothing running, returns true at once without turning the loop.
  return !endOfRunningAnimations() || waitForRest(false, timeoutSeconds);
}

// --- Dump

namespace {

// Visible and NotShown carry no mark.
const char* markOf(Driver::Sight sight) {
  switch (sight) {
    case Driver::Sight::NoSize: return "[no size]";
    case Driver::Sight::OffScreen: return "[off screen]";
    case Driver::Sight::Covered: return "[covered]";
    case Driver::Sight::Visible:
    case Driver::Sight::NotShown: break;
  }
  return "";
}

void dumpView(const ui::View& view, int depth, const Scene& scene, Driver::Sight parentSight,
              std::ostringstream& out) {
  // Views pruned here are those absent from the Scene, so every printed view has an entry in it.
  if (view.isHidden() || view.alpha() < 0.01) return;
  const Driver::Sight sight = scene.sightOf(view);
  out << std::string(size_t(depth) * 2, ' ') << ui::runtimeClassName(view) << " " << rectText(view.frame());
  if (view.tag() != 0) out << " tag=" << view.tag();
  if (view.alpha() < 1) out << " alpha=" << number(view.alpha());
  const std::string details = view.debugDetails();
  if (!details.empty()) out << " " << details;
  if (auto* w = dynamic_cast<const ui::Window*>(&view)) {
    out << " level=" << number(w->windowLevel());
    if (w->isKeyWindow()) out << " key";
  }
  // A mark is printed only where the sight changes from the parent's, so a covered subtree is
  // marked at its top alone.
  if (sight != parentSight && *markOf(sight)) out << " " << markOf(sight);
  out << "\n";
  for (const auto& sub : view.subviews()) dumpView(*sub, depth + 1, scene, sight, out);
}

}  // namespace

// Builds one Scene from all the visible windows and does not lay out; a root outside any visible
// window prints with no marks.
std::string Driver::dump(const ui::View& root) {
  std::ostringstream out;
  dumpView(root, 0, Scene(), Sight::Visible, out);
  return out.str();
}

// Lays out once, then dumps each window top-first, each dump building a Scene of its own.
std::string Driver::dump() const {
  layout();
  std::string all;
  for (auto& w : windows()) all += dump(*w);
  return all;
}

}  // namespace testing
