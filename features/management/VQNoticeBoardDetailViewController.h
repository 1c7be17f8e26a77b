#pragma once
// The notice detail screen ("VQNoticeBoardDetailViewController" of the storyboard "Manager"), opened
// by notice pushes. Its title is the notice's type name, or "通知详情" without one. Until the
// management feature builds the page in full, it shows only the title.
#include <string>

#include "core/ui/VQBaseViewController.h"

class VQNoticeBoardDetailViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQNoticeBoardDetailViewController";
  static constexpr const char* kDefaultTitle = "通知详情";

  // The notice id, the notice's type name and the id of its publisher.
  std::string nId;
  std::string typeName;
  std::string publisherId;

  void viewDidLoad() override;
};
