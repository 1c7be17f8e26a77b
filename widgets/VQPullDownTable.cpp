/*
 * Builds a bar of menu buttons over a drop-down table and toggles the list open and shut with
 * animations. configMenuView lays one button per default title across the width, tagged from
 * kFirstMenuTag, with the table collapsed just under the bar. menuTitleClick is the single toggle
 * used by the buttons, the background tap and a chosen row, and isInTheAnimation guards it.
 * currentSelectedMenuIndex names the open menu (-1 when none) and drives openOptions, which the
 * data source and selection code read; currentSelectedItemIndex marks the row that matches the
 * menu's current title.
 */
#include "widgets/VQPullDownTable.h"

#include <algorithm>
#include <numbers>

#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace {

// Used both to register the cell factory and to dequeue cells.
constexpr const char* kCellIdentifier = "Cell";

// Every button title passes through here, so the stored titles stay without the space and still
// compare equal to options in setSelectedItemIndex.
std::string menuTitle(const std::string& title) { return title + " "; }

// The view and its ancestors up to (not including) `stop`: whether one of them is a table row.
bool liesInTableRow(const ui::View* view, const ui::View* stop) {
  // Stops at `stop` so the search never climbs above this view; a null view gives false.
  for (; view && view != stop; view = view->superviewPtr()) {
    if (dynamic_cast<const ui::TableViewCell*>(view)) return true;
  }
  return false;
}

}  // namespace

// Both creation paths reset the state; the views are built later by configMenuView.
VQPullDownTable::VQPullDownTable(const gfx::Rect& frame) : View(frame) { initialize(); }

void VQPullDownTable::awakeFromNib() { initialize(); }

void VQPullDownTable::initialize() {
  // -1 means no menu is open and no item is marked.
  currentSelectedMenuIndex = -1;
  currentSelectedItemIndex = -1;
  isInTheAnimation = false;
  menuArary.clear();
  menuDefultTitleArray.clear();
}

void VQPullDownTable::configMenuView() {
  auto self = sharedThis<VQPullDownTable>();
  // Transparent black, so the open animation only has to fade the alpha up to kDimmedAlpha; this
  // view's background is the dimming layer.
  setBackgroundColor(gfx::Color::blackColor().withAlpha(0));
  setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // A tap on this view that is not in a table row closes the list; the gesture delegate methods
  // filter out row touches.
  tap->addAction(guarded<VQPullDownTable>([](VQPullDownTable& table, ui::GestureRecognizer&) { table.bgViewClick(); }));
  tap->setDelegate(self);
  addGestureRecognizer(tap);

  const double width = bounds().width();
  menuView = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kBarHeight});
  menuView->setBackgroundColor(gfx::Color::whiteColor());
  menuView->setUserInteractionEnabled(true);
  addSubview(menuView);

  tableView = std::make_shared<ui::TableView>(gfx::Rect{0, kBarHeight, width, kCollapsedListHeight},
                                              ui::TableViewStyle::Plain);
  tableView->setDataSource(self);
  tableView->setDelegate(self);
  tableView->registerCellFactory(kCellIdentifier, [] {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  });
  addSubview(tableView);

  const size_t n = menuDefultTitleArray.size();
  // Equal shares: width 375 with 3 menus gives 125 each; with no titles no buttons are made.
  const double share = n > 0 ? width / double(n) : 0;
  for (size_t i = 0; i < n; ++i) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{double(i) * share, 0, share, kBarHeight});
    button->titleLabel().setLineBreakMode(ui::LineBreakMode::TruncateTail);
    button->titleLabel().setFont(VQFont::describeFont());
    button->setTitleColor(VQColor::color666(), ui::ControlStateNormal);
    button->setBackgroundColor(gfx::Color::clearColor());
    button->setClipsToBounds(false);
    // Tag = 100 + index. openMenu recovers the index by subtracting it, and getCurrentMenuButton
    // searches by it.
    button->setTag(kFirstMenuTag + int(i));
    button->setImageNamed("Manager_展开", ui::ControlStateNormal);
    // Mirroring the button puts the arrow right of the text; mirroring the label again keeps the
    // text readable.
    button->setTransform(gfx::AffineTransform::makeScale(-1, 1));
    setMenuTitle(*button, menuDefultTitleArray[i]);
    button->addTarget(self, &VQPullDownTable::menuTitleClicked, ui::ControlEventTouchUpInside);
    menuView->addSubview(button);
    // Separators go only between neighbouring buttons, n-1 of them.
    if (i + 1 < n) {
      auto separator = std::make_shared<ui::ImageView>(gfx::Rect{double(i + 1) * share, 0, 0.5, kBarHeight});
      separator->setBackgroundColor(VQColor::borderColor());
      menuView->addSubview(separator);
    }
  }
  // A bottom border along the whole bar.
  auto line = std::make_shared<ui::ImageView>(gfx::Rect{0, kBarHeight - 0.5, width, 0.5});
  line->setBackgroundColor(VQColor::borderColor());
  menuView->addSubview(line);
}

void VQPullDownTable::setMenuTitle(ui::Button& button, const std::string& title) {
  // The label is sized by the button's layout while it is upright, then mirrored back: a view
  // under a transform keeps its size when laid out again.
  auto& label = button.titleLabel();
  label.setTransform(gfx::AffineTransform::identity());
  button.setTitle(menuTitle(title), ui::ControlStateNormal);
  button.layoutIfNeeded();
  label.setTransform(gfx::AffineTransform::makeScale(-1, 1));
}

// A sender that is not a button arrives as null, which closes an open list and otherwise does
// nothing.
void VQPullDownTable::menuTitleClicked(ui::Control& sender) { menuTitleClick(dynamic_cast<ui::Button*>(&sender)); }

void VQPullDownTable::menuTitleClick(ui::Button* button) {
  // Taps are ignored while animating. The flag is set before any work and cleared by an animation
  // completion, or at once when nothing starts.
  if (isInTheAnimation) return;
  isInTheAnimation = true;
  // An open list always closes first, even when a different button was tapped; a second tap is
  // needed to open that one.
  if (currentSelectedMenuIndex != -1) {
    closeList();
  } else if (button) {
    openMenu(button->tag() - kFirstMenuTag, *button);
  } else {
    isInTheAnimation = false;
  }
}

void VQPullDownTable::closeList() {
  // The button is looked up before the index is reset at the end of this method.
  auto button = getCurrentMenuButton();
  const gfx::Rect list = tableView->frame();
  ui::View::animate(
      kAnimationDuration, 0, ui::AnimationOptionLayoutSubviews,
      [&] {
        tableView->setFrame({list.origin, {list.width(), kCollapsedListHeight}});
        tableView->layoutIfNeeded();
      },
      guarded<VQPullDownTable>([](VQPullDownTable& self, bool) {
        // The delegate is told only after the shrink finishes, and then taps are accepted again.
        if (auto d = self.delegate.lock()) d->handlePullDownTableViewDidDisappear();
        self.isInTheAnimation = false;
      }));
  // The dimming fades back to transparent alongside the list.
  ui::View::animate(kAnimationDuration, [&] { setBackgroundColor(gfx::Color::blackColor().withAlpha(0)); });
  if (button) {
    auto arrow = button->imageView().shared_from_this();
    ui::View::animate(kAnimationDuration, [&] { arrow->setTransform(gfx::AffineTransform::identity()); });
  }
  // The reset happens at once, not at completion, so the list reports no rows and openOptions is
  // null while it closes.
  currentSelectedMenuIndex = -1;
}

void VQPullDownTable::openMenu(int menu, ui::Button& button) {
  // Set before the reload so the data source serves this menu's options.
  currentSelectedMenuIndex = menu;
  setSelectedItemIndex();
  tableView->reloadData();
  // The delegate is told before the list grows.
  if (auto d = delegate.lock()) d->handlePullDownTableViewHeightChange();

  const auto* options = openOptions();
  // Height is capped at four rows: 6 options give 180 pt and the rest scroll; 2 give 90; none give
  // 0.
  const size_t rows = std::min(options ? options->size() : 0, kVisibleRows);
  const gfx::Rect list = tableView->frame();
  ui::View::animate(
      kAnimationDuration, 0, ui::AnimationOptionLayoutSubviews,
      [&] {
        tableView->setFrame({list.origin, {list.width(), double(rows) * kRowHeight}});
        tableView->layoutIfNeeded();
      },
      guarded<VQPullDownTable>([](VQPullDownTable& self, bool) { self.isInTheAnimation = false; }));
  ui::View::animate(kAnimationDuration, [&] { setBackgroundColor(gfx::Color::blackColor().withAlpha(kDimmedAlpha)); });
  auto arrow = button.imageView().shared_from_this();
  // The arrow turns half a turn while its list is open.
  ui::View::animate(kAnimationDuration, [&] { arrow->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi)); });
}

std::shared_ptr<ui::Button> VQPullDownTable::getCurrentMenuButton() const {
  if (!menuView) return nullptr;
  for (const auto& view : menuView->subviews()) {
    if (view->tag() == kFirstMenuTag + currentSelectedMenuIndex) return std::dynamic_pointer_cast<ui::Button>(view);
  }
  return nullptr;
}

const std::vector<std::string>* VQPullDownTable::openOptions() const {
  // Null when no menu is open or the host gave fewer option lists than there are menus.
  if (currentSelectedMenuIndex < 0 || size_t(currentSelectedMenuIndex) >= menuArary.size()) return nullptr;
  return &menuArary[size_t(currentSelectedMenuIndex)];
}

void VQPullDownTable::setSelectedItemIndex() {
  currentSelectedItemIndex = -1;
  const auto* options = openOptions();
  if (!options || size_t(currentSelectedMenuIndex) >= menuDefultTitleArray.size()) return;
  const auto& current = menuDefultTitleArray[size_t(currentSelectedMenuIndex)];
  // Exact match against the menu's current title; the first match wins, and with no match no row
  // is marked.
  auto found = std::find(options->begin(), options->end(), current);
  if (found != options->end()) currentSelectedItemIndex = int(found - options->begin());
}

bool VQPullDownTable::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) {
  // Taps on option rows belong to the list.
  auto view = touch.view.lock();
  // A touch with no view counts as outside any row.
  return !liesInTableRow(view.get(), this);
}

bool VQPullDownTable::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  // Hit-tests the tap's location in this view, so a recognised tap that ends on a row is refused
  // too.
  auto hit = hitTest(recognizer.locationInView(this));
  return !liesInTableRow(hit.get(), this);
}

size_t VQPullDownTable::numberOfRowsInSection(ui::TableView&, size_t) {
  const auto* options = openOptions();
  return options ? options->size() : 0;
}

std::shared_ptr<ui::TableViewCell> VQPullDownTable::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
  const auto* options = openOptions();
  auto& label = cell->textLabel();
  // An out-of-range row or a missing list shows empty text.
  label.setText(options && indexPath.row < options->size() ? (*options)[indexPath.row] : std::string());
  label.setFont(VQFont::describeFont());
  // The marked row is drawn in the theme colour, the rest in grey.
  label.setTextColor(int(indexPath.row) == currentSelectedItemIndex ? VQColor::themeColor() : VQColor::color666());
  VQCommon::configLineCellUI(*cell, kRowHeight);
  return cell;
}

void VQPullDownTable::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A row can only be chosen from an open menu (the list is collapsed while it closes).
  const auto* options = openOptions();
  if (!options || indexPath.row >= options->size()) return;
  // Index and option are copied before the delegate runs, so the later steps use the chosen
  // values.
  const int menu = currentSelectedMenuIndex;
  const std::string option = (*options)[indexPath.row];
  if (auto d = delegate.lock()) d->handlePullDownTableViewSelectItem(int(indexPath.row), menu);
  if (auto button = getCurrentMenuButton()) setMenuTitle(*button, option);
  // The stored title is updated so reopening this menu marks the option just chosen.
  if (size_t(menu) < menuDefultTitleArray.size()) menuDefultTitleArray[size_t(menu)] = option;
  // Closes through the shared toggle, so it is subject to the same animation guard.
  hideTableView();
}
