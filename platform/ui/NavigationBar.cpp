/*
 * Builds and lays out the navigation bar's buttons from the top screen's navigation item, and
 * paints the bar's background. Every live bar is listed in a process-wide registry, so itemChanged
 * can mark all of them dirty. layoutSubviews calls rebuild when the bar is dirty, or when the top
 * screen, its item's generation or the stack depth differs from what the buttons were built from.
 * rebuild turns each bar button item into a view through viewForItem. layoutSubviews then places
 * the left items from the left margin, the right items from the right margin, and centres the
 * title in the room between them.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Graphics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace ui {
namespace {

// Holds raw pointers to bars; the constructor adds each bar and the destructor erases it, so
// itemChanged only reaches bars still alive.
std::vector<NavigationBar*>& bars() {
  static auto* list = new std::vector<NavigationBar*>;  // lives for the process
  return *list;
}

// Inset of the outer items from the bar's edges, and the padding added on each side of a button's
// fitted width.
constexpr double kMargin = 8;
// Space between the back chevron and the back button's title.
constexpr double kBackIndicatorGap = 6;

// The back button's chevron, pointing left, in the button's colour.
gfx::ImagePtr backIndicator(const gfx::Color& colour) {
  // A 13 by 21 point image that is not opaque; the path is stroked only when a current context
  // exists.
  gfx::Graphics::beginImageContext({13, 21}, false, 0);
  if (auto* context = gfx::Graphics::currentContext()) {
    context->setStrokeColor(colour);
    context->setLineWidth(3);
    context->setLineCap(gfx::LineCap::Round);
    context->setLineJoin(gfx::LineJoin::Round);
    // A left-pointing V from the top right, to the middle left at y 10.5, to the bottom right.
    context->strokePath(gfx::Path().moveTo({10.5, 2}).lineTo({2, 10.5}).lineTo({10.5, 19}));
  }
  auto image = gfx::Graphics::imageFromCurrentImageContext();
  gfx::Graphics::endImageContext();
  return image;
}

}  // namespace

// Starts below the status bar, 320 wide and the bar's height; the navigation container resets this
// frame on each of its layouts.
NavigationBar::NavigationBar() : View(gfx::Rect{0, kStatusBarHeight, 320, kHeight}) {
  bars().push_back(this);
  setBackgroundColor(gfx::Color::white(0.97, 1));
  setAutoresizingMask(AutoresizingFlexibleWidth);
}

NavigationBar::~NavigationBar() { std::erase(bars(), this); }

// The changed item is not known, so every registered bar is marked dirty and rebuilds on its next
// layoutSubviews.
void NavigationBar::itemChanged() {
  for (auto* bar : bars()) {
    bar->dirty_ = true;
    bar->setNeedsLayout();
  }
}

// Translucency decides whether the top screen extends under the bar (see contentFrame), so the
// controller's container is laid out again, not just the bar.
void NavigationBar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  if (auto nav = controller_.lock()) {
    if (nav->isViewLoaded()) nav->view()->setNeedsLayout();
  }
}

void NavigationBar::setTitleTextAttributes(gfx::TextAttributes attributes) {
  titleAttributes_ = std::move(attributes);
  dirty_ = true;
  setNeedsLayout();
}

// A custom view is returned unchanged and unsized; otherwise a system button is made, and an image
// name wins over an image.
std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) const {
  if (auto custom = item->customView()) return custom;
  auto button = std::make_shared<Button>(ButtonType::System);
  if (!item->title().empty()) button->setTitle(item->title());
  if (!item->imageName().empty()) button->setImageNamed(item->imageName());
  else if (item->image()) button->setImage(item->image());
  if (!item->accessibilityLabel().empty()) button->setAccessibilityLabel(item->accessibilityLabel());
  // The item's own tint, else the bar's; set before the state below, which colours the title.
  button->setTintColor(item->tintColor().value_or(tintColor()));
  button->setEnabled(item->isEnabled());
  // The action holds the item weakly, so the button does not keep the item alive, and a tap after
  // the item is gone does nothing.
  std::weak_ptr<BarButtonItem> weak = item;
  button->addAction(ControlEventTouchUpInside, [weak](Control&) {
    if (auto i = weak.lock()) i->perform();
  });
  const gfx::Size fit = button->sizeThatFits({});
  // The width is the fitted width plus a margin on each side, at least 44: a fit of 20 gives 36,
  // raised to 44, and a fit of 50 gives 66.
  button->setFrame({0, 0, std::max(fit.width + 2 * kMargin, 44.0), kHeight});
  return button;
}

// Discards every view built before, then records the top screen, its item's generation and the
// stack depth for layoutSubviews to compare. With no controller or an empty stack, it returns
// before recording or clearing dirty_, so later layouts try again.
void NavigationBar::rebuild() {
  for (auto& v : left_) v->removeFromSuperview();
  for (auto& v : right_) v->removeFromSuperview();
  if (titleView_) titleView_->removeFromSuperview();
  left_.clear();
  right_.clear();
  titleView_.reset();
  backItem_.reset();

  auto nav = controller_.lock();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  if (stack.empty()) return;
  auto top = stack.back();
  NavigationItem& item = top->navigationItem();
  builtFor_ = top.get();
  builtGeneration_ = item.generation();
  builtDepth_ = stack.size();

  if (auto custom = item.titleView()) {
    titleView_ = custom;
  } else {
    // The default title uses the title attributes' font and colour, else the bold 17-point system
    // font and black, sized to its text.
    auto label = std::make_shared<Label>();
    label->setText(item.title());
    label->setFont(titleAttributes_.font.value_or(gfx::Font::boldSystemFont(17)));
    label->setTextColor(titleAttributes_.foregroundColor.value_or(gfx::Color::blackColor()));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->sizeToFit();
    titleView_ = label;
  }
  addSubview(titleView_);

  // Left items, when there are any, take the back button's place; the back button needs a screen
  // below and an item that does not hide it.
  if (!item.leftBarButtonItems().empty()) {
    for (const auto& i : item.leftBarButtonItems()) left_.push_back(viewForItem(i));
  } else if (stack.size() > 1 && !item.hidesBackButton()) {
    // The platform's back button, titled by the screen below.
    auto& below = stack[stack.size() - 2]->navigationItem();
    // The title comes from the screen below: its back bar button item's title, else its own title,
    // else "Back". The pop goes through a weak controller pointer.
    std::string title = below.backBarButtonItem() ? below.backBarButtonItem()->title() : below.title();
    if (title.empty()) title = "Back";
    std::weak_ptr<NavigationController> weakNav = nav;
    backItem_ = BarButtonItem::withTitle(title, BarButtonItemStyle::Plain, [weakNav](BarButtonItem&) {
      if (auto n = weakNav.lock()) n->popViewController(true);
    });
    auto back = viewForItem(backItem_);
    // The chevron before the title tells the button from a title.
    if (auto button = std::dynamic_pointer_cast<Button>(back)) {
      button->setImage(backIndicator(button->tintColor()));
      button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
      button->setContentEdgeInsets({0, 0, 0, kMargin});
      button->setTitleEdgeInsets({0, kBackIndicatorGap, 0, -kBackIndicatorGap});
      const gfx::Size fit = button->sizeThatFits({});
      // The gap is added to the fitted width, with the same 44-point minimum.
      button->setFrame({0, 0, std::max(fit.width + kBackIndicatorGap, 44.0), kHeight});
    }
    left_.push_back(back);
  }
  for (const auto& i : item.rightBarButtonItems()) right_.push_back(viewForItem(i));
  for (auto& v : left_) addSubview(v);
  for (auto& v : right_) addSubview(v);
  // Cleared only after a complete rebuild.
  dirty_ = false;
}

// Rebuilds first when needed, so the frames below belong to the current buttons; with no top
// screen, generation -1 matches the initial builtGeneration_.
void NavigationBar::layoutSubviews() {
  View::layoutSubviews();
  auto nav = controller_.lock();
  const auto* top = nav && !nav->viewControllers().empty() ? nav->viewControllers().back().get() : nullptr;
  const int generation = top ? const_cast<ViewController*>(top)->navigationItem().generation() : -1;
  if (dirty_ || top != builtFor_ || generation != builtGeneration_ ||
      (nav && nav->viewControllers().size() != builtDepth_)) {
    rebuild();
  }
  const double w = bounds().width();
  // Left items go left to right, each centred vertically; x ends at the right edge of the last
  // one.
  double x = kMargin;
  for (auto& v : left_) {
    const gfx::Rect f = v->frame();
    v->setFrame({x, (kHeight - f.height()) / 2, f.width(), f.height()});
    x += f.width();
  }
  // Right items go right to left, so the first item is the rightmost.
  double right = w - kMargin;
  for (auto& v : right_) {
    const gfx::Rect f = v->frame();
    right -= f.width();
    v->setFrame({right, (kHeight - f.height()) / 2, f.width(), f.height()});
  }
  if (titleView_) {
    // A title view given without a size takes the size that fits it (a label its text, a button
    // its title and picture); one with a size keeps it, narrowed to the room between the items.
    if (titleView_->frame().size.isEmpty()) titleView_->sizeToFit();
    gfx::Rect f = titleView_->frame();
    // The title stays centred, so its room is twice the distance from the centre to the nearer
    // obstacle. With w 320, left items ending at 60 and right items starting at 270, the larger
    // inset is 60 and the room is 200. Only the width is narrowed, never widened.
    const double room = std::max(0.0, w - 2 * std::max(x, w - right));
    f.size.width = std::min(f.width(), room);
    titleView_->setFrame({(w - f.width()) / 2, (kHeight - f.height()) / 2, f.width(), f.height()});
  }
}

// The status bar test allows half a point either way. The strip is first filled with the
// background colour, then the background image or bar tint covers the whole backdrop, strip
// included.
void NavigationBar::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // A bar right under the status bar reaches up behind it: its background fills the status bar's
  // strip too, as the screen's own colour does on a phone.
  gfx::Rect backdrop = bounds();
  if (std::abs(frame().y() - kStatusBarHeight) < 0.5) {
    backdrop = {backdrop.x(), backdrop.y() - kStatusBarHeight, backdrop.width(), backdrop.height() + kStatusBarHeight};
    if (const auto& colour = backgroundColor(); colour && colour->alpha() > 0) {
      context.setFillColor(*colour);
      context.fillRect({backdrop.x(), backdrop.y(), backdrop.width(), kStatusBarHeight});
    }
  }
  if (backgroundImage_) context.drawImage(backgroundImage_, backdrop);
  else if (barTint_) {
    context.setFillColor(*barTint_);
    context.fillRect(backdrop);
  }
}

}  // namespace ui
