#pragma once
// An alert or action sheet presented from a screen: title, message, actions and text fields. A tap
// on an action's button dismisses the alert and runs the action's handler once the dismissal has
// ended (after the transition time on the clock, or at once when animations finish immediately).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertContentView.h"
#include "platform/ui/ViewController.h"

namespace ui {

class TextField;

class AlertAction : public std::enable_shared_from_this<AlertAction> {
 public:
  using Handler = std::function<void(AlertAction&)>;
  static std::shared_ptr<AlertAction> make(std::string title, AlertButtonStyle style, Handler handler = {});

  const std::string& title() const { return title_; }
  AlertButtonStyle style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  void run();

 private:
  std::string title_;
  AlertButtonStyle style_ = AlertButtonStyle::Default;
  bool enabled_ = true;
  Handler handler_;
};

enum class AlertControllerStyle { ActionSheet, Alert };

class AlertController : public ViewController {
 public:
  static std::shared_ptr<AlertController> make(std::string title, std::string message, AlertControllerStyle style);
  AlertController(std::string title, std::string message, AlertControllerStyle style);

  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  AlertControllerStyle preferredStyle() const { return style_; }
  void addAction(std::shared_ptr<AlertAction> action);
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
  // Alerts only; the block configures the new field.
  void addTextField(const std::function<void(TextField&)>& configure = {});
  const std::vector<std::shared_ptr<TextField>>& textFields() const { return fields_; }

  // What a tap on an action's button does.
  void choose(size_t index);
  bool chooseByTitle(const std::string& title);

  void loadView() override;

 private:
  std::string message_;
  AlertControllerStyle style_;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::vector<std::shared_ptr<TextField>> fields_;
  bool chosen_ = false;
};

}  // namespace ui
