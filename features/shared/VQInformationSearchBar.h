#pragma once
// The search field of the search screen with its cancel button: a text field whose every edit, the
// return key included (as a "\n" replacement), is first put to the delegate, as a phone's search bar
// does. The return key never inserts a line break.
#include <memory>
#include <string>

#include "platform/base/Strings.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class TextField;
}  // namespace ui

class VQInformationSearchBar;

class VQInformationSearchBarDelegate {
 public:
  virtual ~VQInformationSearchBarDelegate() = default;
  // Asked before each edit with the text as it stands; NO refuses the edit.
  virtual bool searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range range,
                                                const std::string& replacement) {
    return true;
  }
  virtual void searchBarTextDidChange(VQInformationSearchBar& bar, const std::string& text) {}
  virtual void searchBarCancelButtonClicked(VQInformationSearchBar& bar) {}
};

class VQInformationSearchBar : public ui::View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kCancelWidth = 54;
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kPlaceholder = "搜索";
  // The magnifier's room at the start of the field.
  static constexpr double kMagnifierWidth = 28;

  explicit VQInformationSearchBar(const gfx::Rect& frame);

  // The magnifier that stands before a search field's text (kMagnifierWidth square), for other
  // search fields to show as their left view.
  static std::shared_ptr<ui::View> makeMagnifier();

  void setDelegate(std::weak_ptr<VQInformationSearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VQInformationSearchBarDelegate> delegate() const { return delegate_.lock(); }

  std::string text() const;
  void setText(std::string text);
  const std::shared_ptr<ui::TextField>& textField() const { return field_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancel_; }
  // The hint shown in the empty field.
  const std::shared_ptr<ui::Label>& placeholderLabel() const { return placeholder_; }

  // The field takes and gives up the keyboard.
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  void layoutSubviews() override;

 private:
  class Field;
  class Magnifier;
  void showPlaceholder();

  std::shared_ptr<ui::TextField> field_;
  std::shared_ptr<ui::Label> placeholder_;
  std::shared_ptr<ui::Button> cancel_;
  std::weak_ptr<VQInformationSearchBarDelegate> delegate_;
};
