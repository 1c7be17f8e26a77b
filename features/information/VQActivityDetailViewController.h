#pragma once
// The one detail page of news and activities ("VQActivityDetailViewController" of the storyboard
// "Information"). Openers fill the public properties before it is shown. Until the information
// feature builds the page in full, it shows its title over an empty page.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/VQBaseViewController.h"

class VQActivityDetailViewController : public VQBaseViewController {
 public:
  std::string newsID;
  std::string titleString;
  // 1 a news item, 2 an activity.
  int64_t newsOrActivityType = 0;
  // Told the item's new liked state, collected state and comment count after each change.
  std::function<void(bool liked)> likeStatusBlock;
  std::function<void(bool collected)> collectStatusBlock;
  std::function<void(int64_t commentCount)> addCommentBlock;

  void viewDidLoad() override;
};
