#pragma once
// A strip of pictures paged sideways, each filling its page (aspect fill, clipped). An entry is a
// ready picture or the address of one; every page shows the placeholder picture until its picture
// has arrived, and keeps it when the picture cannot be loaded. Without entries the carousel shows
// one page with the placeholder, so an item without pictures still has its picture area.
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

class ImageCarousel : public ui::View {
 public:
  struct Entry {
    gfx::ImagePtr image;  // shown as it is when set
    std::string address;  // otherwise loaded from here
    static Entry picture(gfx::ImagePtr image) { return {std::move(image), {}}; }
    static Entry at(std::string address) { return {nullptr, std::move(address)}; }
  };

  explicit ImageCarousel(const gfx::Rect& frame = {});

  const std::string& placeholderImageName() const { return placeholderName_; }
  // Takes effect at the next setEntries.
  void setPlaceholderImageName(std::string name) { placeholderName_ = std::move(name); }
  const std::vector<Entry>& entries() const { return entries_; }
  // Builds the pages anew; the first shows.
  void setEntries(std::vector<Entry> entries);

  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_; }
  // One per entry, or the one placeholder page.
  const std::vector<std::shared_ptr<ui::ImageView>>& pages() const { return pages_; }

  void layoutSubviews() override;

 private:
  std::string placeholderName_;
  std::vector<Entry> entries_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<ui::ImageView>> pages_;
};
