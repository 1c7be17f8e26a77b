/*
 * Runs the channel editor panel that drops down over the current screen. The panel has a title bar
 * with sort-and-delete and collapse buttons, and a scroll view holding the first-level grid, a
 * caption and the second-level grid. The chip models live in firstGridsDataArray_ and
 * secondGridsDataArray_, refreshView rebuilds the chip views from them, and each data change ends
 * in refreshView. Taps move chips from level two to level one and badge taps move them back. In
 * sort-and-delete mode, a drag reorders first-level chips by swapping neighbours in both arrays.
 * isGridMoving_ and a disabled scroll view act as locks, so moves, removals and drags cannot
 * overlap.
 */
#include "features/interaction/VQChannelEditViewController.h"

#include "features/interaction/VQFriendCircleLayout.h"
#include "platform/base/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace {

using Self = VQChannelEditViewController;

double screenWidth() { return VQFriendCircleLayout::screenWidth(); }
// Uses the height of the whole main screen, while the width comes from the friend-circle layout.
double screenHeight() { return ui::Screen::main().bounds().height(); }

// The zero rectangle stands for "no slot to settle in".
bool isZero(const gfx::Rect& r) { return r == gfx::Rect{}; }

}  // namespace

// Returns null when there is no key window or it has no root. Otherwise it presents the editor,
// without animation, over the root's current content.
std::shared_ptr<VQChannelEditViewController> VQChannelEditViewController::presentFromRootScreen() {
  auto window = ui::Window::keyWindow();
  auto root = window ? window->rootViewController() : nullptr;
  if (!root) return nullptr;
  auto editor = std::make_shared<Self>();
  // An empty block, so removeSelf has something to call when the opener sets none.
  editor->dismissViewControllerBlock = [] {};
  // Presents over the current context, so the screen beneath stays drawn behind the panel's
  // translucent area.
  editor->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
  root->presentViewController(editor, false, editor->guarded<Self>([](Self& shown) {
    // Clears the background once shown, leaving the title bar, the scroll view and the dimming
    // view as the only covering.
    shown.view()->setBackgroundColor(gfx::Color::clearColor());
  }));
  return editor;
}

void VQChannelEditViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double width = screenWidth();
  titleBar_ = std::make_shared<ui::View>();
  titleBar_->setBackgroundColor(gfx::Color::whiteColor());
  auto title = std::make_shared<ui::Label>(gfx::Rect{15, 0, 120, kTitleBarHeight});
  title->setText("我的频道");
  title->setFont(gfx::Font::systemFont(15));
  titleBar_->addSubview(title);
  sortAndDeleteBtn_ = std::make_shared<ui::Button>();
  sortAndDeleteBtn_->setTitle("排序删除");
  sortAndDeleteBtn_->setTitleColor(gfx::Color::blackColor());
  // A small title inside the rounded border, clear of it on both sides.
  sortAndDeleteBtn_->titleLabel().setFont(gfx::Font::systemFont(13));
  sortAndDeleteBtn_->addAction(ui::ControlEventTouchUpInside,
                               guarded<Self>([](Self& self, ui::Control&) { self.sortAndDeleteBtnClick(); }));
  titleBar_->addSubview(sortAndDeleteBtn_);
  endEditBtn_ = std::make_shared<ui::Button>();
  endEditBtn_->setTitle("收起");
  endEditBtn_->setTitleColor(gfx::Color::darkGrayColor());
  endEditBtn_->titleLabel().setFont(gfx::Font::systemFont(15));
  endEditBtn_->addAction(ui::ControlEventTouchUpInside,
                         guarded<Self>([](Self& self, ui::Control&) { self.endEditBtnClick(); }));
  titleBar_->addSubview(endEditBtn_);

  translucentBGView_ = std::make_shared<ui::View>();
  // Black at 40% opacity dims the screen below the panel.
  translucentBGView_->setBackgroundColor(gfx::Color::blackColor().withAlpha(0.4));
  translucentBGView_->setClipsToBounds(true);
  scrollView_ = std::make_shared<ui::ScrollView>();
  scrollView_->setBackgroundColor(gfx::Color::whiteColor());
  scrollView_->setClipsToBounds(true);
  // Under the grids: a tap that reaches it fell outside every chip.
  blankSpaceView_ = std::make_shared<ui::View>();
  blankSpaceView_->setAccessibilityLabel("空白");
  blankSpaceView_->setTapAction(guarded<Self>([](Self& self) { self.blankSpaceClick(); }));
  scrollView_->addSubview(blankSpaceView_);
  // Starts at zero height; layoutContent sizes both grid views from their chip data.
  firstGridsView_ = std::make_shared<VQChannelGridsView>(gfx::Rect{0, 0, width, 0});
  secondGridsView_ = std::make_shared<VQChannelGridsView>(gfx::Rect{0, 0, width, 0});
  secondTitleView_ = std::make_shared<ui::Label>();
  secondTitleView_->setText("   点击添加更多频道");
  secondTitleView_->setFont(gfx::Font::systemFont(14));
  secondTitleView_->setTextColor(gfx::Color::grayColor());
  // Added after the blank view, so the grids and the caption sit above it and take their own taps.
  for (const auto& v : {std::static_pointer_cast<ui::View>(firstGridsView_), std::static_pointer_cast<ui::View>(secondTitleView_),
                        std::static_pointer_cast<ui::View>(secondGridsView_)}) {
    scrollView_->addSubview(v);
  }
  view()->addSubview(translucentBGView_);
  view()->addSubview(scrollView_);
  // Added last, so the title bar stays above the scroll view and the dimming view.
  view()->addSubview(titleBar_);
  // Loads the data first, then sets the panel frames from the current height values. The chips are
  // built later, in configUI.
  initData();
  layoutPanel();
}

void VQChannelEditViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // Builds the chips here rather than at load, then drops the panel open.
  configUI();
  showChannelListAnimation();
}

void VQChannelEditViewController::initData() {
  gridsDataArray_.clear();
  for (int i = 0; i < kChipCount; ++i) {
    VQChannelCompactGridModel chip;
    // Example: chips 0 to 2 are fixed ("2"), chips 3 to 39 are movable on level one, and chips
    // from 40 on are movable on level two.
    chip.gridType = i <= 2 ? "2" : "1";
    chip.gridLevel = i <= 39 ? "1" : "2";
    chip.gridContent = base::format("格子%d", i);
    gridsDataArray_.push_back(std::move(chip));
  }
  // Each level keeps the order of the master array.
  firstGridsDataArray_ = getGridsViewDataWithLevel("1");
  secondGridsDataArray_ = getGridsViewDataWithLevel("2");
}

std::vector<VQChannelCompactGridModel> VQChannelEditViewController::getGridsViewDataWithLevel(
    const std::string& level) const {
  std::vector<VQChannelCompactGridModel> chips;
  for (const auto& chip : gridsDataArray_) {
    // A chip with no level matches neither "1" nor "2".
    if (chip.gridLevel == level) chips.push_back(chip);
  }
  return chips;
}

void VQChannelEditViewController::configUI() {
  sortAndDeleteBtn_->layer().cornerRadius = 10;
  sortAndDeleteBtn_->layer().borderWidth = 0.5;
  sortAndDeleteBtn_->layer().borderColor = gfx::Color::blackColor();
  // Gives the title bar its height before the panel is laid out again.
  titleBarHeightConstraint_ = kTitleBarHeight;
  layoutPanel();
  refreshView();
}

void VQChannelEditViewController::layoutPanel() {
  const double width = screenWidth();
  // The title bar sits right below the top bar. Its height sets the button frames and the top edge
  // of both panels.
  titleBar_->setFrame({0, kTopBarHeight, width, titleBarHeightConstraint_});
  endEditBtn_->setFrame({width - 15 - 40, 0, 40, titleBarHeightConstraint_});
  // Example on a 375-pt screen: the 40-wide collapse button sits at x 320, and the 80-wide
  // sort-and-delete button at x 230, centred vertically in the bar.
  sortAndDeleteBtn_->setFrame({width - 15 - 40 - 10 - 80, (titleBarHeightConstraint_ - 22) / 2, 80, 22});
  const double top = kTopBarHeight + titleBarHeightConstraint_;
  // Both panels grow from this top edge. Their heights come from the values that the open and
  // close animations change.
  translucentBGView_->setFrame({0, top, width, translucentBGViewHeightConstraint_});
  scrollView_->setFrame({0, top, width, scrollViewHeightConstraint_});
}

void VQChannelEditViewController::layoutContent() {
  const double width = screenWidth();
  // Each level's height follows its chip data through VQChannelGridsView.
  const double first = VQChannelGridsView::getGridsViewHeight(firstGridsDataArray_);
  const double second = VQChannelGridsView::getGridsViewHeight(secondGridsDataArray_);
  firstGridsView_->setFrame({0, 0, width, first});
  secondTitleView_->setFrame({0, first, width, kTitleBarHeight});
  secondGridsView_->setFrame({0, first + kTitleBarHeight, width, second});
  // In sort-and-delete mode only the first level scrolls. Otherwise the caption and the second
  // level add to the content.
  const double content = isEditting_ ? first : first + kTitleBarHeight + second;
  scrollView_->setContentSize({width, content});
  // The blank view is at least the screen's height, so a tap anywhere below the chips lands on it
  // and closes the panel.
  blankSpaceView_->setFrame({0, 0, width, std::max(content, screenHeight())});
}

void VQChannelEditViewController::refreshView() {
  // Sets the grid frames before the chips are built inside them.
  layoutContent();
  // The editor becomes the delegate of every new chip.
  auto me = std::static_pointer_cast<VQChannelCompactGridDelegate>(sharedThis<Self>());
  // Replaces the background and chip arrays that the index-based handlers read, so chip views from
  // before this call are no longer in them.
  firstGridsBGArray_ = firstGridsView_->creatGridsBGWithData(firstGridsDataArray_);
  secondGridsBGArray_ = secondGridsView_->creatGridsBGWithData(secondGridsDataArray_);
  firstGridsArray_ = firstGridsView_->creatGridsWithData(firstGridsDataArray_, me);
  secondGridsArray_ = secondGridsView_->creatGridsWithData(secondGridsDataArray_, me);
}

// --- Opening and closing -------------------------------------------------------------------------

void VQChannelEditViewController::showChannelListAnimation() {
  // The panel fills the screen below the top bar and the title bar.
  const double height = screenHeight() - kTopBarHeight - kTitleBarHeight;
  scrollViewHeightConstraint_ = height;
  translucentBGViewHeightConstraint_ = height;
  // Blocks the closing taps until the opening animation ends.
  isScrollViewChangedHeight_ = true;
  ui::View::animate(kPanelAnimationTime, guarded<Self>([](Self& self) { self.layoutPanel(); }),
                    guarded<Self>([](Self& self, bool) { self.isScrollViewChangedHeight_ = false; }));
}

void VQChannelEditViewController::removeSelf() {
  // Collapses both panels to zero height. When the animation ends, it runs the opener's block and
  // dismisses.
  scrollViewHeightConstraint_ = 0;
  translucentBGViewHeightConstraint_ = 0;
  isScrollViewChangedHeight_ = true;
  ui::View::animate(kPanelAnimationTime, guarded<Self>([](Self& self) { self.layoutPanel(); }),
                    guarded<Self>([](Self& self, bool) {
                      // Keeps the editor alive while it runs the block and dismisses itself.
                      auto keep = self.sharedThis<Self>();
                      self.isScrollViewChangedHeight_ = false;
                      if (self.dismissViewControllerBlock) self.dismissViewControllerBlock();
                      self.dismissViewController(false);
                    }));
}

void VQChannelEditViewController::blankSpaceClick() {
  // Taps during an open or close animation are ignored.
  if (!isScrollViewChangedHeight_) removeSelf();
}

void VQChannelEditViewController::endEditBtnClick() {
  // Uses the same guard as a tap on the blank space.
  if (!isScrollViewChangedHeight_) removeSelf();
}

// --- The sort-and-delete mode --------------------------------------------------------------------

void VQChannelEditViewController::sortAndDeleteBtnClick() {
  // Turns sort-and-delete mode on or off. The button title names the action that the next tap will
  // take.
  if (!isEditting_) {
    sortAndDeleteBtn_->setTitle("完成");
    changeToEditingStatus();
  } else {
    sortAndDeleteBtn_->setTitle("排序删除");
    changeToNormalStatus();
  }
  // Flipped only after the status change, so layoutContent below sizes the content for the new
  // mode.
  isEditting_ = !isEditting_;
  layoutContent();
}

void VQChannelEditViewController::changeToEditingStatus() {
  secondGridsView_->setHidden(true);
  secondTitleView_->setHidden(true);
  // Scrolls back to the top, because the content shrinks to the first level.
  scrollView_->setContentOffset({0, 0});
  scrollView_->setContentSize({screenWidth(), firstGridsView_->frame().height()});
  // Badges go on first-level chips only, and the chip's refreshView keeps them off fixed chips.
  setDeleteBadges(true, false);
}

void VQChannelEditViewController::changeToNormalStatus() {
  secondGridsView_->setHidden(false);
  secondTitleView_->setHidden(false);
  // Counts the caption at the title bar's height, which equals kTitleBarHeight once configUI has
  // run.
  scrollView_->setContentSize({screenWidth(), firstGridsView_->frame().height() + titleBarHeightConstraint_ +
                                                  secondGridsView_->frame().height()});
  setDeleteBadges(false, false);
}

void VQChannelEditViewController::setDeleteBadges(bool firstLevel, bool secondLevel) {
  // Sets the flag in the data as well as on the live chips, so the next refreshView keeps it.
  for (auto& chip : firstGridsDataArray_) chip.isShowDeleteBtn = firstLevel;
  for (auto& chip : secondGridsDataArray_) chip.isShowDeleteBtn = secondLevel;
  for (const auto& chip : firstGridsArray_) {
    chip->dataModel.isShowDeleteBtn = firstLevel;
    chip->refreshView();
  }
  for (const auto& chip : secondGridsArray_) {
    chip->dataModel.isShowDeleteBtn = secondLevel;
    chip->refreshView();
  }
}

bool VQChannelEditViewController::judgeGridEditEnable(int index) const {
  // An out-of-range index, including a negative one, is never editable.
  if (index < 0 || static_cast<size_t>(index) >= firstGridsDataArray_.size()) return false;
  // Only movable chips ("1") can move, and only in sort-and-delete mode. For example, index 1, a
  // fixed chip from initData, is refused.
  return isEditting_ && firstGridsDataArray_[static_cast<size_t>(index)].gridType == std::string("1");
}

// --- Taps ----------------------------------------------------------------------------------------

void VQChannelEditViewController::handleGridClickWithLevel(const std::string& level, int index) {
  // Taps do nothing in sort-and-delete mode.
  if (isEditting_ || index < 0) return;
  if (level == "1") {
    if (static_cast<size_t>(index) >= firstGridsDataArray_.size()) return;
    // A first-level tap only reports the chip's identifier and index to the delegate.
    if (auto d = delegate.lock()) d->handleGridClickWithGridId(firstGridsDataArray_[static_cast<size_t>(index)].gridId, index);
  } else if (level == "2") {
    // Allows one move at a time. The flag stays set until the data has been updated and rebuilt.
    if (isGridMoving_ || static_cast<size_t>(index) >= secondGridsDataArray_.size()) return;
    isGridMoving_ = true;
    gridMovingFromSecondToFirstAnimation(index, guarded<Self>([index](Self& self) {
      // The chips after the one that left close up, from the last backwards.
      auto chips = self.secondGridsArray_;
      auto done = self.guarded<Self>([index](Self& self, bool) {
        if (static_cast<size_t>(index) < self.secondGridsDataArray_.size()) {
          // Only now does the chip leave level two; until here it is listed on both levels.
          self.secondGridsDataArray_.erase(self.secondGridsDataArray_.begin() + index);
        }
        self.refreshView();
        self.isGridMoving_ = false;
      });
      ui::View::animate(
          kMoveAnimationTime,
          [chips, index] {
            // Example with five chips and index 2: chip 4 takes chip 3's frame, then chip 3 takes
            // chip 2's. Going backwards reads each frame before it changes.
            for (size_t p = chips.size(); p-- > static_cast<size_t>(index) + 1;) chips[p]->setFrame(chips[p - 1]->frame());
          },
          std::move(done));
    }));
  }
}

void VQChannelEditViewController::gridMovingFromSecondToFirstAnimation(int index, std::function<void()> completion) {
  // The caller has already checked k against the second level's data.
  const size_t k = static_cast<size_t>(index);
  secondGridsDataArray_[k].gridLevel = "1";
  firstGridsDataArray_.push_back(secondGridsDataArray_[k]);
  // After this rebuild, the moved chip appears last on level one and is still listed at k on level
  // two.
  refreshView();

  auto target = firstGridsArray_.back();
  // The target chip stays hidden until the flying copy reaches its slot.
  target->setHidden(true);
  if (!firstGridsBGArray_.empty()) firstGridsBGArray_.back()->removeFromSuperview();
  // Also drops the last second-level background, except when the leaving chip is itself the last
  // one.
  if (k + 1 != secondGridsArray_.size() && !secondGridsBGArray_.empty()) secondGridsBGArray_.back()->removeFromSuperview();
  auto source = secondGridsArray_[k];
  source->setHidden(true);

  auto flying = VQChannelCompactGrid::getInstance();
  // Starts the copy over the source chip, converting its frame from the second grid's coordinates
  // to the scroll view's.
  flying->setFrame(secondGridsView_->convertRect(source->frame(), scrollView_.get()));
  flying->dataModel = source->dataModel;
  flying->refreshView();
  // The copy takes no touches while it flies.
  flying->setUserInteractionEnabled(false);
  scrollView_->addSubview(flying);
  // Aims the copy at the centre of the new first-level slot, in scroll-view coordinates.
  const gfx::Point destination = firstGridsView_->convertPoint(target->frame().center(), scrollView_.get());
  ui::View::animate(
      kMoveAnimationTime, [flying, destination] { flying->setCenter(destination); },
      guarded<Self>([flying, target, completion = std::move(completion)](Self& self, bool) {
        flying->removeFromSuperview();
        target->setHidden(false);
        self.secondGridsView_->makeGridBGHiden(true);
        // Then the caller's step closes up level two and erases the chip's data there.
        if (completion) completion();
      }));
}

void VQChannelEditViewController::handleGridLongPressWithLevel(const std::string& level, int) {
  // Only a first-level long press outside sort-and-delete mode turns the mode on.
  if (level != "1" || isEditting_) return;
  sortAndDeleteBtnClick();
  // The finger that is still down moves nothing when it lifts.
  currentTouchedGridFrame_ = {};
}

void VQChannelEditViewController::handleDeleteBtnClickWithIndex(int index) {
  // Refused during another move or a drag, and for an index outside the live first-level chips.
  if (isGridMoving_ || isDragging() || index < 0 || static_cast<size_t>(index) >= firstGridsArray_.size()) return;
  const size_t k = static_cast<size_t>(index);
  // Hides the removed chip while the chips after it slide one slot forward.
  firstGridsArray_[k]->setHidden(true);
  firstGridsView_->makeGridBGHiden(true);
  isGridMoving_ = true;
  auto chips = firstGridsArray_;
  ui::View::animate(
      kMoveAnimationTime,
      [chips, k] {
        // Goes backwards, so each chip reads its predecessor's frame before that one moves.
        for (size_t p = chips.size(); p-- > k + 1;) chips[p]->setFrame(chips[p - 1]->frame());
      },
      guarded<Self>([k](Self& self, bool) {
        if (k < self.firstGridsDataArray_.size()) {
          // The chip joins the end of level two with level "2". setDeleteBadges below clears the
          // badge flag that it carries.
          VQChannelCompactGridModel chip = self.firstGridsDataArray_[k];
          chip.gridLevel = "2";
          self.firstGridsDataArray_.erase(self.firstGridsDataArray_.begin() + static_cast<std::ptrdiff_t>(k));
          self.secondGridsDataArray_.push_back(std::move(chip));
        }
        self.refreshView();
        self.scrollView_->layoutIfNeeded();
        // The content stays first-level only, as in sort-and-delete mode.
        self.scrollView_->setContentSize({screenWidth(), self.firstGridsView_->frame().height()});
        // The rebuilt chips get their badges back from the data.
        self.setDeleteBadges(true, false);
        self.isGridMoving_ = false;
      }));
}

// --- Dragging ------------------------------------------------------------------------------------

bool VQChannelEditViewController::isDragging() const { return !scrollView_->isScrollEnabled(); }

gfx::Rect VQChannelEditViewController::snapshotFrame(const gfx::Rect& chipFrame) const {
  // Example: a 60x30 chip at (0, 0) gives a 70x40 snapshot at (-5, -5), with the same centre.
  const gfx::Point c = chipFrame.center();
  const double w = chipFrame.width() + 10, h = chipFrame.height() + 10;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void VQChannelEditViewController::handleGridTouchesBegan(const ui::Touch& touch, VQChannelCompactGrid& grid) {
  // No drag begins while a move or a removal animates: its end rebuilds the chips, which would leave
  // the snapshot stuck over the grid and the drag naming another chip.
  if (grid.superview().get() != firstGridsView_.get() || !judgeGridEditEnable(grid.tag()) || isDragging() || isGridMoving_) {
    return;
  }
  // A disabled scroll view marks a drag in progress for isDragging, and it keeps the panel from
  // scrolling under the finger.
  scrollView_->setScrollEnabled(false);
  currentTouchedGridIndex_ = grid.tag();
  currentTouchedGridFrame_ = grid.frame();
  const gfx::Point point = touch.locationIn(firstGridsView_.get());
  // Records the finger's offset inside the chip and keeps it through the drag, so the chip does
  // not jump under the finger.
  gridTouchBeginSize_ = {point.x - grid.frame().x(), point.y - grid.frame().y()};
  // The real chip hides, and an enlarged copy that takes no touches stands in for it under the
  // finger.
  grid.setHidden(true);
  gridSnapshot_ = VQChannelCompactGrid::getInstance();
  gridSnapshot_->setFrame(snapshotFrame(grid.frame()));
  gridSnapshot_->setUserInteractionEnabled(false);
  gridSnapshot_->dataModel = grid.dataModel;
  gridSnapshot_->refreshView();
  firstGridsView_->addSubview(gridSnapshot_);
}

void VQChannelEditViewController::handleGridTouchesMoved(const ui::Touch& touch, VQChannelCompactGrid& grid) {
  // Only a drag that began moves a chip: before any, the dragged position names the first chip, a
  // fixed one, which a finger drawn over it would otherwise carry off and hide.
  if (!gridSnapshot_ || grid.superview().get() != firstGridsView_.get() || grid.tag() != currentTouchedGridIndex_) return;
  const gfx::Point point = touch.locationIn(firstGridsView_.get());
  gfx::Rect frame = grid.frame();
  // Moves the hidden chip with the finger, at the offset recorded on touch down.
  frame.origin = {point.x - gridTouchBeginSize_.width, point.y - gridTouchBeginSize_.height};
  grid.setFrame(frame);
  // May reorder the chips and change currentTouchedGridIndex_ and the slot that the chip will
  // settle in.
  judgeGridOverlap(point);
  grid.setHidden(true);
  // The enlarged copy follows the chip's new frame.
  gridSnapshot_->setFrame(snapshotFrame(grid.frame()));
}

void VQChannelEditViewController::handleGridTouchesEnded(const ui::Touch&, VQChannelCompactGrid& grid) { endDrag(grid); }

// A cancelled touch settles the chip the same way as an ended one.
void VQChannelEditViewController::handleGridTouchesCancelled(const ui::Touch&, VQChannelCompactGrid& grid) {
  endDrag(grid);
}

void VQChannelEditViewController::endDrag(VQChannelCompactGrid& grid) {
  // Only the chip being dragged settles: a chip of the other level may carry the same tag.
  if (!gridSnapshot_ || grid.superview().get() != firstGridsView_.get() || grid.tag() != currentTouchedGridIndex_) return;
  // Turning scrolling back on ends the drag as far as isDragging is concerned.
  scrollView_->setScrollEnabled(true);
  auto chip = grid.sharedThis<VQChannelCompactGrid>();
  const gfx::Rect slot = currentTouchedGridFrame_;
  // Slides the chip into the slot it now owns. A zero slot, as left by a long press, skips this
  // step.
  if (!isZero(slot)) ui::View::animate(kMoveAnimationTime, [chip, slot] { chip->setFrame(slot); });
  grid.setHidden(false);
  gridSnapshot_->removeFromSuperview();
  // Clearing the snapshot lets the next touch down start a new drag.
  gridSnapshot_.reset();
}

void VQChannelEditViewController::judgeGridOverlap(gfx::Point point) {
  // The first chip under the finger, other than the dragged one, decides, so each move makes at
  // most one reorder.
  for (size_t p = 0; p < firstGridsArray_.size(); ++p) {
    const auto& chip = firstGridsArray_[p];
    if (chip->tag() == currentTouchedGridIndex_) continue;
    if (!chip->frame().contains(point)) continue;
    // A chip after the dragged one moves the drag down the list; a chip before it moves the drag
    // up.
    if (static_cast<int>(p) > currentTouchedGridIndex_) {
      gridOverlayDownOperation(static_cast<int>(p), chip->frame());
    } else {
      gridOverlayUpOperation(static_cast<int>(p), chip->frame());
    }
    return;
  }
}

// Moves the dragged chip from its index to a later target by swapping neighbours, which shifts
// each chip in between back one slot.
void VQChannelEditViewController::gridOverlayDownOperation(int target, const gfx::Rect& frame) {
  const size_t c = static_cast<size_t>(currentTouchedGridIndex_), t = static_cast<size_t>(target);
  currentTouchedGridIndex_ = target;
  const gfx::Rect oldSlot = currentTouchedGridFrame_;
  currentTouchedGridFrame_ = frame;
  for (size_t p = c; p < t; ++p) {
    // Tags follow the positions, so each chip reports its new index. Example with c 2 and t 4: the
    // order becomes old 3, old 4, old 2 at indices 2, 3, 4.
    firstGridsArray_[p]->setTag(static_cast<int>(p + 1));
    firstGridsArray_[p + 1]->setTag(static_cast<int>(p));
    std::swap(firstGridsArray_[p], firstGridsArray_[p + 1]);
    std::swap(firstGridsDataArray_[p], firstGridsDataArray_[p + 1]);
  }
  auto chips = firstGridsArray_;
  ui::View::animate(kMoveAnimationTime, [chips, c, t, oldSlot] {
    // Goes backwards so each frame is read before it changes: old 4 takes old 3's frame, then old
    // 3 takes the dragged chip's former slot. The dragged chip settles in the target's frame on
    // release.
    for (size_t p = t; p-- > c + 1;) chips[p]->setFrame(chips[p - 1]->frame());
    chips[c]->setFrame(oldSlot);
  });
}

void VQChannelEditViewController::gridOverlayUpOperation(int target, const gfx::Rect& frame) {
  // A fixed chip cannot be displaced, so the fixed chips keep the leading slots.
  if (!judgeGridEditEnable(target)) return;
  const size_t c = static_cast<size_t>(currentTouchedGridIndex_), t = static_cast<size_t>(target);
  currentTouchedGridIndex_ = target;
  const gfx::Rect oldSlot = currentTouchedGridFrame_;
  currentTouchedGridFrame_ = frame;
  // Example with c 4 and t 2: the swaps bring the order to old 4, old 2, old 3 at indices 2, 3, 4,
  // with matching tags.
  for (size_t p = c; p-- > t;) {
    firstGridsArray_[p]->setTag(static_cast<int>(p + 1));
    firstGridsArray_[p + 1]->setTag(static_cast<int>(p));
    std::swap(firstGridsArray_[p], firstGridsArray_[p + 1]);
    std::swap(firstGridsDataArray_[p], firstGridsDataArray_[p + 1]);
  }
  auto chips = firstGridsArray_;
  ui::View::animate(kMoveAnimationTime, [chips, c, t, oldSlot] {
    // Goes forwards so each frame is read before it changes: old 2 takes old 3's frame, then old 3
    // takes the dragged chip's former slot.
    for (size_t p = t + 1; p < c; ++p) chips[p]->setFrame(chips[p + 1]->frame());
    chips[c]->setFrame(oldSlot);
  });
}
