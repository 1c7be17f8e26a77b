#pragma once
// Items in lines: across the view for vertical scrolling (down the view for horizontal), wrapping
// when a line is full. Full lines spread their items over the line; the last line keeps the minimum
// spacing. Each section has an optional header and footer and its own insets. The delegate may give
// sizes, insets and spacings per item or section.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;

enum class ScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
 public:
  static constexpr const char* kSectionHeader = "SectionHeader";
  static constexpr const char* kSectionFooter = "SectionFooter";

  gfx::Size itemSize{50, 50};
  double minimumLineSpacing = 10;
  double minimumInteritemSpacing = 10;
  gfx::EdgeInsets sectionInset;
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  gfx::Size headerReferenceSize;
  gfx::Size footerReferenceSize;

  // Works out every frame for the collection view's data.
  void prepare(CollectionView& view);
  gfx::Size contentSize() const { return contentSize_; }
  std::optional<gfx::Rect> frameForItem(const IndexPath& indexPath) const;
  std::optional<gfx::Rect> frameForSupplementary(const std::string& kind, size_t section) const;
  std::vector<IndexPath> itemsInRect(const gfx::Rect& rect) const;
  size_t numberOfSections() const { return items_.size(); }
  size_t numberOfItems(size_t section) const { return section < items_.size() ? items_[section].size() : 0; }

 private:
  std::vector<std::vector<gfx::Rect>> items_;
  std::map<std::pair<std::string, size_t>, gfx::Rect> supplementary_;
  gfx::Size contentSize_;
};

}  // namespace ui
