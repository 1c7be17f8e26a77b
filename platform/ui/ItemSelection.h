#pragma once
// The selection rules that tables and collections share. The view says how one path is selected
// or deselected (its cell, its delegate); these decide which paths that happens to.
#include <functional>
#include <optional>
#include <set>

#include "platform/ui/IndexPath.h"

namespace ui::ItemSelection {

using PathAction = std::function<void(const IndexPath&)>;

// Deselects every selected path but `keep` (all of them when there is none).
void deselectAllBut(const std::set<IndexPath>& selected, const std::optional<IndexPath>& keep, const PathAction& deselect);

// A user's tap on `tapped`. With multiple selection a tap on a selected path deselects it. Otherwise
// `choose` gives the delegate's say (the path to select instead, or none to refuse); with single
// selection the other selected paths are deselected before the chosen one is selected.
void userTapped(const std::set<IndexPath>& selected, const IndexPath& tapped, bool allowsMultiple,
                const std::function<std::optional<IndexPath>(const IndexPath&)>& choose, const PathAction& deselect,
                const PathAction& select);

}  // namespace ui::ItemSelection
