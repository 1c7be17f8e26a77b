/*
 * Tests the branch QR card screen. Opened with a text, it shows a decodable code, the branch name
 * and a caption. Saving reports nothing until the photo library has answered. A save asked for
 * before the code, which is made on a worker, has appeared waits for it, even if the page is left
 * in the meantime. The fixture fills the card's model inside `open`'s callback, before the card is
 * shown.
 */
#include <gtest/gtest.h>

#include "features/organization/VQMyBranchQRCodeViewController.h"
#include "platform/gfx/QRCode.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "tests/features/organization/OrganizationScreensFixture.h"

namespace {

using Card = VQMyBranchQRCodeViewController;
using services::PhotoLibrary;

class QRCardTest : public organization_test::OrganizationScreensTest {
 protected:
  // The model is filled before the card appears, so the card reads it when shown. An empty text
  // also empties the caption, giving a card with neither code nor caption.
  std::shared_ptr<Card> openCard(const std::string& text) {
    return open<Card>(Card::kStoryboard, Card::kIdentifier, [&](Card& card) {
      card.model.qrCodeURL = text;
      card.model.qrCodeTime = text.empty() ? "" : "2026年1月";
      card.model.name = "第一党支部";
    });
  }
};

}  // namespace

TEST_F(QRCardTest, TheCardShowsTheCodeOfTheTextTheNameAndTheCaption) {
  auto card = openCard("http://demo/Branch/Qrcode?code=B1001");
  EXPECT_EQ(card->title(), "党支部二维码");
  EXPECT_EQ(card->scrollView->alpha(), 1);
  ASSERT_TRUE(card->QRVCodeImageView->image());
  // Decoding the shown image must give exactly one code whose text is the model's URL, so the
  // image round-trips the text.
  const auto codes = gfx::QRCode::decode(*card->QRVCodeImageView->image());
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].text, "http://demo/Branch/Qrcode?code=B1001");
  EXPECT_EQ(card->branchNameLabel->text(), "第一党支部");
  EXPECT_EQ(card->mindLabel->text(), "2026年1月");
}

TEST_F(QRCardTest, SavingReportsTheAlbumsAnswerOnlyOnceItCame) {
  struct Case {
    const char* name;
    services::PhotoLibraryAuthorizationStatus status;
    const char* title;
    size_t stored;
  };
  // Each case gives the authorization, the expected alert title and how many pictures the library
  // gains: authorized stores one and reports saved, denied stores none and reports failure.
  for (const Case& c : {Case{"allowed", services::PhotoLibraryAuthorizationStatus::Authorized, Card::kSavedText, 1},
                        Case{"refused", services::PhotoLibraryAuthorizationStatus::Denied, Card::kFailedText, 0}}) {
    auto& library = PhotoLibrary::shared();
    library.setAuthorizationStatus(c.status);
    // The library is shared across cases and tests, so growth is measured from this per-case count
    // rather than from zero.
    const size_t before = library.items().size();
    auto card = openCard("");  // no code: saving still works
    ASSERT_TRUE(driver.tap(card->saveButton)) << c.name;
    // Right after the tap there must be no alert. Only `settle()` lets the album's answer arrive
    // and the report appear.
    EXPECT_FALSE(driver.currentAlert()) << c.name << ": nothing is reported before the album answers";
    settle();
    auto alert = driver.currentAlert();
    ASSERT_TRUE(alert) << c.name;
    EXPECT_EQ(alert->title, c.title) << c.name;
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
    ASSERT_EQ(library.items().size(), before + c.stored) << c.name;
    if (c.stored) {
      // The card alone, at three times the screen's scale, opaque (its rounded corners on white).
      const auto picture = library.items().back().image;
      // The saved width is the card's point width times 3 times the screen scale. For example, a
      // 300-point card on a scale-2 screen gives 1800 pixels.
      EXPECT_EQ(picture->pixelWidth(), card->QRCodeView->bounds().width() * 3 * ui::Screen::main().scale());
      EXPECT_TRUE(picture->isOpaque());
    }
    // The alert is dismissed and settled so that the next case starts with no alert showing.
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
  }
}

// The code is made on a worker: a save asked for before it shows waits for it, so the saved card
// carries the code, not an empty square; and it is saved and reported even when the page was left
// before the code came.
TEST_F(QRCardTest, ASaveAskedBeforeTheCodeShowsSavesTheCardWithItsCode) {
  auto& library = PhotoLibrary::shared();
  library.setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
  for (const bool leave : {false, true}) {
    // Each pass uses its own text, so the decoded picture proves which pass saved it.
    const std::string text = std::string("http://demo/Branch/Qrcode?code=B200") + (leave ? "3" : "2");
    const size_t before = library.items().size();
    auto root = std::make_shared<ui::ViewController>();
    place(root);
    settle();
    auto card = ui::Storyboard::instantiateAs<Card>(Card::kStoryboard, Card::kIdentifier);
    ASSERT_TRUE(card);
    card->model.qrCodeURL = text;
    card->model.name = "第二党支部";
    navigation->pushViewController(card, false);  // shown, not settled: the code is still being made
    // Layout without settling keeps the worker's code from arriving before the tap.
    testing::Driver::layout();
    ASSERT_TRUE(driver.tap(card->saveButton)) << text;
    // This guards the premise: the code must still be missing when the save is asked for.
    ASSERT_FALSE(card->QRVCodeImageView->image()) << text << ": the code came before the save was asked for";
    if (leave) {
      navigation->popViewController(false);
      // The weak pointer checks that nothing else keeps the popped card alive. The save must then
      // finish and report without the page.
      std::weak_ptr<Card> gone = card;
      card.reset();
      ASSERT_TRUE(gone.expired()) << "the page outlived its leaving";
    }
    settle();
    ASSERT_TRUE(driver.currentAlert()) << text;
    EXPECT_EQ(driver.currentAlert()->title, Card::kSavedText);
    ASSERT_EQ(library.items().size(), before + 1) << text;
    const auto codes = gfx::QRCode::decode(*library.items().back().image);
    ASSERT_EQ(codes.size(), 1u) << text;
    EXPECT_EQ(codes[0].text, text);
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
  }
}
