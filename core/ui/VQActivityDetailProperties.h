#pragma once
// What the detail page of news and activities offers the screens that open it without seeing its
// feature: the item to show and the blocks told of what the user changed there. The page
// (storyboard "Information", identifier "VQActivityDetailViewController") derives from this; openers
// fill it before the page loads.
#include <cstdint>
#include <functional>
#include <string>

class VQActivityDetailProperties {
 public:
  virtual ~VQActivityDetailProperties() = default;

  std::string newsID;
  std::string titleString;
  // 1 a news item, 2 an activity.
  int64_t newsOrActivityType = 0;
  // Told the item's new liked state, collected state and comment count after each change.
  std::function<void(bool liked)> likeStatusBlock;
  std::function<void(bool collected)> collectStatusBlock;
  std::function<void(int64_t commentCount)> addCommentBlock;
};
