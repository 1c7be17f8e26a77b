#pragma once
// The about page ("VQAboutUSViewController" of the storyboard "Me"): the installed version, the logo
// and the organisations behind the platform.
#include <memory>

#include "core/ui/VQBaseViewController.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQAboutUSViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQAboutUSViewController";

  std::shared_ptr<ui::Label> version;
  std::shared_ptr<ui::ImageView> logoImageView;
  std::shared_ptr<ui::Label> subTitleLabel;
  std::shared_ptr<ui::Label> subTitle1Label;
  std::shared_ptr<ui::Label> subTitle2Label;
  std::shared_ptr<ui::Label> subTitle3Label;
  std::shared_ptr<ui::Label> subTitle4Label;

  void viewDidLoad() override;
};
