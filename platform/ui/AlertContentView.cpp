/*
 * Builds and lays out the content shared by alerts and sheets. A view the size of the main screen
 * is dimmed and holds a box containing the title, message, text fields, one Button per choice and
 * an optional close button. The constructor creates every subview once. layoutSubviews places them
 * top to bottom by running a y total, then sizes and positions the box from the final height. A
 * tap on a button reports the choice's index in the order given through onChoice.
 */
#include "platform/ui/AlertContentView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace ui {
namespace {
constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 16;
}  // namespace

AlertContentView::AlertContentView(std::string title, std::string message, std::vector<Choice> choices,
                                   std::vector<std::shared_ptr<TextField>> fields, bool sheet)
    : View(Screen::main().bounds()),
      sheet_(sheet),
      box_(std::make_shared<View>()),
      title_(std::make_shared<Label>()),
      message_(std::make_shared<Label>()),
      fields_(std::move(fields)),
      choices_(std::move(choices)) {
  setBackgroundColor(gfx::Color::white(0, 0.4));
  setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  box_->setBackgroundColor(gfx::Color::white(0.97, 1));
  // Sheets get square corners; alerts get a 13-point radius. Clipping keeps the buttons inside
  // those corners.
  box_->layer().cornerRadius = sheet ? 0 : 13;
  box_->setClipsToBounds(true);
  addSubview(box_);
  title_->setText(std::move(title));
  title_->setFont(gfx::Font::boldSystemFont(17));
  title_->setNumberOfLines(0);
  title_->setTextAlignment(gfx::TextAlignment::Center);
  message_->setText(std::move(message));
  message_->setFont(gfx::Font::systemFont(13));
  message_->setNumberOfLines(0);
  message_->setTextAlignment(gfx::TextAlignment::Center);
  box_->addSubview(title_);
  box_->addSubview(message_);
  for (auto& f : fields_) {
    f->setBorderStyle(TextBorderStyle::Line);
    f->setBackgroundColor(gfx::Color::whiteColor());
    f->setFont(gfx::Font::systemFont(13));
    box_->addSubview(f);
  }
  for (size_t i = 0; i < choices_.size(); ++i) {
    auto button = std::make_shared<Button>(ButtonType::System);
    button->setTitle(choices_[i].title);
    button->setEnabled(choices_[i].enabled);
    button->titleLabel().setFont(choices_[i].style == AlertButtonStyle::Cancel ? gfx::Font::boldSystemFont(17)
                                                                              : gfx::Font::systemFont(17));
    if (choices_[i].style == AlertButtonStyle::Destructive) button->setTitleColor(gfx::Color::redColor());
    // The index i is the position in choices_, not the order the buttons are laid out in, so a
    // sheet's cancel still reports its original index.
    AlertContentView* self = this;
    button->addAction(ControlEventTouchUpInside, [self, i](Control&) {
      // The choice may take the alert down; keep it and its callback alive meanwhile.
      auto keep = self->weak_from_this().lock();
      auto choose = self->onChoice;
      if (choose) choose(i);
    });
    buttons_.push_back(button);
    box_->addSubview(button);
  }
}

std::string AlertContentView::titleText() const { return title_->text(); }
std::string AlertContentView::messageText() const { return message_->text(); }

std::vector<std::string> AlertContentView::buttonTitles() const {
  std::vector<std::string> titles;
  for (const auto& c : choices_) titles.push_back(c.title);
  return titles;
}

void AlertContentView::setCloseAction(std::function<void()> action) {
  // Each call first removes the previous close button, so an empty action only removes it.
  if (close_) close_->removeFromSuperview();
  close_.reset();
  if (!action) return;
  close_ = std::make_shared<Button>(ButtonType::System);
  // The close button's title is a single character.
  close_->setTitle("\u00d7");
  close_->addAction(ControlEventTouchUpInside, [action = std::move(action)](Control&) { action(); });
  box_->addSubview(close_);
  setNeedsLayout();
}

void AlertContentView::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect b = bounds();
  // A sheet is screen width minus 20, matching the 10-point margins used when placing the box
  // below; an alert is 270 wide. That leaves inner width 238 for an alert.
  const double width = sheet_ ? b.width() - 20 : kAlertWidth;
  const double inner = width - 2 * kPadding;
  double y = kPadding;
  // An empty title or message takes no vertical space. A non-empty one is measured at the inner
  // width with any number of lines, and 4 points are added after it.
  if (!title_->text().empty()) {
    const gfx::Size s = title_->sizeThatFits({inner, 0});
    title_->setFrame({kPadding, y, inner, s.height});
    y += s.height + 4;
  }
  if (!message_->text().empty()) {
    const gfx::Size s = message_->sizeThatFits({inner, 0});
    message_->setFrame({kPadding, y, inner, s.height});
    y += s.height + 4;
  }
  for (auto& f : fields_) {
    // Each field is 28 tall and starts 4 below y; y then advances by 32.
    f->setFrame({kPadding, y + 4, inner, 28});
    y += 32;
  }
  y += kPadding / 2;
  // Two choices of an alert sit side by side; otherwise one below the other, a sheet's cancel last.
  std::vector<size_t> order;
  for (size_t i = 0; i < choices_.size(); ++i) {
    if (!(sheet_ && choices_[i].style == AlertButtonStyle::Cancel)) order.push_back(i);
  }
  for (size_t i = 0; i < choices_.size(); ++i) {
    if (sheet_ && choices_[i].style == AlertButtonStyle::Cancel) order.push_back(i);
  }
  // An alert with exactly two choices splits the width, two buttons of 135 each; every other case
  // stacks full-width rows.
  if (!sheet_ && choices_.size() == 2) {
    buttons_[0]->setFrame({0, y, width / 2, kButtonHeight});
    buttons_[1]->setFrame({width / 2, y, width / 2, kButtonHeight});
    y += kButtonHeight;
  } else {
    for (size_t i : order) {
      // An 8-point gap sets a sheet's cancel button apart from the rest.
      if (sheet_ && choices_[i].style == AlertButtonStyle::Cancel) y += 8;
      buttons_[i]->setFrame({0, y, width, kButtonHeight});
      y += kButtonHeight;
    }
  }
  // The close button is 32×32, sitting 4 points from the top and right edges of the box.
  if (close_) close_->setFrame({width - 36, 4, 32, 32});
  const double height = y;
  // Example for an alert with a 20-tall title and two buttons: y goes 16, 40, 48, then 92, so the
  // box is 270×92 and centred. A sheet's box sits 10 points above the bottom.
  box_->setFrame(sheet_ ? gfx::Rect{10, b.height() - height - 10, width, height}
                        : gfx::Rect{(b.width() - width) / 2, (b.height() - height) / 2, width, height});
}

}  // namespace ui
