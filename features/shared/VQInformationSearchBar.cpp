#include "features/shared/VQInformationSearchBar.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

class VQInformationSearchBar::Field : public ui::TextField {
 public:
  explicit Field(VQInformationSearchBar& bar) : bar_(&bar) {}

  void pressReturn() override {
    if (!isFirstResponder()) return;
    const auto keep = sharedThis<ui::View>();  // the delegate may take the bar down
    if (auto d = bar_->delegate()) d->searchBarShouldChangeTextInRange(*bar_, selectedRange(), "\n");
  }

 protected:
  bool shouldReplaceText(base::Range range, const std::string& replacement) override {
    auto d = bar_->delegate();
    return !d || d->searchBarShouldChangeTextInRange(*bar_, range, replacement);
  }
  void textDidChangeByTyping() override {
    ui::TextField::textDidChangeByTyping();
    if (auto d = bar_->delegate()) d->searchBarTextDidChange(*bar_, text());
  }

 private:
  // The bar owns the field, so it outlives every call the field makes.
  VQInformationSearchBar* bar_;
};

VQInformationSearchBar::VQInformationSearchBar(const gfx::Rect& frame) : ui::View(frame) {
  field_ = std::make_shared<Field>(*this);
  field_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  field_->setReturnKeyType(ui::ReturnKeyType::Search);
  field_->setPlaceholder("搜索");
  addSubview(field_);
  cancel_ = ui::Button::make();
  cancel_->setTitle(std::string(kCancelTitle));
  cancel_->addAction(ui::ControlEventTouchUpInside, [this](ui::Control&) {
    if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
  });
  addSubview(cancel_);
}

std::string VQInformationSearchBar::text() const { return field_->text(); }

void VQInformationSearchBar::setText(std::string text) { field_->setText(std::move(text)); }

bool VQInformationSearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }

bool VQInformationSearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }

void VQInformationSearchBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  field_->setFrame({8, 8, std::max(0.0, b.width() - kCancelWidth - 8), std::max(0.0, b.height() - 16)});
  cancel_->setFrame({b.width() - kCancelWidth, 0, kCancelWidth, b.height()});
}
