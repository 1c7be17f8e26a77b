#pragma once
// The photo picker's tiles, reached the way a person reaches them: by tapping them on the screen.
// A tile shows one library item (tagged from 1, in album order); in the multi-photo picker a tap marks
// or unmarks its photo, and the mark is a green square with a tick in the tile's top right corner.
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "platform/gfx/Color.h"
#include "platform/services/ImagePickerController.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"
#include "tests/support/DrawnPixels.h"

namespace picker_tiles {

// The green of a marked tile's mark.
inline const gfx::Color kMarkColour = gfx::Color::rgb255(9, 187, 7);

// The tile of the index-th item the picker shows; none when there is no such tile.
inline std::shared_ptr<ui::View> tile(services::ImagePickerController& picker, size_t index) {
  if (!picker.isViewLoaded()) return nullptr;
  for (const auto& view : picker.view()->subviews()) {
    if (view->tag() == int(index) + 1) return view;
  }
  return nullptr;
}

// Taps the tiles of the given items one after another; false at the first that is not there or
// takes no tap.
inline bool tap(testing::Driver& driver, services::ImagePickerController& picker, std::initializer_list<size_t> items) {
  for (size_t item : items) {
    if (!driver.tap(tile(picker, item))) return false;
  }
  return true;
}

// How many pixels of the mark's green a picture of the whole screen shows on the item's tile.
inline size_t markPixels(services::ImagePickerController& picker, size_t index) {
  auto shown = tile(picker, index);
  if (!shown) return 0;
  testing::Driver::layout();
  const auto shot = ui::Renderer::renderScreen(drawn::kScale);
  return drawn::count(*shot, shown->convertRect(shown->bounds(), nullptr), drawn::near(kMarkColour, 12));
}

}  // namespace picker_tiles
