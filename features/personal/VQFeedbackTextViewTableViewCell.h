#pragma once
// The feedback form's text row: a text view with a placeholder and the counter of units still free.
// A text longer than the limit is cut to the longest start that fits without splitting a character.
#include <memory>

#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

class VQFeedbackTextViewTableViewCellDelegate {
 public:
  virtual ~VQFeedbackTextViewTableViewCellDelegate() = default;
  virtual void handleTextViewChange(ui::TextView& textView) {}
};

class VQFeedbackTextViewTableViewCell : public ui::TableViewCell, public ui::TextViewDelegate {
 public:
  static constexpr const char* kIdentifier = "VQFeedbackTextViewTableViewCell";
  static constexpr const char* kPlaceholder = "请输入您的宝贵意见";

  VQFeedbackTextViewTableViewCell();

  std::weak_ptr<VQFeedbackTextViewTableViewCellDelegate> delegate;
  std::shared_ptr<ui::PlaceholderTextView> textView;
  std::shared_ptr<ui::Label> wordNumLabel;

  // Hooks the text view to this cell (once it is owned).
  void prepare();
  // Shows the text with its counter when it is not already shown (a cell that shows it keeps its
  // counter), without telling the delegate.
  void showText(const std::string& text);
  void layoutSubviews() override;
  void textViewDidChange(ui::TextView& textView) override;

 private:
  bool wired_ = false;
};
