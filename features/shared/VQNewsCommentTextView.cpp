/*
 * Builds and wires the comment panel: a 40-point bar with cancel, title and send over a text view,
 * made by a registered nib factory and set up by loadFromNib. beginEditing focuses the text view
 * and fades a blurred, tinted backdrop in under the overlay. When editing ends, the panel hands
 * its text to outputText and fades every backdrop out. Send stays disabled while the text is
 * empty, and the buttons only call the blocks the owner sets.
 */
#include "features/shared/VQNewsCommentTextView.h"

#include <vector>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/services/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kButtonWidth = 60;
constexpr double kBarHeight = 40;

}  // namespace

VQNewsCommentTextView::VQNewsCommentTextView() {
  const double width = ui::Screen::main().bounds().width();
  setFrame({0, 0, width, kPanelHeight});
  setBackgroundColor(VQColor::backgroundColor());
  cancelButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 0, kButtonWidth, kBarHeight});
  cancelButton->setTitle(std::string("取消"));
  cancelButton->setTitleColor(VQColor::color666());
  sendButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{width - kButtonWidth, 0, kButtonWidth, kBarHeight});
  sendButton->setTitle(std::string("发送"));
  sendButton->setTitleColor(VQColor::themeColor());
  sendButton->setTitleColor(VQColor::color999(), ui::ControlStateDisabled);
  titleLabel = std::make_shared<ui::Label>(gfx::Rect{kButtonWidth, 0, width - 2 * kButtonWidth, kBarHeight});
  titleLabel->setText("写评论");
  titleLabel->setFont(VQFont::titleFont());
  titleLabel->setTextColor(VQColor::color333());
  titleLabel->setTextAlignment(gfx::TextAlignment::Center);
  textView = std::make_shared<ui::PlaceholderTextView>();
  // Every frame here follows the main screen's width; at 375 points the text view gets 355 by 100
  // (150 minus the 40-point bar and a 10-point bottom margin).
  textView->setFrame({10, kBarHeight, width - 20, kPanelHeight - kBarHeight - 10});
  textView->setFont(VQFont::describeFont());
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{cancelButton, sendButton, titleLabel, textView}) {
    addSubview(view);
  }
}

void VQNewsCommentTextView::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQNewsCommentTextView>()};
  });
}

std::shared_ptr<VQNewsCommentTextView> VQNewsCommentTextView::loadFromNib() {
  // The factory is registered on first use; a nib that yields no panel gives null.
  if (!ui::Nib::exists(kNibName)) registerNib();
  auto panel = ui::Nib::first<VQNewsCommentTextView>(kNibName);
  if (!panel) return nullptr;
  panel->textView->setDelegate(panel);
  panel->cancelButton->addAction(ui::ControlEventTouchUpInside,
                                 panel->guarded<VQNewsCommentTextView>([](VQNewsCommentTextView& self, ui::Control&) { self.cancel(); }));
  panel->sendButton->addAction(ui::ControlEventTouchUpInside,
                               panel->guarded<VQNewsCommentTextView>([](VQNewsCommentTextView& self, ui::Control&) { self.send(); }));
  // Starts disabled, as the new panel's text is empty; updateSendButton keeps it in step from then
  // on.
  panel->sendButton->setEnabled(false);
  return panel;
}

void VQNewsCommentTextView::beginEditing() {
  textView->becomeFirstResponder();
  showBackdrop();
}

void VQNewsCommentTextView::showBackdrop() {
  auto window = ui::Window::keyWindow();
  auto overlay = superview();
  if (!window) return;
  const gfx::Rect screen = ui::Screen::main().bounds();
  auto backdrop = std::make_shared<services::BlurView>(screen);
  backdrop->setBlurRadius(8);
  backdrop->setDynamic(false);
  // The tag is how fadeOutBackdrops finds it again among the window's subviews.
  backdrop->setTag(kBackdropTag);
  auto tint = std::make_shared<ui::View>(gfx::Rect{0, 0, screen.width(), screen.height()});
  tint->setBackgroundColor(gfx::Color::rgb255(0, 0, 20));
  tint->setAlpha(0.6);
  backdrop->addSubview(tint);
  // Starts transparent and fades in over kBackdropFade seconds.
  backdrop->setAlpha(0);
  // If the panel's overlay sits directly on the window, the backdrop goes just below that overlay
  // so the panel stays above the blur; otherwise it goes on top of the window.
  if (overlay && overlay->superview() == window) {
    window->insertSubviewBelow(backdrop, overlay.get());
  } else {
    window->addSubview(backdrop);
  }
  ui::View::animate(kBackdropFade, [backdrop] { backdrop->setAlpha(1); });
}

void VQNewsCommentTextView::fadeOutBackdrops() {
  auto window = ui::Window::keyWindow();
  if (!window) return;
  // Every backdrop goes, so two starts without an end between leave none behind.
  std::vector<std::shared_ptr<ui::View>> backdrops;
  for (const auto& view : window->subviews()) {
    if (view->tag() == kBackdropTag) backdrops.push_back(view);
  }
  for (const auto& backdrop : backdrops) {
    // Each backdrop fades out and is removed from the window only when its fade completes.
    ui::View::animate(kBackdropFade, [backdrop] { backdrop->setAlpha(0); },
                      [backdrop](bool) { backdrop->removeFromSuperview(); });
  }
}

void VQNewsCommentTextView::endEditing() { textView->resignFirstResponder(); }

void VQNewsCommentTextView::setPlaceholder(const std::string& placeholder) { textView->setPlaceholder(placeholder); }

void VQNewsCommentTextView::setTitle(const std::string& title) { titleLabel->setText(title); }

void VQNewsCommentTextView::setText(const std::string& text) {
  textView->setText(text);
  updateSendButton();
  // The owner hears of a set text through outputText too, not only of typed text.
  if (outputText) outputText(text);
}

void VQNewsCommentTextView::cancel() {
  if (cancelAction) cancelAction();
}

void VQNewsCommentTextView::send() {
  if (sendAction) sendAction();
}

// Enabled for any non-empty text, spaces included.
void VQNewsCommentTextView::updateSendButton() { sendButton->setEnabled(!textView->text().empty()); }

void VQNewsCommentTextView::textViewDidChange(ui::TextView&) { updateSendButton(); }

void VQNewsCommentTextView::textViewDidEndEditing(ui::TextView&) {
  // Any end of editing, not only send or cancel, hands the text to the owner and removes the
  // backdrops.
  if (outputText) outputText(textView->text());
  fadeOutBackdrops();
}
