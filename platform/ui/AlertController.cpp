/*
 * Implements alert actions and the controller that presents them. An action holds a title, style,
 * enabled flag and handler. The controller collects actions and text fields, builds an
 * AlertContentView from their state when the view loads, and turns a tap into choose. choose
 * dismisses the controller and runs the handler when the dismissal finishes; chosen_ lets only the
 * first accepted choice count.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/TextField.h"

namespace ui {

std::shared_ptr<AlertAction> AlertAction::make(std::string title, AlertButtonStyle style, Handler handler) {
  auto a = std::make_shared<AlertAction>();
  a->title_ = std::move(title);
  a->style_ = style;
  a->handler_ = std::move(handler);
  return a;
}

void AlertAction::run() {
  // The action holds itself while its handler runs, in case the handler drops the last reference
  // to it.
  auto keep = shared_from_this();
  if (handler_) handler_(*this);
}

std::shared_ptr<AlertController> AlertController::make(std::string title, std::string message,
                                                       AlertControllerStyle style) {
  return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
  setTitle(std::move(title));
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  if (action) actions_.push_back(std::move(action));
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
  // Action sheets take no fields; the configure block is not called for them.
  if (style_ != AlertControllerStyle::Alert) return;
  auto field = std::make_shared<TextField>();
  if (configure) configure(*field);
  fields_.push_back(field);
}

void AlertController::loadView() {
  std::vector<AlertContentView::Choice> choices;
  // Titles, styles and enabled flags are copied now, so changes after the view loads do not reach
  // the buttons. choose still checks isEnabled, though.
  for (auto& a : actions_) choices.push_back({a->title(), a->style(), a->isEnabled()});
  auto content = std::make_shared<AlertContentView>(title(), message_, choices, fields_,
                                                    style_ == AlertControllerStyle::ActionSheet);
  // A weak reference keeps the content view's callback from holding the controller alive.
  std::weak_ptr<ViewController> weak = weak_from_this();
  content->onChoice = [weak](size_t index) {
    if (auto self = std::static_pointer_cast<AlertController>(weak.lock())) self->choose(index);
  };
  setView(content);
}

void AlertController::choose(size_t index) {
  // Taps after the first accepted choice, out-of-range indices and disabled actions are ignored.
  if (chosen_ || index >= actions_.size() || !actions_[index]->isEnabled()) return;
  chosen_ = true;
  auto action = actions_[index];
  // Both the action and the controller are captured so they survive until the handler runs in the
  // dismissal's completion.
  auto keep = shared_from_this();
  dismissViewController(true, [action, keep] { action->run(); });
}

bool AlertController::chooseByTitle(const std::string& title) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i]->title() == title) {
      // Matches the first action with this title. It returns true even when choose ignores that
      // action because it is disabled or a choice was already made.
      choose(i);
      return true;
    }
  }
  return false;
}

}  // namespace ui
