/*
 * Builds the menu's row cell from a nib factory and recolours its title on each refresh.
 * makeFromLayout creates the cell with a centred label that follows the content view's size and
 * keeps only a weak reference in titleLabel, since the content view holds the label.
 * refreshWithTitle sets the text and picks the selected or the normal colour.
 */
#include "widgets/VQPullDownMenuTableViewCell.h"

#include <vector>

#include "core/ui/theme/VQFont.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

std::shared_ptr<VQPullDownMenuTableViewCell> makeFromLayout() {
  auto cell = std::make_shared<VQPullDownMenuTableViewCell>();
  // The height 45 matches the menu's row height; the width is only a starting size, which the
  // autoresizing label follows.
  cell->setFrame({0, 0, 200, 45});
  cell->setBackgroundColor(gfx::Color::clearColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto& content = cell->contentView();
  content.setFrame(cell->bounds());
  // A 10 pt inset on each side keeps titles off the edges: a 200-wide cell gives a 180-wide label.
  auto title = std::make_shared<ui::Label>(content.bounds().insetBy(10, 0));
  title->setTextAlignment(gfx::TextAlignment::Center);
  title->setFont(VQFont::describeFont());
  title->setTextColor(VQPullDownMenuTableViewCell::titleColor());
  title->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  content.addSubview(title);
  cell->titleLabel = title;
  return cell;
}

}  // namespace

// The reuse identifier is the nib name, the same identifier the menu registers and dequeues.
VQPullDownMenuTableViewCell::VQPullDownMenuTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void VQPullDownMenuTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{makeFromLayout()}; });
}

void VQPullDownMenuTableViewCell::refreshWithTitle(const std::string& title, bool isSelected) {
  auto label = titleLabel.lock();
  // Once the label is gone, a refresh changes nothing.
  if (!label) return;
  label->setText(title);
  label->setTextColor(isSelected ? selectedTitleColor() : titleColor());
}
