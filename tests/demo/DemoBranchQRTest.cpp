// The demo server's branch QR codes: the lookup answers the codes it issues for a signed-in user,
// the info action answers the branch the lookup pointed at, and the picture of a code, made for
// this server whatever its port, carries this server's address.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/DemoBranchQR.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/QRCode.h"
#include "tests/demo/DemoFixture.h"

using DemoBranchQRTest = demo_test::DemoFixture;

TEST_F(DemoBranchQRTest, IssuedCodesLeadToTheBranchInfo) {
  ASSERT_TRUE(demo.isRunning());
  const std::string token = login();
  ASSERT_FALSE(token.empty());

  const std::string code = testing_support::branchQRText(demo.url(), "B1001");
  const base::Value found = getJSON(code + "&from=ios&token=" + token);
  ASSERT_EQ(base::intValue(found, "code"), 200) << found.dump();
  EXPECT_EQ(found["data"]["ca"], "Organization/BranchInfo");
  EXPECT_EQ(base::stringValue(found["data"], "branch_id"), "42");

  const base::Value info = post("Organization/BranchInfo", {{"token", token}, {"dept_id", "42"}});
  ASSERT_EQ(base::intValue(info, "code"), 200) << info.dump();
  EXPECT_EQ(base::stringValue(info["data"], "name"), "第一党支部");
  // The info page's own names: the header, the branch home's id and the QR card.
  EXPECT_EQ(base::stringValue(info["data"], "branch_name"), "第一党支部");
  EXPECT_EQ(base::stringValue(info["data"], "id"), "42");
  EXPECT_EQ(base::stringValue(info["data"], "qrcode_url"), code);

  EXPECT_EQ(base::intValue(getJSON(testing_support::branchQRText(demo.url(), "B9999") + "&token=" + token), "code"), 404);
  EXPECT_EQ(base::intValue(getJSON(code + "&token=stale"), "code"), 1003);
}

// The server runs on a port chosen at random: the served picture and the stored one both read as
// the code of this server's address.
TEST_F(DemoBranchQRTest, ThePictureOfACodeIsMadeForThisServer) {
  const std::string expected = testing_support::branchQRText(demo.url(), "B1001");
  const auto served = get(demo.url() + testing_support::kBranchQRPicturePrefix + "B1001.png");
  ASSERT_TRUE(served);
  const auto stored = base::FileSystem::readBytes(demo.branchQRPicture("B1001"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, *served);

  const auto picture = demo_test::decodePicture(*served);
  ASSERT_TRUE(picture);
  const auto codes = gfx::QRCode::decode(*picture);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].text, expected);

  EXPECT_FALSE(get(demo.url() + testing_support::kBranchQRPicturePrefix + "B9999.png"));
  EXPECT_FALSE(get(demo.url() + testing_support::kBranchQRPicturePrefix + "B1001"));
}

// Drawing the codes and encoding their pictures is left until one is asked for, so the server
// listens without doing it first; the first picture asked for makes them all.
TEST_F(DemoBranchQRTest, ThePicturesAreMadeWhenOneIsFirstAskedFor) {
  const auto folder = testing_support::bundledDemoOptions().storage / "branch-qr";
  EXPECT_FALSE(std::filesystem::exists(folder)) << "made at start-up";
  ASSERT_TRUE(get(demo.url() + testing_support::kBranchQRPicturePrefix + "B1002.png"));
  EXPECT_TRUE(std::filesystem::exists(testing_support::branchQRPicture(folder.parent_path(), "B1001")));
}
