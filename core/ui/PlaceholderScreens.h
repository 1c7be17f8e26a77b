#pragma once
// Stand-ins for the tab screens whose features are not built yet: a plain base screen that shows
// its title in the middle. Each is registered under the storyboard name and identifier the tab list
// gives, wrapped in a navigation controller as the storyboard's initial screen, so that the real
// screen replaces it by registering under the same identifier later.
#include <string>

#include "core/ui/VQBaseViewController.h"

class VQPlaceholderViewController : public VQBaseViewController {
 public:
  explicit VQPlaceholderViewController(std::string title);
  void viewDidLoad() override;
};

// Registers the placeholder under (storyboard, identifier) and, as the storyboard's initial screen,
// a navigation controller whose root is whatever (storyboard, identifier) then instantiates.
void registerPlaceholderScreen(const std::string& storyboard, const std::string& identifier, const std::string& title);
