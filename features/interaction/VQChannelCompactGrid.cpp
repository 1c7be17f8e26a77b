/*
 * Builds and drives one chip of the grid editor. The constructor creates the label, the hidden tag
 * picture and the hidden delete badge. awakeFromNib then attaches the tap, long-press and badge
 * actions, so a chip reacts only after passing through it. refreshView redraws the chip from
 * dataModel. Each tap and raw touch goes to the weakly held delegate, with the chip's tag serving
 * as its index.
 */
#include "features/interaction/VQChannelCompactGrid.h"

#include "core/ui/VQWebImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using Self = VQChannelCompactGrid;
// Side of the round delete badge, which overhangs the chip's top-right corner.
constexpr double kBadgeSide = 16;
constexpr double kTagImageSide = 12;

}  // namespace

VQChannelCompactGrid::VQChannelCompactGrid() {
  // The badge sits partly outside the bounds, so clipping would cut it off.
  setClipsToBounds(false);
  layer().cornerRadius = kCornerRadius;
  contentLabel_ = std::make_shared<ui::Label>();
  contentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  contentLabel_->setFont(gfx::Font::systemFont(13));
  // Lets the gesture recognizers added in awakeFromNib receive the label's touches.
  contentLabel_->setUserInteractionEnabled(true);
  addSubview(contentLabel_);

  tagImageView_ = std::make_shared<ui::ImageView>();
  tagImageView_->setHidden(true);
  addSubview(tagImageView_);

  // A round red badge with a cross; its label lets the console and a screen reader reach it.
  deleteBtn_ = std::make_shared<ui::Button>();
  deleteBtn_->setTitle("×");
  deleteBtn_->setTitleColor(gfx::Color::whiteColor());
  deleteBtn_->setBackgroundColor(gfx::Color::redColor());
  deleteBtn_->layer().cornerRadius = kBadgeSide / 2;
  deleteBtn_->setAccessibilityLabel("删除");
  // Stays hidden until refreshView finds a movable chip with its badge flag set.
  deleteBtn_->setHidden(true);
  addSubview(deleteBtn_);
}

// The nib's wiring: the label's tap and long press and the badge's action.
void VQChannelCompactGrid::awakeFromNib() {
  ui::View::awakeFromNib();
  contentLabel_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
      guarded<Self>([](Self& self, ui::GestureRecognizer&) { self.contentLabelClick(); })));
  contentLabel_->addGestureRecognizer(
      std::make_shared<ui::LongPressGestureRecognizer>(guarded<Self>([](Self& self, ui::GestureRecognizer& press) {
        // A long press reports several times as it changes state; acting only on Began gives one
        // call per press.
        if (press.state() == ui::GestureState::Began) self.contentLabelLongPress();
      })));
  deleteBtn_->addAction(ui::ControlEventTouchUpInside,
                        guarded<Self>([](Self& self, ui::Control&) { self.deleteBtnClick(); }));
}

// Prefers a chip from the registered nib. When the nib is missing or yields no chip, it builds one
// and runs awakeFromNib itself, so the chip's actions are still wired.
std::shared_ptr<VQChannelCompactGrid> VQChannelCompactGrid::getInstance() {
  if (ui::Nib::exists(kNibName)) {
    if (auto chip = ui::Nib::first<VQChannelCompactGrid>(kNibName)) return chip;
  }
  auto chip = std::make_shared<VQChannelCompactGrid>();
  chip->awakeFromNib();
  return chip;
}

void VQChannelCompactGrid::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Self>()}; });
}

void VQChannelCompactGrid::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  contentLabel_->setFrame(b);
  tagImageView_->setFrame({2, 2, kTagImageSide, kTagImageSide});
  // Example: a 70-pt-wide chip puts the 16-pt badge at x 58, y -4, so it overhangs the top and
  // right edges by 4.
  deleteBtn_->setFrame({b.width() - kBadgeSide + 4, -4, kBadgeSide, kBadgeSide});
}

void VQChannelCompactGrid::refreshView() {
  const auto& m = dataModel;
  // A fixed chip (gridType "2") never shows the badge, whatever isShowDeleteBtn says.
  deleteBtn_->setHidden(!(m.gridType == std::string("1") && m.isShowDeleteBtn));
  const bool hasTag = m.gridTag && !m.gridTag->empty();
  tagImageView_->setHidden(!hasTag);
  // An absent tag passes an empty address, and the view is hidden in that case anyway.
  VQWebImage::setImage(tagImageView_, m.gridTag.value_or(""));
  contentLabel_->setText(m.gridContent.value_or(""));
  const auto& background = m.isSelected ? m.backgroundSelectedColor : m.backgroundColor;
  // Picks the selected or the normal colour pair. Unset colours fall back to a light grey
  // background and red text.
  setBackgroundColor(background.value_or(gfx::Color::rgb255(232, 236, 238)));
  const auto& text = m.isSelected ? m.textSelectedColor : m.textColor;
  contentLabel_->setTextColor(text.value_or(gfx::Color::redColor()));
  setNeedsLayout();
}

void VQChannelCompactGrid::contentLabelClick() {
  // An unset level reaches the delegate as an empty string, and the view tag serves as the index.
  if (auto d = delegate.lock()) d->handleGridClickWithLevel(dataModel.gridLevel.value_or(""), tag());
}

void VQChannelCompactGrid::contentLabelLongPress() {
  if (auto d = delegate.lock()) d->handleGridLongPressWithLevel(dataModel.gridLevel.value_or(""), tag());
}

void VQChannelCompactGrid::deleteBtnClick() {
  if (auto d = delegate.lock()) d->handleDeleteBtnClickWithIndex(tag());
}

void VQChannelCompactGrid::touchesBegan(const ui::Touch& touch) {
  // Holds the chip alive through the call, even if the delegate drops its own references to it
  // meanwhile.
  auto keep = sharedThis<Self>();
  if (auto d = delegate.lock()) d->handleGridTouchesBegan(touch, *this);
}

void VQChannelCompactGrid::touchesMoved(const ui::Touch& touch) {
  auto keep = sharedThis<Self>();
  if (auto d = delegate.lock()) d->handleGridTouchesMoved(touch, *this);
}

void VQChannelCompactGrid::touchesEnded(const ui::Touch& touch) {
  auto keep = sharedThis<Self>();
  if (auto d = delegate.lock()) d->handleGridTouchesEnded(touch, *this);
}

void VQChannelCompactGrid::touchesCancelled(const ui::Touch& touch) {
  auto keep = sharedThis<Self>();
  if (auto d = delegate.lock()) d->handleGridTouchesCancelled(touch, *this);
}
