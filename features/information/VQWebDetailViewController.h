#pragma once
// A screen that shows one web page ("VQWebDetailViewController" of the storyboard "Information").
// Openers set the page address. Until the information feature builds the page in full, it names
// the address it was given.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"

namespace ui {
class Label;
}

class VQWebDetailViewController : public VQBaseViewController {
 public:
  std::string urlString;

  void viewDidLoad() override;

 private:
  std::shared_ptr<ui::Label> addressLabel_;
};
