#pragma once
// A row with an optional icon, a multi-line text and a right button, laid out by the layout resource
// "VQCommonImageTableViewCell" (also its reuse identifier); its height follows the text. The row's
// tag holds its index, which a tap on the right button reports.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class VQCommonImageTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQCommonImageTableViewCell";

  // Outlets of the layout.
  std::weak_ptr<ui::ImageView> iconImageView;
  std::weak_ptr<ui::Label> contentLable;
  std::weak_ptr<ui::LayoutConstraint> contentLableLeftSpaceConstraint;
  std::weak_ptr<ui::LayoutConstraint> contentLableHeightConstraint;
  std::weak_ptr<ui::Button> rightButton;

  // The icon's bundle image name; none means no icon.
  std::optional<std::string> image;
  std::string content;
  // 0 keeps the layout's font.
  double fontSize = 0;
  // None: the label's default colour.
  std::optional<gfx::Color> contentColor;
  std::function<void(int tag)> rightButtonClickBlock;

  // The row from its layout resource, set up (initPeroperty).
  static std::shared_ptr<VQCommonImageTableViewCell> getInstance();
  static std::string getCellId() { return kNibName; }
  // The layout itself: what the layout resource registered under kNibName makes.
  static std::shared_ptr<VQCommonImageTableViewCell> makeFromLayout();

  // Row height for a text: accessory width a (0 none, 34 disclosure, 68 detail disclosure, 34
  // checkmark, 34 detail button, else 0); type 1 (no icon): an empty text counts as "你", measured
  // within screen width - (a + 15): 2 × space + the height rounded up; type 0 (icon): an empty text
  // measures 0, otherwise within screen width - (a + 50), h rounded up: h > 50 ? 2 × space + h : 50;
  // any other type 0.
  static double getCellHeight(const std::string& text, int cellType, int accessoryType, double fontSize,
                              double space);

  VQCommonImageTableViewCell();
  void awakeFromNib() override;
  virtual void initPeroperty() {}
  void initIndex(int index) { setTag(index); }
  void refreshView();
  void setRightButtonEnable(bool enable);
  // The right button's action: the block with the row's tag, when set.
  void rightButtonClick(ui::Button& sender);
};
