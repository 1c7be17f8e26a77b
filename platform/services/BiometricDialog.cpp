/*
 * Shows and hides the one fingerprint dialog as an overlay window and keeps what is showing in a
 * process-wide record. show replaces any dialog already up and answers an increasing number. hide
 * takes the dialog down only for the latest number, so an older evaluation's late hide leaves a
 * newer dialog alone. The cancel button answers the sensor directly through Biometrics::respond.
 */
#include "platform/services/BiometricDialog.h"

#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/Value.h"
#include "platform/gfx/Font.h"
#include "platform/services/Biometrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/Window.h"

namespace services::BiometricDialog {

namespace {

constexpr double kWidth = 270;
constexpr double kPadding = 16;
constexpr double kButtonHeight = 44;

// number counts every show since the last reset; window and content are set while a dialog shows.
struct Showing {
  uint64_t number = 0;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> content;
};

Showing& showing() {
  static auto* current = [] {
    auto* made = new Showing;  // lives for the process
    // The dialog goes with the other windows.
    base::registerReset(base::ResetStage::Screens, [made] { *made = Showing{}; });
    return made;
  }();
  return *current;
}

// Labels span the box minus padding on both sides (270 - 2 * 16 = 238 wide). With zero lines they
// wrap, and sizeThatFits with height 0 gives the height the wrapped text needs.
std::shared_ptr<ui::Label> centredLabel(const std::string& text, const gfx::Font& font, double y) {
  auto label = std::make_shared<ui::Label>();
  label->setText(text);
  label->setFont(font);
  label->setTextColor(gfx::Color::blackColor());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setNumberOfLines(0);
  const double width = kWidth - 2 * kPadding;
  label->setFrame({kPadding, y, width, label->sizeThatFits({width, 0}).height});
  return label;
}

// A translucent black dim holding the white rounded box. Each piece is placed below the one
// before: the title at y 20, the message 4 under the title, a 0.5-high rule 20 under the message,
// and the 44-high cancel button under the rule. The box height ends at the button's bottom.
std::shared_ptr<ui::View> makeContent(const std::string& reason) {
  auto dim = std::make_shared<ui::View>();
  dim->setBackgroundColor(gfx::Color::white(0, 0.4));

  auto box = std::make_shared<ui::View>();
  box->setBackgroundColor(gfx::Color::white(0.97, 1));
  box->layer().cornerRadius = 13;
  box->setClipsToBounds(true);
  // The title is built from the bundle's display name.
  const std::string name = base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName"));
  auto title = centredLabel("“" + name + "”的触控 ID", gfx::Font::boldSystemFont(17), 20);
  auto message = centredLabel(reason, gfx::Font::systemFont(13), title->frame().maxY() + 4);
  const double rule = message->frame().maxY() + 20;
  auto line = std::make_shared<ui::View>(gfx::Rect{0, rule, kWidth, 0.5});
  line->setBackgroundColor(gfx::Color::white(0.8, 1));
  auto cancel = std::make_shared<ui::Button>(ui::ButtonType::System, gfx::Rect{0, rule + 0.5, kWidth, kButtonHeight});
  cancel->setTitle(kCancelTitle);
  cancel->setTitleColor(gfx::Color::rgba(0, 0.48, 1));
  cancel->titleLabel().setFont(gfx::Font::systemFont(17));
  cancel->addAction(ui::ControlEventTouchUpInside,
                    [](ui::Control&) { Biometrics::shared().respond(Biometrics::Answer::cancel()); });
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title, message, line, cancel}) box->addSubview(view);
  box->setBounds({0, 0, kWidth, cancel->frame().maxY()});
  // Flexible margins on all four sides keep the box centred when the dim view is resized to the
  // screen.
  box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin |
                           ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
  dim->addSubview(box);
  return dim;
}

}  // namespace

uint64_t show(const std::string& reason) {
  auto& current = showing();
  // Any earlier dialog's window goes first, so only one overlay is ever up.
  ui::OverlayWindow::hide(current.window);
  current.content = makeContent(reason);
  current.window = ui::OverlayWindow::show(current.content);
  // Centred on the screen once the content has its full size.
  const gfx::Rect bounds = current.content->bounds();
  // The box is the dim view's only subview; it is centred only after the overlay has given the
  // content its size.
  current.content->subviews().front()->setCenter({bounds.width() / 2, bounds.height() / 2});
  return ++current.number;
}

void hide(uint64_t number) {
  auto& current = showing();
  // Numbers from replaced dialogs do not match, so their hides do nothing.
  if (number != current.number || !current.window) return;
  ui::OverlayWindow::hide(current.window);
  current.content.reset();
}

// After hide the content is reset, so this yields none even if the window pointer is still set.
std::shared_ptr<ui::View> shown() { return showing().window ? showing().content : nullptr; }

}  // namespace services::BiometricDialog
