#pragma once
// A row (or item) in a section of a table or collection view.
#include <compare>
#include <cstddef>

namespace ui {

struct IndexPath {
  size_t section = 0;
  size_t row = 0;

  size_t item() const { return row; }
  static IndexPath forRow(size_t row, size_t section) { return {section, row}; }
  static IndexPath forItem(size_t item, size_t section) { return {section, item}; }
  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

}  // namespace ui
