#pragma once
// An action sheet shown over a view: an optional title, a destructive button first, the other
// buttons, and the cancel button last (the indices follow that order). A tap tells the subscribers
// with the index, then the sheet goes away. It keeps itself alive while it shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/OverlayAlert.h"

namespace ui {

class View;

class ActionSheet : public OverlayAlert<ActionSheet> {
 public:
  using ClickHandler = std::function<void(ActionSheet&, int buttonIndex)>;

  // Empty titles leave the cancel or destructive button out.
  static std::shared_ptr<ActionSheet> make(std::string title, std::string cancelButtonTitle,
                                           std::string destructiveButtonTitle,
                                           std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  int numberOfButtons() const { return int(buttons_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }
  int destructiveButtonIndex() const { return destructiveIndex_; }

  void subscribeButtonClicked(ClickHandler handler) { handlers_.push_back(std::move(handler)); }

  // The view only says where the sheet belongs; it shows over the whole screen.
  void showInView(const std::shared_ptr<View>& view);
  void dismissWithClickedButtonIndex(int index, bool animated) { takeDown(); }
  bool tapButtonTitled(const std::string& title) { return tapTitled(buttons_, title, &ActionSheet::clicked); }

  static std::vector<std::shared_ptr<ActionSheet>> visibleActionSheets() { return visible(); }

 private:
  ActionSheet() = default;
  void clicked(int index);

  std::string title_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  std::vector<ClickHandler> handlers_;
};

}  // namespace ui
