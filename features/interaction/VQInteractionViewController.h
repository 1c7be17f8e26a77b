#pragma once
// The interaction tab until its hub of server-given modules is built: one entry, the friend circle.
#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"

class VQInteractionViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kInteractionTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kInteractionTab.identifier;
  void viewDidLoad() override;
  void openFriendCircle();
};
