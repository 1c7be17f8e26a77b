#pragma once
// Where a search result leads, the same from the search screen and from a section's "more" list:
// kinds 1 and 2 open their outside page when they have one, else the detail page; kind 3 opens the
// branch's home; anything else stays put.
#include <memory>
#include <string>

#include "features/information/VQInformationSearchSectionModel.h"

namespace ui {
class ViewController;
}

namespace VQInformationSearchOpening {

// Pushes (animated) on `from`'s navigation controller; the detail page gets `title` as its title.
// Answers whether a screen was asked for.
bool openResult(const std::shared_ptr<ui::ViewController>& from, const VQInformationSearchSectionModel& result,
                const std::string& title);

}  // namespace VQInformationSearchOpening
