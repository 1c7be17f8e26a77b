#pragma once
// Cells dequeued as the class their identifier was registered with. A cell of another class is a
// programmer's error (an identifier registered twice, or for the wrong class): VERIFY stops the test
// build there; a release build gets null, which the caller meets with its quiet way out.
#include <memory>
#include <string>

#include "platform/base/Verify.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"

namespace ui {

// A registered identifier's cell (std::invalid_argument when the identifier is not registered).
template <typename Cell>
std::shared_ptr<Cell> dequeueCell(TableView& table, const std::string& identifier, const IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(identifier, indexPath));
  VERIFY(cell);
  return cell;
}

template <typename Cell>
std::shared_ptr<Cell> dequeueCell(CollectionView& view, const std::string& identifier, const IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<Cell>(view.dequeueReusableCell(identifier, indexPath));
  VERIFY(cell);
  return cell;
}

// The identifier's cell, reused or made by its registered class; null when it has neither (the
// caller then makes one).
template <typename Cell>
std::shared_ptr<Cell> reusableCell(TableView& table, const std::string& identifier) {
  auto reused = table.dequeueReusableCellWithIdentifier(identifier);
  if (!reused) return nullptr;
  auto cell = std::dynamic_pointer_cast<Cell>(reused);
  VERIFY(cell);
  return cell;
}

}  // namespace ui
