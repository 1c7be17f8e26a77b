/*
 * Checks that the shared service settings carry a key for each outside service from the bundled
 * file. It also checks that fromValue names every absent or non-text entry by its dotted path, in
 * a set order, and leaves that field empty.
 */
#include <gtest/gtest.h>

#include "platform/services/ServiceSettings.h"

TEST(ServiceSettings, BundleFileCarriesTheKeysOfTheOutsideServices) {
  const auto& settings = services::ServiceSettings::shared();
  EXPECT_EQ(settings.problem(), "");
  EXPECT_EQ(settings.hotPatchAppKey, "9c12a6ff78f6dd77");
  EXPECT_EQ(settings.mapAccessKey, "Kp3sWx7Lq2VnRt8Yb5Mz4Hc6Jd1Fg9Ae");
  EXPECT_EQ(settings.speechAppId, "39104856");
  EXPECT_EQ(settings.analyticsAppKey, "a13c3f231e31b7f2f02e4de3");
  // The push and analytics fields are expected to hold the same text.
  EXPECT_EQ(settings.pushAppKey, settings.analyticsAppKey);
  EXPECT_EQ(settings.analyticsChannel.size(), 9u);
  // A 1024-bit RSA public key in PEM form.
  EXPECT_EQ(settings.hotPatchPublicKey.size(), 271u);
  // rfind with position 0 is a starts-with test; together with the end check, it pins the PEM
  // frame without reading the key body.
  EXPECT_EQ(settings.hotPatchPublicKey.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
  EXPECT_TRUE(settings.hotPatchPublicKey.ends_with("\n-----END PUBLIC KEY-----"));
}

TEST(ServiceSettings, MissingValuesAreNamedAndLeftEmpty) {
  // publicKey is a number here, so it is reported as lacking text, just like the absent speech,
  // analytics and push sections.
  const auto settings = services::ServiceSettings::fromValue(
      {{"hotPatch", {{"appKey", "k"}, {"publicKey", 5}}}, {"map", {{"accessKey", "m"}}}});
  EXPECT_EQ(settings.hotPatchAppKey, "k");
  EXPECT_EQ(settings.hotPatchPublicKey, "");
  EXPECT_EQ(settings.mapAccessKey, "m");
  EXPECT_EQ(settings.problem(),
            "Services.json lacks the text hotPatch.publicKey, speech.appId, analytics.appKey, "
            "analytics.channel, push.appKey");
  EXPECT_EQ(services::ServiceSettings::fromValue(base::Value()).problem(),
            "Services.json is missing or is not a JSON object");
}
