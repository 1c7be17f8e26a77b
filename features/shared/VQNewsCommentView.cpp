/*
 * Runs the comment overlay. build adds a hidden, screen-sized view to the key window, with a clear
 * button behind the panel, and starts observing the keyboard. beginEditing shows it and focuses
 * the panel, and the keyboard notifications slide the panel onto the keyboard and back below the
 * screen. When an edit ends, the panel's text comes back through setText as the committed text,
 * and a send ends the edit before the delegate is told. reduction, also run by detachFromButton,
 * stops observing and leaves the window.
 */
#include "features/shared/VQNewsCommentView.h"

#include "core/ui/RXCategory.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

VQNewsCommentView::VQNewsCommentView() : ui::View(ui::Screen::main().bounds()) {}

VQNewsCommentView::~VQNewsCommentView() {
  // Only the observers remain to drop: a view being destroyed is no longer in any window.
  willShowToken_.reset();
  willHideToken_.reset();
}

std::shared_ptr<VQNewsCommentView> VQNewsCommentView::initialization() {
  auto view = std::make_shared<VQNewsCommentView>();
  view->build();
  return view;
}

std::shared_ptr<VQNewsCommentView> VQNewsCommentView::initializationWithDelegate(
    std::weak_ptr<VQNewsCommentViewDelegate> delegate) {
  auto view = initialization();
  view->delegate = std::move(delegate);
  return view;
}

void VQNewsCommentView::build() {
  // Stays hidden until beginEditing.
  setHidden(true);
  using Self = VQNewsCommentView;

  // A clear button over the whole overlay: a tap anywhere outside the panel ends the edit and
  // drops the hint.
  outsideButton_ = std::make_shared<ui::Button>(ui::ButtonType::Custom, bounds());
  outsideButton_->setBackgroundColor(gfx::Color::clearColor());
  outsideButton_->addAction(ui::ControlEventTouchUpInside,
                            guarded<Self>([](Self& self, ui::Control&) { self.endEditing(); }));
  addSubview(outsideButton_);

  textView = VQNewsCommentTextView::loadFromNib();
  // The panel starts just below the bottom edge, out of sight until the keyboard shows.
  textView->setFrame({0, frame().height(), frame().width(), VQNewsCommentTextView::kPanelHeight});
  textView->outputText = guarded<Self>([](Self& self, const std::string& text) {
    if (auto target = self.delegate.lock()) target->commentViewChangeText(self, text);
    // The committed_ check in setText ends the round trip that this call starts through the
    // panel's outputText.
    self.setText(text);
  });
  textView->cancelAction = guarded<Self>([](Self& self) { self.endEditing(); });
  textView->sendAction = guarded<Self>([](Self& self) {
    // Ending the edit first commits the text, so the delegate reads it through text().
    self.endEdit();
    if (auto target = self.delegate.lock()) target->commentViewTriggerSend(self);
    // The hint marked this one edit only: the next edit is a plain comment unless the host says so.
    self.placeholder_.clear();
  });
  addSubview(textView);

  // Without a key window, the overlay joins no window.
  if (auto window = ui::Window::keyWindow()) window->addSubview(shared_from_this());
  auto& center = base::NotificationCenter::defaultCenter();
  willShowToken_ = center.addObserver(ui::Keyboard::kWillShowNotification, nullptr, bind(&Self::keyboardWillShow));
  willHideToken_ = center.addObserver(ui::Keyboard::kWillHideNotification, nullptr, bind(&Self::keyboardWillHide));
}

void VQNewsCommentView::beginEditing() {
  setHidden(false);
  textView->beginEditing();
}

void VQNewsCommentView::endEdit() {
  setHidden(true);
  // Only the panel's shown hint is cleared here; placeholder_ keeps it for the send handler.
  textView->setPlaceholder("");
  textView->endEditing();
}

void VQNewsCommentView::endEditing() {
  endEdit();
  placeholder_.clear();
}

void VQNewsCommentView::setPlaceholder(const std::string& placeholder) {
  textView->setPlaceholder(placeholder);
  placeholder_ = placeholder;
}

void VQNewsCommentView::setTitle(const std::string& title) { textView->setTitle(title); }

void VQNewsCommentView::setText(const std::string& text) {
  // An equal text stops here, so the panel's echo of a set text does not loop back.
  if (committed_ && *committed_ == text) return;
  committed_ = text;
  textView->setText(text);
}

std::shared_ptr<VQNewsCommentView> VQNewsCommentView::attachToButton(std::weak_ptr<VQNewsCommentViewDelegate> delegate,
                                                                    ui::Button& commentButton) {
  auto overlay = initializationWithDelegate(std::move(delegate));
  // Any earlier tap action of the button is dropped, so the button opens only this overlay.
  commentButton.removeActions(ui::ControlEventTouchUpInside);
  commentButton.addAction(ui::ControlEventTouchUpInside,
                          overlay->guarded<VQNewsCommentView>(
                              [](VQNewsCommentView& view, ui::Control&) { view.beginEditing(); }));
  return overlay;
}

void VQNewsCommentView::detachFromButton(const std::shared_ptr<VQNewsCommentView>& overlay, ui::Button* commentButton) {
  if (commentButton) commentButton->removeActions(ui::ControlEventTouchUpInside);
  if (overlay) overlay->reduction();
}

void VQNewsCommentView::reduction() {
  willShowToken_.reset();
  willHideToken_.reset();
  removeFromSuperview();
}

void VQNewsCommentView::keyboardWillShow(const base::Notification& notification) {
  const double keyboardHeight = ui::Keyboard::frameEnd(notification).height();
  // Rests the panel on the keyboard: an 812-point screen, a 300-point keyboard and the 150-point
  // panel put its top at 362.
  movePanel(frame().height() - keyboardHeight - textView->frame().height(), notification);
}

void VQNewsCommentView::keyboardWillHide(const base::Notification& notification) {
  movePanel(frame().height(), notification);
}

void VQNewsCommentView::movePanel(double y, const base::Notification& notification) {
  const double duration = ui::Keyboard::animationDuration(notification);
  // Moves the keyboard's curve value 16 bits up into the curve field of the animation options, so
  // the panel moves with the keyboard's own duration and curve.
  const auto options = static_cast<ui::AnimationOptions>(ui::Keyboard::animationCurve(notification)) << 16;
  auto panel = textView;
  ui::View::animate(duration, 0, options, [panel, y] { RXCategory::setY(*panel, y); });
}
