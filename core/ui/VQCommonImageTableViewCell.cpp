/*
 * Makes a row from a registered layout resource or, when none is registered, from the code-built
 * layout of makeFromLayout. Either way initPeroperty runs so subclasses can finish setup. Callers
 * then set image, content, fontSize and contentColor and call refreshView, which pushes them into
 * the outlets. The outlets are weak, so each is locked and checked before use. getCellHeight and
 * refreshView both take widths from textWidth, so the height a row is given and the width its
 * label wraps at come from the same numbers.
 */
#include "core/ui/VQCommonImageTableViewCell.h"

#include <cmath>

#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kRowHeight = 44;
constexpr double kIconSide = 25;
constexpr double kButtonSide = 44;

double accessoryWidthFor(int accessoryType) {
  switch (accessoryType) {
    case 1:  // disclosure indicator
    case 3:  // checkmark
    case 4:  // detail button
      return 34;
    case 2:  // detail disclosure button
      return 68;
    default:
      return 0;
  }
}

// The width the text has beside the icon (type 0) or alone (type 1), as the row's height measures it.
double textWidth(int cellType, int accessoryType) {
  // Example: a 375-point screen with a disclosure indicator (34) and an icon (type 0) leaves 375 -
  // (34 + 50) = 291 points for the text.
  const double inset = accessoryWidthFor(accessoryType) + (cellType == 0 ? 50 : 15);
  return ui::Screen::main().bounds().width() - inset;
}

double measuredHeight(const std::string& text, double fontSize, double width) {
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  // The measured height is rounded up to a whole point.
  return std::ceil(gfx::TextMetrics::boundingSize(text, gfx::Font::systemFont(fontSize), options).height);
}

}  // namespace

VQCommonImageTableViewCell::VQCommonImageTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

std::shared_ptr<VQCommonImageTableViewCell> VQCommonImageTableViewCell::makeFromLayout() {
  auto cell = std::make_shared<VQCommonImageTableViewCell>();
  const double width = ui::Screen::main().bounds().width();
  // The frame is set before the subviews are made because their rects are computed from this width
  // and the 44-point row height.
  cell->setFrame({0, 0, width, kRowHeight});
  auto content = cell->contentViewPtr();

  // The icon sits at x 15 and is centred vertically: (44 - 25) / 2 = 9.5.
  auto icon = std::make_shared<ui::ImageView>(gfx::Rect{15, (kRowHeight - kIconSide) / 2, kIconSide, kIconSide});
  icon->setContentMode(ui::ContentMode::ScaleAspectFit);
  content->addSubview(icon);

  // The label leaves room for the 44-point button at the right edge. After that, its position
  // comes from the constraints below.
  auto label = std::make_shared<ui::Label>(gfx::Rect{15, 0, width - 15 - kButtonSide, kRowHeight});
  label->setNumberOfLines(0);
  label->setFont(gfx::Font::systemFont(15));
  content->addSubview(label);

  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom,
                                             gfx::Rect{width - kButtonSide, 0, kButtonSide, kRowHeight});
  content->addSubview(button);

  // refreshView later sets this leading constant to 15 or 50 and the height constant to
  // getCellHeight, so these starting values only hold until the first refresh.
  auto leftSpace = ui::LayoutConstraint::make(label, ui::LayoutAttribute::Leading, ui::LayoutRelation::Equal, content,
                                              ui::LayoutAttribute::Leading, 1, 15);
  auto height = ui::LayoutConstraint::make(label, ui::LayoutAttribute::Height, kRowHeight);
  auto centerY = ui::LayoutConstraint::make(label, ui::LayoutAttribute::CenterY, ui::LayoutRelation::Equal, content,
                                            ui::LayoutAttribute::CenterY, 1, 0);
  content->addConstraints({leftSpace, height, centerY});

  cell->iconImageView = icon;
  cell->contentLable = label;
  cell->contentLableLeftSpaceConstraint = leftSpace;
  cell->contentLableHeightConstraint = height;
  cell->rightButton = button;
  button->addTarget(cell, &VQCommonImageTableViewCell::rightButtonClick, ui::ControlEventTouchUpInside);
  return cell;
}

std::shared_ptr<VQCommonImageTableViewCell> VQCommonImageTableViewCell::getInstance() {
  std::shared_ptr<VQCommonImageTableViewCell> cell;
  // A registered layout is preferred. The code-built path calls awakeFromNib itself, as loading a
  // layout would.
  if (ui::Nib::exists(getCellId())) {
    cell = ui::Nib::first<VQCommonImageTableViewCell>(getCellId());
  } else {
    cell = makeFromLayout();
    cell->awakeFromNib();
  }
  // On the code-built path initPeroperty runs twice, once inside awakeFromNib and once here, so an
  // override has to bear being repeated.
  if (cell) cell->initPeroperty();
  return cell;
}

void VQCommonImageTableViewCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  initPeroperty();
}

double VQCommonImageTableViewCell::getCellHeight(const std::string& text, int cellType, int accessoryType,
                                                 double fontSize, double space) {
  if (cellType == 1) {
    // The one-character placeholder gives an empty type 1 row the height of one line instead of 0.
    // Example: a one-line height of 18 with space 10 gives 38.
    const std::string measured = text.empty() ? "你" : text;
    return 2 * space + measuredHeight(measured, fontSize, textWidth(cellType, accessoryType));
  }
  if (cellType == 0) {
    const double h = text.empty() ? 0 : measuredHeight(text, fontSize, textWidth(cellType, accessoryType));
    // Example: h 36 gives 50 and the space is ignored; h 60 with space 10 gives 80; h exactly 50
    // still gives 50.
    return h > 50 ? 2 * space + h : 50;
  }
  return 0;
}

void VQCommonImageTableViewCell::refreshView() {
  auto label = contentLable.lock();
  auto left = contentLableLeftSpaceConstraint.lock();
  auto height = contentLableHeightConstraint.lock();
  auto icon = iconImageView.lock();
  if (label) {
    // With no colour set the text is black.
    label->setTextColor(contentColor.value_or(gfx::Color::blackColor()));
    label->setText(content);
    // The label sizes itself to each new text within the width its height was measured at, not
    // within the width the previous text left it.
    label->setPreferredMaxLayoutWidth(textWidth(image ? 0 : 1, static_cast<int>(accessoryType())));
  }
  if (left) left->setConstant(15);
  if (height) {
    // The space passed is 0, so the constraint gets the bare text height, or 50 for an icon row
    // whose text is short.
    height->setConstant(getCellHeight(content, image ? 0 : 1, static_cast<int>(accessoryType()), fontSize, 0));
  }
  // The icon is hidden and the leading constant is reset to 15 on every refresh, so a reused row
  // without an image drops the previous row's icon and indent.
  if (icon) icon->setHidden(true);
  if (fontSize > 0 && label) label->setFont(gfx::Font::systemFont(fontSize));
  if (image) {
    // With an icon, the text starts at 50, which matches the 50 that textWidth reserves for type
    // 0.
    if (left) left->setConstant(50);
    if (icon) {
      icon->setHidden(false);
      icon->setImageNamed(*image);
    }
  }
}

void VQCommonImageTableViewCell::setRightButtonEnable(bool enable) {
  if (auto button = rightButton.lock()) {
    button->setEnabled(enable);
    // Both the enabled look and touch handling follow the flag.
    button->setUserInteractionEnabled(enable);
  }
}

void VQCommonImageTableViewCell::rightButtonClick(ui::Button&) {
  // The tag is the index set through initIndex.
  if (rightButtonClickBlock) rightButtonClickBlock(tag());
}
