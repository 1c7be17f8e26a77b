/*
 * Decides which index paths a tap selects or deselects. It leaves the actual selecting and
 * deselecting to the view's callbacks.
 */
#include "platform/ui/ItemSelection.h"

namespace ui::ItemSelection {

// Both walk a copy: deselecting changes the view's set while we go.
void deselectAllBut(const std::set<IndexPath>& selected, const std::optional<IndexPath>& keep, const PathAction& deselect) {
  for (auto path : std::set(selected)) {
    if (!keep || path != *keep) deselect(path);
  }
}

void userTapped(const std::set<IndexPath>& selected, const IndexPath& tapped, bool allowsMultiple,
                const std::function<std::optional<IndexPath>(const IndexPath&)>& choose, const PathAction& deselect,
                const PathAction& select) {
  // A tap on a selected path with multiple selection only deselects; the delegate is not asked.
  if (allowsMultiple && selected.count(tapped)) {
    deselect(tapped);
    return;
  }
  const std::optional<IndexPath> target = choose(tapped);
  if (!target) return;
  // The chosen path is kept, so reselecting it does not deselect it first.
  if (!allowsMultiple) deselectAllBut(selected, target, deselect);
  select(*target);
}

}  // namespace ui::ItemSelection
