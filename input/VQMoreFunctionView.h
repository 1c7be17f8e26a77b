#pragma once
// The more-function panel that the comment bar slides up: a paged grid of tiles (an icon button with
// a title under it), four columns and two rows to a page, reporting taps on its photo and camera
// tiles to its delegate. It picks no photos itself. Made from the nib "VQMoreFunctionView".
#include <memory>
#include <string>
#include <vector>

#include "input/VQMoreFunctionViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace ui {
class PageControl;
}

class VQMoreFunctionView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kNibName = "VQMoreFunctionView";
  static constexpr int kTileTagBase = 100;
  static constexpr int kPhotoAlbumTag = 100;
  static constexpr int kTakePhotosTag = 101;
  static constexpr int kTilesPerPage = 8;
  static constexpr int kColumns = 4;
  // The panel's own height as the nib lays it out.
  static constexpr double kLayoutHeight = 216;
  // The picture of the album's and the camera's tiles.
  static constexpr const char* kTilePicture = "1";

  struct Item {
    std::string icon;  // image name, shown while the tile is pressed
    std::string name;  // title under the tile
  };

  // Loads the panel, builds its tiles and puts it just below the host's bottom edge, the screen's
  // width wide, as a subview of the host.
  static std::shared_ptr<VQMoreFunctionView> getInstance(const std::shared_ptr<ui::View>& hostView);

  // The nib's objects, laid out but without tiles.
  VQMoreFunctionView();

  void setMoreFunction_delegate(std::weak_ptr<VQMoreFunctionViewDelegate> delegate) {
    moreFunction_delegate_ = std::move(delegate);
  }
  std::shared_ptr<VQMoreFunctionViewDelegate> moreFunction_delegate() const { return moreFunction_delegate_.lock(); }

  const std::vector<Item>& itemArray() const { return itemArray_; }
  void setItemArray(std::vector<Item> items) { itemArray_ = std::move(items); }

  std::shared_ptr<ui::ScrollView> myScrollView() const { return myScrollView_.lock(); }
  std::shared_ptr<ui::PageControl> myPageControl() const { return myPageControl_.lock(); }

  // A tile's tap, by its tag.
  void itemIconClick(const ui::View& tile);

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  // Touches on the panel outside its controls stop here.
  void touchesBegan(const ui::Touch& touch) override {}

 private:
  void buildTiles();
  void updatePage(ui::ScrollView& scrollView);

  std::vector<Item> itemArray_;
  std::weak_ptr<VQMoreFunctionViewDelegate> moreFunction_delegate_;
  std::weak_ptr<ui::ScrollView> myScrollView_;
  std::weak_ptr<ui::PageControl> myPageControl_;
};
