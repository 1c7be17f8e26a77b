/*
 * Builds a branch QR-code card in code and saves it to the photo album. viewDidLoad lays the card
 * out, starts making the code picture when the model has QR text, and fades the page in.
 * saveQRcode either saves at once or, while the code is pending, flags the save for makeCode's
 * completion to run. The shared CodeState links the button to the worker's answer. A save renders
 * the card off the main thread, and the album's reply shows an alert.
 */
#include "features/organization/VQMyBranchQRCodeViewController.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "media/EBQRCodeMaker.h"
#include "platform/base/Background.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

using Page = VQMyBranchQRCodeViewController;

namespace {

constexpr double kCardWidth = 290;
constexpr double kCardHeight = 400;
constexpr double kCodeSide = 220;

void showResult(const std::string& title, const std::string& message) {
  // Shows a one-button alert; the album's answer is reported through it.
  ui::AlertView::make(title, message, "确定")->show();
}

}  // namespace

void Page::registerScreen() { ui::Storyboard::registerScreen<Page>(kStoryboard, kIdentifier); }

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党支部二维码");
  buildCard();
  // The button is wired after buildCard, which creates it.
  saveButton->addAction(ui::ControlEventTouchUpInside, guarded<Page>([](Page& page, ui::Control&) { page.saveQRcode(); }));

  scrollView->setBackgroundColor(VQColor::backgroundColor());
  // The page starts transparent and fades in over 0.3 s.
  scrollView->setAlpha(0);
  // Without QR text no code is made and pending stays false, so a save renders the card with an
  // empty code area.
  if (!model.qrCodeURL.empty()) makeCode();
  mindLabel->setText(model.qrCodeTime);
  branchNameLabel->setText(model.name);
  ui::View::animate(0.3, [view = scrollView] { view->setAlpha(1); });
}

void Page::buildCard() {
  scrollView = std::make_shared<ui::ScrollView>(view()->bounds());
  view()->addSubview(scrollView);

  // The card's size is fixed; viewDidLayoutSubviews only moves it.
  QRCodeView = std::make_shared<ui::View>(gfx::Rect{0, 0, kCardWidth, kCardHeight});
  QRCodeView->setBackgroundColor(gfx::Color::whiteColor());
  QRCodeView->layer().cornerRadius = 5;
  scrollView->addSubview(QRCodeView);

  logoImageView = std::make_shared<ui::ImageView>(gfx::Rect{(kCardWidth - 40) / 2, 20, 40, 40});
  logoImageView->setImageNamed("login_logo");
  branchNameLabel = std::make_shared<ui::Label>(gfx::Rect{15, 68, kCardWidth - 30, 24});
  branchNameLabel->setFont(VQFont::titleFont());
  branchNameLabel->setTextColor(VQColor::color333());
  branchNameLabel->setTextAlignment(gfx::TextAlignment::Center);
  // The code is centred at (290 − 220) / 2 = 35 from the card's left, below the logo and the name.
  QRVCodeImageView = std::make_shared<ui::ImageView>(gfx::Rect{(kCardWidth - kCodeSide) / 2, 104, kCodeSide, kCodeSide});
  // The caption starts 16 under the code, at y = 340, and may wrap onto any number of lines within
  // its 40-high frame.
  mindLabel = std::make_shared<ui::Label>(gfx::Rect{15, 104 + kCodeSide + 16, kCardWidth - 30, 40});
  mindLabel->setFont(VQFont::subinfoFont());
  mindLabel->setTextColor(VQColor::color999());
  mindLabel->setTextAlignment(gfx::TextAlignment::Center);
  mindLabel->setNumberOfLines(0);
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{logoImageView, branchNameLabel,
                                                                           QRVCodeImageView, mindLabel}) {
    QRCodeView->addSubview(part);
  }

  saveButton = ui::Button::make();
  saveButton->setTitle("保存到相册");
  saveButton->setTitleColor(gfx::Color::whiteColor());
  saveButton->setBackgroundColor(VQColor::themeColor());
  saveButton->layer().cornerRadius = 5;
  scrollView->addSubview(saveButton);
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  scrollView->setFrame(bounds);
  // The card and the button share a centred column. On a 375-wide view, left is (375 − 290) / 2 =
  // 42.5 and the button's top is 455.
  const double left = (bounds.width() - kCardWidth) / 2;
  QRCodeView->setFrame({left, 30, kCardWidth, kCardHeight});
  saveButton->setFrame({left, 30 + kCardHeight + 25, kCardWidth, 44});
  // The content height is 30 + 400 + 25 + 44 + 30 = 529, so a shorter view scrolls to reach the
  // button.
  scrollView->setContentSize({bounds.width(), 30 + kCardHeight + 25 + 44 + 30});
}

void Page::imageFromView(ui::View& card, std::function<void(gfx::ImagePtr)> completion) {
  ui::Renderer::renderInBackground(card, 3 * ui::Screen::main().scale(), true, std::move(completion));
}

void Page::makeCode() {
  // The code's picture (500 × 500 pixels, and the QR library's first load in the process) is made
  // on a worker; the card shows it on a later turn. A save asked for meanwhile waits for it, and
  // still happens when the page was left before the code came: the card is held, not the page.
  code_->pending = true;
  // The worker writes the picture into this shared slot and the completion reads it, so the image
  // passes between the two without going through the page.
  auto picture = std::make_shared<gfx::ImagePtr>();
  base::runInBackground(
      [picture, text = model.qrCodeURL] { *picture = EBQRCodeMaker().encodeWithString(text, {500, 500}); },
      [picture, code = code_, image = QRVCodeImageView, card = QRCodeView] {
        image->setImage(*picture);
        code->pending = false;
        // A save asked for while the code was being made runs here, once the code is in the card.
        if (code->saveWaiting) {
          code->saveWaiting = false;
          saveCard(*card);
        }
      });
}

void Page::saveQRcode() {
  // A card saved before its code shows would lack it: the save waits for the code.
  if (code_->pending) {
    // Repeated taps while the code is pending collapse into a single waiting save.
    code_->saveWaiting = true;
    return;
  }
  saveCard(*QRCodeView);
}

void Page::saveCard(ui::View& card) {
  // The album answers later; success is reported only once it has the picture, and a refusal says why.
  imageFromView(card, [](gfx::ImagePtr picture) {
    services::PhotoLibrary::shared().saveImage(std::move(picture), [](std::optional<base::Error> error) {
      if (error) {
        showResult(kFailedText, error->localizedDescription());
      } else {
        showResult(kSavedText, "");
      }
    });
  });
}
