#pragma once
// A branch's home page ("VQUnitHomeViewController" of the storyboard "Information", though it belongs
// to the organisation screens). Openers set the branch and may listen for subscription changes. Until
// the organisation feature builds the page in full, it names the branch it was given.
#include <functional>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQScreenNames.h"

namespace ui {
class Label;
}

class VQUnitHomeViewController : public VQBaseViewController, public VQBranchHomeProperties {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kBranchHome.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kBranchHome.identifier;
  // Registers the screen under its storyboard name (once at start-up).
  static void registerScreen();

  void viewDidLoad() override;

 private:
  std::shared_ptr<ui::Label> branchLabel_;
};
