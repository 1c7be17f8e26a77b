#pragma once
// The look shared by alerts, action sheets and the notice alert: a dimmed backdrop and a box with
// a title, a message, text fields and one real button per choice (so that the driver and the
// console find the buttons by their titles and tap them). An alert centres its box; an action sheet
// puts it at the bottom with the cancel button apart below the others.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class Button;
class Label;
class TextField;

enum class AlertButtonStyle { Default, Cancel, Destructive };

class AlertContentView : public View {
 public:
  struct Choice {
    std::string title;
    AlertButtonStyle style = AlertButtonStyle::Default;
    bool enabled = true;
  };

  AlertContentView(std::string title, std::string message, std::vector<Choice> choices,
                   std::vector<std::shared_ptr<TextField>> fields, bool sheet);

  // A tap on the choice at this index (the order given).
  std::function<void(size_t index)> onChoice;
  // Optional close button (the notice alert can have one).
  void setCloseAction(std::function<void()> action);

  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
  std::string titleText() const;
  std::string messageText() const;
  std::vector<std::string> buttonTitles() const;
  const std::vector<std::shared_ptr<TextField>>& textFields() const { return fields_; }
  View& box() const { return *box_; }

  void layoutSubviews() override;

 private:
  bool sheet_;
  std::shared_ptr<View> box_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> message_;
  std::vector<std::shared_ptr<TextField>> fields_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::vector<Choice> choices_;
  std::shared_ptr<Button> close_;
};

}  // namespace ui
