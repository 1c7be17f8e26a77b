/*
 * Builds an action sheet's button list, puts it up as an overlay alert, and routes a tap to the
 * subscribers before taking it down. The order make sets (destructive, others, cancel) is the
 * order showInView turns into styled choices, so the indices agree.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/TextField.h"

namespace ui {

std::shared_ptr<ActionSheet> ActionSheet::make(std::string title, std::string cancelButtonTitle,
                                               std::string destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<ActionSheet> sheet(new ActionSheet);
  sheet->title_ = std::move(title);
  if (!destructiveButtonTitle.empty()) {
    sheet->destructiveIndex_ = 0;
    sheet->buttons_.push_back(std::move(destructiveButtonTitle));
  }
  for (auto& t : otherButtonTitles) sheet->buttons_.push_back(std::move(t));
  if (!cancelButtonTitle.empty()) {
    // Taken before the push, so it is the last index: a destructive button and two others put
    // cancel at 3.
    sheet->cancelIndex_ = int(sheet->buttons_.size());
    sheet->buttons_.push_back(std::move(cancelButtonTitle));
  }
  return sheet;
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
  // Out-of-range indices, including -1 for an absent button, give an empty title.
  return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : "";
}

void ActionSheet::showInView(const std::shared_ptr<View>&) {
  if (isVisible()) return;
  std::vector<AlertContentView::Choice> choices;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    AlertButtonStyle style = AlertButtonStyle::Default;
    if (int(i) == cancelIndex_) style = AlertButtonStyle::Cancel;
    if (int(i) == destructiveIndex_) style = AlertButtonStyle::Destructive;
    choices.push_back({buttons_[i], style});
  }
  putUp(std::make_shared<AlertContentView>(title_, "", choices, std::vector<std::shared_ptr<TextField>>{}, true),
        &ActionSheet::clicked);
}

void ActionSheet::clicked(int index) {
  // Holds the sheet alive while the handlers run and it is taken down.
  auto keep = shared_from_this();
  // A copy, so a handler that subscribes during the call cannot disturb this loop.
  auto handlers = handlers_;
  for (auto& h : handlers) h(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

}  // namespace ui
