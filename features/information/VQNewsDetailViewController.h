#pragma once
// The older news detail page ("VQNewsDetailViewController" of the storyboard "Information"), kept
// for the navigation extension's news-detail road. It shows its title over an empty page.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/VQBaseViewController.h"

class VQNewsDetailViewController : public VQBaseViewController {
 public:
  std::string newsId;
  std::string titleString;
  std::function<void(bool collected)> collectStatusBlock;
  std::function<void(int64_t commentCount)> addCommentBlock;

  void viewDidLoad() override;
};
