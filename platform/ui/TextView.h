#pragma once
// A scrolling, multi-line editable text. Typing goes through the delegate's veto with the UTF-16
// range; return inserts a line break (through the same veto). The content size follows the text.
#include <memory>
#include <string>

#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

namespace ui {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& textView) { return true; }
  virtual void textViewDidBeginEditing(TextView& textView) {}
  virtual bool textViewShouldEndEditing(TextView& textView) { return true; }
  virtual void textViewDidEndEditing(TextView& textView) {}
  virtual bool shouldChangeTextInRange(TextView& textView, base::Range range, const std::string& replacement) {
    return true;
  }
  virtual void textViewDidChange(TextView& textView) {}
  virtual void textViewDidChangeSelection(TextView& textView) {}
};

class TextView : public ScrollView, public TextInput {
 public:
  static constexpr const char* kTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
  static constexpr const char* kTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";
  static constexpr const char* kTextDidChangeNotification = "TextViewTextDidChangeNotification";

  TextView();
  explicit TextView(const gfx::Rect& frame);

  // In code: no delegate, no notification; the caret goes to the end.
  void setText(std::string text);
  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  const gfx::Color& textColor() const { return textColor_; }
  void setTextColor(const gfx::Color& color) { textColor_ = color; setNeedsDisplay(); }
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment) { alignment_ = alignment; }
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  gfx::EdgeInsets textContainerInset() const { return containerInset_; }
  void setTextContainerInset(gfx::EdgeInsets inset);

  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
  std::shared_ptr<TextViewDelegate> textDelegate() const { return delegate_.lock(); }

  // Replaces a range as typing does (through the delegate).
  bool replaceRange(base::Range range, const std::string& text) { return replaceText(range, text); }

  // TextInput; the delegate hears of every change of the selection.
  void setSelectedRange(base::Range range) override;
  void pressReturn() override { insertText("\n"); }

  // The text's height for the width, insets included.
  gfx::Size sizeThatFits(gfx::Size size) const override;
  bool canBecomeFirstResponder() const override { return editable_; }
  bool shouldBecomeFirstResponder() override;
  void didBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didResignFirstResponder() override;
  void touchesEnded(const Touch& touch) override;
  void layoutSubviews() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 protected:
  bool acceptsTyping() const override { return isFirstResponder(); }
  bool shouldReplaceText(base::Range range, const std::string& replacement) override;
  void textDidChangeByTyping() override;

 private:
  void updateContentSize();

  gfx::Font font_ = gfx::Font::systemFont(12);
  gfx::Color textColor_ = gfx::Color::blackColor();
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
  bool editable_ = true;
  bool selectable_ = true;
  gfx::EdgeInsets containerInset_{8, 5, 8, 5};
  std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace ui
