/*
 * Builds the search bar from a private text-field subclass, a drawn magnifier, a hint label laid
 * over the field, and a cancel button. The field passes each edit through the delegate's
 * searchBarShouldChangeTextInRange and reports typed changes with searchBarTextDidChange. The
 * return key is turned into a "\n" question instead of an insertion. The hint is shown only while
 * the text is empty, and is checked after typing and after setText.
 */
#include "features/shared/VQInformationSearchBar.h"

#include <algorithm>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

class VQInformationSearchBar::Field : public ui::TextField {
 public:
  explicit Field(VQInformationSearchBar& bar) : bar_(&bar) {}

  void pressReturn() override {
    // Return is acted on only while the field has the keyboard. The delegate's answer is ignored,
    // so nothing is ever inserted.
    if (!isFirstResponder()) return;
    const auto keep = sharedThis<ui::View>();  // the delegate may take the bar down
    if (auto d = bar_->delegate()) d->searchBarShouldChangeTextInRange(*bar_, selectedRange(), "\n");
  }

 protected:
  bool shouldReplaceText(base::Range range, const std::string& replacement) override {
    auto d = bar_->delegate();
    // With no delegate, every edit is accepted.
    return !d || d->searchBarShouldChangeTextInRange(*bar_, range, replacement);
  }
  void textDidChangeByTyping() override {
    ui::TextField::textDidChangeByTyping();
    // The hint is updated before the delegate hears of the new text.
    bar_->showPlaceholder();
    if (auto d = bar_->delegate()) d->searchBarTextDidChange(*bar_, text());
  }

 private:
  // The bar owns the field, so it outlives every call the field makes.
  VQInformationSearchBar* bar_;
};

// A magnifier drawn in the hint's grey: a ring and its handle.
class VQInformationSearchBar::Magnifier : public ui::View {
 public:
  Magnifier() : ui::View(gfx::Rect{0, 0, kMagnifierWidth, kMagnifierWidth}) {
    setBackgroundColor(gfx::Color::clearColor());
    setUserInteractionEnabled(false);
  }
  void draw(gfx::DrawingContext& context, const gfx::Rect&) override {
    const gfx::Rect b = bounds();
    const double radius = 5;
    // The ring's centre sits one point up and left of the middle to leave room for the handle. In
    // the 28-point square the centre is (13, 13) and the ring spans 8 to 18.
    const gfx::Point centre{b.width() / 2 - 1, b.height() / 2 - 1};
    context.setStrokeColor(VQColor::color999());
    context.setLineWidth(1.5);
    context.strokeEllipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    // The handle starts on the ring at 45° (5 × 0.7071 ≈ 3.54 out on each axis) and runs 4 points
    // further down and right, from (16.5, 16.5) to (20.5, 20.5).
    const double edge = radius * 0.7071;
    context.strokeLine({centre.x + edge, centre.y + edge}, {centre.x + edge + 4, centre.y + edge + 4});
  }
};

std::shared_ptr<ui::View> VQInformationSearchBar::makeMagnifier() { return std::make_shared<Magnifier>(); }

VQInformationSearchBar::VQInformationSearchBar(const gfx::Rect& frame) : ui::View(frame) {
  // A white rounded field on the bar, the magnifier before the text and the hint in a grey that
  // reads on white.
  field_ = std::make_shared<Field>(*this);
  field_->setBorderStyle(ui::TextBorderStyle::None);
  field_->setBackgroundColor(gfx::Color::whiteColor());
  field_->layer().cornerRadius = 5;
  field_->setClipsToBounds(true);
  field_->setFont(VQFont::describeFont());
  field_->setTextColor(VQColor::color333());
  field_->setReturnKeyType(ui::ReturnKeyType::Search);
  field_->setLeftView(makeMagnifier());
  field_->setLeftViewMode(ui::TextFieldViewMode::Always);
  placeholder_ = std::make_shared<ui::Label>();
  placeholder_->setText(kPlaceholder);
  placeholder_->setFont(VQFont::describeFont());
  placeholder_->setTextColor(VQColor::color999());
  field_->addSubview(placeholder_);
  addSubview(field_);
  cancel_ = ui::Button::make();
  cancel_->setTitle(std::string(kCancelTitle));
  // The action holds the bar itself; the bar owns the button it is attached to.
  cancel_->addAction(ui::ControlEventTouchUpInside, [this](ui::Control&) {
    if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
  });
  addSubview(cancel_);
}

std::string VQInformationSearchBar::text() const { return field_->text(); }

void VQInformationSearchBar::setText(std::string text) {
  field_->setText(std::move(text));
  showPlaceholder();
}

// The hint stays hidden whenever the field holds any text.
void VQInformationSearchBar::showPlaceholder() { placeholder_->setHidden(!field_->text().empty()); }

bool VQInformationSearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }

bool VQInformationSearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }

void VQInformationSearchBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  // For a 375×44 bar, the field is (8, 8, 313, 28), ending at x 321 where the 54-point cancel
  // button begins and fills the bar's height.
  field_->setFrame({8, 8, std::max(0.0, b.width() - kCancelWidth - 8), std::max(0.0, b.height() - 16)});
  cancel_->setFrame({b.width() - kCancelWidth, 0, kCancelWidth, b.height()});
  const gfx::Rect field = field_->bounds();
  // The hint is placed in the field's own coordinates, after the magnifier's room, and is read
  // after the field's new frame is set.
  placeholder_->setFrame({kMagnifierWidth, 0, std::max(0.0, field.width() - kMagnifierWidth), field.height()});
}
