/*
 * Builds the press-to-talk overlay: a dark translucent square panel holding an animation view and
 * a prompt label. The panel stays centred on each layout, and setPromptLabelStatus swaps the
 * prompt's text and background in place.
 */
#include "input/VQInputVoiceAnimationView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {
constexpr double kPanelSide = 150;
constexpr double kPromptHeight = 24;
}  // namespace

VQInputVoiceAnimationView::VQInputVoiceAnimationView() {
  auto panel = std::make_shared<ui::View>(gfx::Rect{0, 0, kPanelSide, kPanelSide});
  panel->setBackgroundColor(gfx::Color::white(0, 0.6));
  panel->layer().cornerRadius = 8;
  addSubview(panel);
  panel_ = panel;
  // At 35 across and 80 wide, the animation view leaves 35 points on each side of the 150-point
  // panel. The prompt sits beneath it at 110.
  auto animation = std::make_shared<ui::View>(gfx::Rect{35, 20, 80, 80});
  panel->addSubview(animation);
  animationView_ = animation;
  auto prompt = std::make_shared<ui::Label>(gfx::Rect{8, 110, kPanelSide - 16, kPromptHeight});
  prompt->setFont(gfx::Font::systemFont(13));
  prompt->setTextColor(gfx::Color::whiteColor());
  prompt->setTextAlignment(gfx::TextAlignment::Center);
  prompt->setText(kSlideUpPrompt);
  panel->addSubview(prompt);
  promtLabel_ = prompt;
}

std::shared_ptr<VQInputVoiceAnimationView> VQInputVoiceAnimationView::getInstance(double superViewHeight,
                                                                                  double toolBarDefaultHeight) {
  auto overlay = ui::Nib::last<VQInputVoiceAnimationView>(kNibName);
  if (!overlay) overlay = std::make_shared<VQInputVoiceAnimationView>();
  // The overlay's height stops above the bar's default height, so the bar itself stays uncovered.
  overlay->setFrame({0, 0, ui::Screen::main().bounds().width(), superViewHeight - toolBarDefaultHeight});
  return overlay;
}

void VQInputVoiceAnimationView::setPromptLabelStatus(int status) {
  auto prompt = promtLabel();
  // The label is held weakly. Once it is gone, the call does nothing.
  if (!prompt) return;
  if (status == 0) {
    prompt->setText(kSlideUpPrompt);
    prompt->setBackgroundColor(gfx::Color::clearColor());
  } else if (status == 1) {
    prompt->setText(kReleasePrompt);
    prompt->setBackgroundColor(gfx::Color::redColor());
  }
}

void VQInputVoiceAnimationView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (auto panel = panel_.lock()) {
    // The panel is centred in the overlay's bounds. For example, bounds of 375 × 600 put the panel
    // at x 112.5, y 225.
    panel->setFrame({(bounds().width() - kPanelSide) / 2, (bounds().height() - kPanelSide) / 2, kPanelSide, kPanelSide});
  }
}
