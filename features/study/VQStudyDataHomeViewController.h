#pragma once
// The study-material home ("VQStudyDataHomeViewController" of the storyboard "Study"). Openers set
// `model`; its title becomes the screen's title. Until the study feature builds the page, it shows
// that title and keeps the tile (with the request path of its categories) for the page to load.
#include "core/ui/PlaceholderScreens.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQStudyHomeProperties.h"

class VQStudyDataHomeViewController : public VQPlaceholderViewController, public VQStudyHomeProperties {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kStudyDataHome.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kStudyDataHome.identifier;

  VQStudyDataHomeViewController() : VQPlaceholderViewController("") {}

  void viewDidLoad() override {
    setTitle(model.title.value_or(""));
    VQPlaceholderViewController::viewDidLoad();
  }
};
