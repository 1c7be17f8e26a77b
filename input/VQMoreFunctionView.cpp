/*
 * Builds the more-function panel: a paging scroll grid of icon tiles above a page control.
 * getInstance fills the item list, places the panel under the host's bottom edge and only then
 * calls buildTiles, which needs both the items and the grid's final size. A tapped tile reaches
 * the delegate through its tag. Scrolling keeps the page control on the visible page.
 */
#include "input/VQMoreFunctionView.h"

#include "input/VQItemIconButton.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kGridHeight = 186;
constexpr double kPageControlHeight = 20;

double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

// The nib's layout, made for the screen's width: the paging grid over the top, the page control under it.
VQMoreFunctionView::VQMoreFunctionView() : ui::View(gfx::Rect{0, 0, screenWidth(), kLayoutHeight}) {
  setBackgroundColor(gfx::Color::rgb255(244, 244, 246));
  const double width = bounds().width();

  auto grid = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, width, kGridHeight});
  grid->setPagingEnabled(true);
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setShowsVerticalScrollIndicator(false);
  addSubview(grid);
  myScrollView_ = grid;

  auto pageControl = std::make_shared<ui::PageControl>();
  pageControl->setFrame({0, kGridHeight, width, kPageControlHeight});
  pageControl->setPageIndicatorTintColor(gfx::Color::lightGrayColor());
  pageControl->setCurrentPageIndicatorTintColor(gfx::Color::grayColor());
  addSubview(pageControl);
  myPageControl_ = pageControl;
}

std::shared_ptr<VQMoreFunctionView> VQMoreFunctionView::getInstance(const std::shared_ptr<ui::View>& hostView) {
  auto panel = ui::Nib::last<VQMoreFunctionView>(kNibName);
  if (!panel) panel = std::make_shared<VQMoreFunctionView>();  // the module's nibs not registered
  // The items must be set before buildTiles runs, because buildTiles sizes the pages and the tiles
  // from them.
  panel->setItemArray({{kTilePicture, "照片"}, {kTilePicture, "拍摄"}});
  const double height = panel->frame().height();
  // y equals the host's height, so the panel starts just below the host's visible area. Without a
  // host it sits at y 0 and is not added to any view.
  panel->setFrame({0, hostView ? hostView->frame().height() : 0, screenWidth(), height});
  if (hostView) hostView->addSubview(panel);
  panel->buildTiles();
  return panel;
}

void VQMoreFunctionView::buildTiles() {
  auto grid = myScrollView();
  if (!grid) return;
  // The panel becomes the grid's delegate, which is how scrolling reaches updatePage.
  grid->setDelegate(weakThis<VQMoreFunctionView>());

  const double width = screenWidth();
  const double gridHeight = grid->frame().height();
  const int count = static_cast<int>(itemArray_.size());
  // This is a ceiling division. An empty item list gives 0 pages and no tiles, and a partly filled
  // last page still counts as one page.
  const int pages = count / kTilesPerPage + (count % kTilesPerPage ? 1 : 0);
  grid->setContentSize({pages * width, gridHeight});
  if (auto pageControl = myPageControl()) pageControl->setNumberOfPages(pages);

  // The width, less 150 points of margin, is split four ways. At a width of 375 each icon is (375
  // − 150) / 4 = 56.25 points square.
  const double iconSide = (width - 60 - 90) * 0.25;
  // Two rows share the grid's height after 30 points of top and between-row spacing. With the
  // constructor's 186-point grid, each tile is 78 points high.
  const double tileHeight = (gridHeight - 20 - 10) * 0.5;
  for (int page = 1; page <= pages; ++page) {
    const bool partial = page == pages && count % kTilesPerPage != 0;
    const int slots = partial ? count % kTilesPerPage : kTilesPerPage;
    for (int slot = 0; slot < slots; ++slot) {
      const int index = (page - 1) * kTilesPerPage + slot;
      const Item& item = itemArray_[index];
      // Each page starts one screen width further right. Slots fill across kColumns and then wrap
      // to the next row, with 30 points between icons and 10 between rows.
      const double x = (page - 1) * width + 30 + (slot % kColumns) * (iconSide + 30);
      const double y = 10 + (slot / kColumns) * (tileHeight + 10);

      grid->addSubview(std::make_shared<ui::View>(gfx::Rect{x, y, iconSide, tileHeight}));

      auto icon = std::make_shared<VQItemIconButton>();
      icon->setFrame({x, y, iconSide, iconSide});
      icon->setImage(gfx::Image::named(item.icon), ui::ControlStateHighlighted);
      // The tag is kTileTagBase plus the item's index, and itemIconClick maps it back to a
      // delegate call.
      icon->setTag(kTileTagBase + index);
      icon->layer().borderWidth = 0.5;
      icon->layer().borderColor = gfx::Color::lightGrayColor();
      icon->layer().cornerRadius = 5;
      icon->layer().masksToBounds = true;
      icon->addAction(ui::ControlEventTouchUpInside,
                      guarded<VQMoreFunctionView>(
                          [](VQMoreFunctionView& self, ui::Control& sender) { self.itemIconClick(sender); }));
      grid->addSubview(icon);

      auto title = std::make_shared<ui::Label>(gfx::Rect{x, y + iconSide, iconSide, tileHeight - iconSide});
      title->setText(item.name);
      title->setFont(gfx::Font::systemFont(13));
      title->setTextColor(gfx::Color::grayColor());
      title->setTextAlignment(gfx::TextAlignment::Center);
      grid->addSubview(title);
    }
  }
}

void VQMoreFunctionView::itemIconClick(const ui::View& tile) {
  auto target = moreFunction_delegate();
  if (!target) return;
  // Only tags equal to the two tag constants reach the delegate. Any other tile's tap is ignored.
  if (tile.tag() == kPhotoAlbumTag) {
    target->moreFunctionViewPhotoAlbumBtnClick();
  } else if (tile.tag() == kTakePhotosTag) {
    target->moreFunctionViewTakePhotosBtnClick();
  }
}

void VQMoreFunctionView::scrollViewDidScroll(ui::ScrollView& scrollView) { updatePage(scrollView); }
void VQMoreFunctionView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) { updatePage(scrollView); }

void VQMoreFunctionView::updatePage(ui::ScrollView& scrollView) {
  auto pageControl = myPageControl();
  const double width = screenWidth();
  // This guard prevents division by zero when the screen has no width.
  if (!pageControl || width <= 0) return;
  // The offset is divided by the screen width and truncated. For example, an offset of 500 at a
  // width of 375 shows page 1.
  pageControl->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / width));
}
