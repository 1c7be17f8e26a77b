/*
 * Builds and runs the publish chooser. registerNib assembles the view tree and its four
 * constraints in code, and awakeFromNib resets the view with both slots hidden and the panel above
 * the screen. show unhides the slots that items ask for, spaces them, adds the view to the key
 * window and drops the panel in with a spring. A button tap records the choice in itemType, and
 * hidden sends the panel back up, then removes the view and tells the delegate. layoutSubviews
 * places every frame by hand from the constraints' constants.
 */
#include "features/information/VQInformationPublishView.h"

#include "core/ui/theme/VQColorToImage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// The panel's fixed height: the panel rests a full height above the top edge while hidden, and its
// drop and exit positions are measured from it.
constexpr double kPanelHeight = 200;
constexpr double kPanelInset = 20;

std::shared_ptr<ui::Button> makeButton(const std::string& title) {
  auto button = ui::Button::make();
  button->setTitle(title);
  button->setTitleColor(gfx::Color::rgb255(51, 51, 51));
  return button;
}

}  // namespace

void VQInformationPublishView::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    auto view = std::make_shared<VQInformationPublishView>();
    view->setFrame(ui::Screen::main().bounds());
    view->dimmingView = std::make_shared<ui::View>();
    view->dimmingView->setBackgroundColor(gfx::Color::white(0, 0.4));
    view->contentView = std::make_shared<ui::View>();
    view->contentView->setBackgroundColor(gfx::Color::whiteColor());
    view->unitView = std::make_shared<ui::View>();
    view->branchView = std::make_shared<ui::View>();
    view->unitButton = makeButton("部门活动");
    view->branchButton = makeButton("支部活动");
    view->cancalButton = makeButton("取消");
    view->unitView->addSubview(view->unitButton);
    view->branchView->addSubview(view->branchButton);
    view->addSubview(view->dimmingView);
    view->addSubview(view->contentView);
    view->contentView->addSubview(view->unitView);
    view->contentView->addSubview(view->branchView);
    view->contentView->addSubview(view->cancalButton);
    // These constraints only carry numbers. layoutSubviews reads contentViewTop as the panel's y,
    // itemSpaceWidth as the gap between slots, and the two widths as the slots' widths.
    view->contentViewTop = ui::LayoutConstraint::make(view->contentView, ui::LayoutAttribute::Top, 0);
    view->itemSpaceWidth = ui::LayoutConstraint::make(view->contentView, ui::LayoutAttribute::Width, 0);
    view->unitViewWidth = ui::LayoutConstraint::make(view->unitView, ui::LayoutAttribute::Width, kItemWidth);
    view->branchViewWidth = ui::LayoutConstraint::make(view->branchView, ui::LayoutAttribute::Width, kItemWidth);
    return std::vector<std::shared_ptr<ui::View>>{view};
  });
}

std::shared_ptr<VQInformationPublishView> VQInformationPublishView::loadFromNib() {
  if (!ui::Nib::exists(kNibName)) registerNib();
  return ui::Nib::last<VQInformationPublishView>(kNibName);
}

void VQInformationPublishView::awakeFromNib() {
  dimmingView->setAlpha(0);
  unitView->setHidden(true);
  branchView->setHidden(true);
  isShowing = false;
  itemType = 0;
  items.clear();
  contentView->layer().cornerRadius = 5;
  contentView->setClipsToBounds(true);
  // Parks the panel a full height above the top edge, out of sight until show.
  contentViewTop->setConstant(-kPanelHeight);
  // All three buttons share one action, and selectedItem tells them apart by address.
  for (const auto& button : {unitButton, branchButton, cancalButton}) {
    button->addAction(ui::ControlEventTouchUpInside,
                      guarded<VQInformationPublishView>([](VQInformationPublishView& strong, ui::Control& sender) {
                        strong.selectedItem(static_cast<ui::Button&>(sender));
                      }));
  }
  cancalButton->setBackgroundImage(VQColorToImage::createImageWithColor(gfx::Color::rgb255(221, 221, 221)),
                                   ui::ControlStateHighlighted);
  layoutSubviews();
}

void VQInformationPublishView::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect screen = bounds();
  dimmingView->setFrame(screen);
  const double panelWidth = screen.width() - 2 * kPanelInset;
  contentView->setFrame({kPanelInset, contentViewTop->constant(), panelWidth, kPanelHeight});
  const double gap = itemSpaceWidth->constant();
  double x = gap;
  for (const auto& [itemView, button, width] :
       {std::tuple{unitView, unitButton, unitViewWidth}, std::tuple{branchView, branchButton, branchViewWidth}}) {
    itemView->setFrame({x, 30, width->constant(), 100});
    button->setFrame(itemView->bounds());
    // A hidden slot has width 0 and adds no gap, so the visible slots pack from the left with one
    // gap before each. On a 375-wide screen with both slots shown, the gap is (375 − 40 − 160) / 3
    // ≈ 58.3, so the slots start at x 58.3 and 196.7 within the 335-wide panel.
    if (width->constant() > 0) x += width->constant() + gap;
  }
  cancalButton->setFrame({0, kPanelHeight - 44, panelWidth, 44});
}

void VQInformationPublishView::show() {
  // Slots are only unhidden here, and only awakeFromNib hides them. Types other than 1 and 2
  // change nothing.
  for (const auto& item : items) {
    if (item.type == 1) unitView->setHidden(false);
    if (item.type == 2) branchView->setHidden(false);
  }
  unitViewWidth->setConstant(unitView->isHidden() ? 0 : kItemWidth);
  branchViewWidth->setConstant(branchView->isHidden() ? 0 : kItemWidth);
  const int visible = (unitView->isHidden() ? 0 : 1) + (branchView->isHidden() ? 0 : 1);
  const double width = ui::Screen::main().bounds().width();
  // Splits the panel width (the screen less the 2 × 20 inset) into visible + 1 equal gaps. With no
  // slot visible, the single gap is the whole panel width.
  itemSpaceWidth->setConstant((width - 40 - kItemWidth * visible) / (visible + 1));
  // The didStop of the drop clears isShowing. A call made while the drop is running therefore
  // stops here, after updating the spacing.
  if (isShowing) return;
  isShowing = true;
  auto window = ui::Application::shared().keyWindow();
  setFrame(ui::Screen::main().bounds());
  if (window) window->addSubview(shared_from_this());
  layoutSubviews();
  // The panel springs down to the middle of the screen: it rests there, and its layer drops in
  // from just above the top edge, overshoots and settles.
  const double restY = bounds().height() / 2;
  // On a 667-high screen, restY is 333.5 and the panel's top is 233.5, so the panel's centre lands
  // on restY.
  contentViewTop->setConstant(restY - kPanelHeight / 2);
  layoutSubviews();
  // Only the layer's position.y springs, from −100 (half a panel above the top) to restY. The
  // frame is already at rest, so the layer ends where layout put it.
  auto drop = ui::SpringAnimation::withBounciness("position.y", -kPanelHeight / 2, restY, kBounciness);
  drop->didStop = guarded<VQInformationPublishView>([](VQInformationPublishView& strong, bool) { strong.isShowing = false; });
  contentView->layer().addAnimation(drop, "positionAnimation");
  ui::View::animate(kFadeDuration, guarded<VQInformationPublishView>(
                                       [](VQInformationPublishView& strong) { strong.dimmingView->setAlpha(1); }));
}

void VQInformationPublishView::selectedItem(const ui::Button& button) {
  if (&button == unitButton.get()) {
    itemType = 1;
  } else if (&button == branchButton.get()) {
    itemType = 2;
  } else {
    itemType = 0;
  }
  hidden();
}

void VQInformationPublishView::hidden() {
  // The panel's layer goes back up from where it shows now (a drop-in may still be under way) to
  // above the top edge; then the chooser leaves and tells its delegate.
  const double fromY = contentView->layer().presentationNumber("position.y", contentView->center().y);
  contentView->layer().removeAnimationForKey("positionAnimation");
  // With the top at −300, the centre sits at −200, the same y the exit animation ends on, so the
  // panel stays off screen after the animation.
  contentViewTop->setConstant(-kPanelHeight * 1.5);
  layoutSubviews();
  auto away = ui::BasicAnimation::make("position.y", fromY, -kPanelHeight, kHideDuration);
  // Only once the exit stops does the view leave its superview and the delegate hear itemType. A
  // delegate that no longer exists is skipped.
  away->didStop = guarded<VQInformationPublishView>([](VQInformationPublishView& strong, bool) {
    strong.removeFromSuperview();
    if (auto listener = strong.delegate.lock()) listener->informationPublishViewDidHidden(strong, strong.itemType);
  });
  contentView->layer().addAnimation(away, "offscreenAnimation");
  ui::View::animate(kFadeDuration, guarded<VQInformationPublishView>(
                                       [](VQInformationPublishView& strong) { strong.dimmingView->setAlpha(0); }));
}
