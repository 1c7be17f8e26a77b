#pragma once
// Rows with a title and a remote picture on the right: the round avatar row (VQRightImageTableViewCell)
// and the ID-photo row (VQRight57ImageTableViewCell, a 5 : 7 portrait), each laid out by the layout
// resource named after it, the picture centred in the row's height. The placeholder shows until the
// picture arrives, and stays when it fails.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQRightImageTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQRightImageTableViewCell";

  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::ImageView> rightImageView;

  VQRightImageTableViewCell();
  // The layout: what the layout resource makes, with the right picture of that size.
  template <typename T>
  static std::shared_ptr<T> makeFromLayout(gfx::Size picture);

  void awakeFromNib() override;
  void viewWithTitle(const std::string& title, const std::string& icon);
  // The picture address last asked for.
  const std::string& iconAddress() const { return iconAddress_; }

 protected:
  virtual const char* placeholderName() const { return "个人中心-默认头像"; }
  virtual bool roundsPicture() const { return true; }

 private:
  std::string iconAddress_;
};

class VQRight57ImageTableViewCell : public VQRightImageTableViewCell {
 public:
  static constexpr const char* kNibName = "VQRight57ImageTableViewCell";
  // An ID photo's 5 : 7, inside the 50-point row with 4 points above and below.
  static constexpr gfx::Size kPhotoSize{30, 42};

 protected:
  const char* placeholderName() const override { return "Me_证件照"; }
  bool roundsPicture() const override { return false; }
};

// Both layouts under their names in the layout registry.
void registerRightImageCellLayouts();
