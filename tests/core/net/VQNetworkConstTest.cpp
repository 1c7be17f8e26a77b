/*
 * Checks where the client's addresses come from and how GET URLs are built. By default the API,
 * general and upload addresses point at a local demo server from the settings file; environment
 * variables replace these, setBaseURLs replaces both, and any value that is not http is skipped.
 * VQGetUrlFormat joins host, path and query pairs in the dictionary's own order, percent-encodes
 * keys and values, and its URL form refuses unsafe paths or hosts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworkConst.h"
#include "tests/support/ScopedEnvironment.h"

TEST(VQNetworkConst, DefaultsToTheDemoServerFromTheSettingsFile) {
  EXPECT_EQ(VQNetworkConst::getBaseURL(), "http://127.0.0.1:8931/v3_1");
  EXPECT_EQ(VQNetworkConst::getGeneralURL(), "http://127.0.0.1:8931");
  EXPECT_EQ(VQNetworkConst::getUploadFileURL(), "http://127.0.0.1:8931");
}

// The environment values last while the ScopedEnvironment lives. Here the general address is the
// API base without /v3_1, and the file base loses its trailing slash.
TEST(VQNetworkConst, CommandLineOutranksEnvironment) {
  testing_support::ScopedEnvironment environment;
  environment.set("LUMORA_API_BASE", "http://api.example.test/v3_1");
  environment.set("LUMORA_FILE_BASE", "http://files.example.test/");
  EXPECT_EQ(VQNetworkConst::getBaseURL(), "http://api.example.test/v3_1");
  EXPECT_EQ(VQNetworkConst::getGeneralURL(), "http://api.example.test");
  EXPECT_EQ(VQNetworkConst::getUploadFileURL(), "http://files.example.test");

  // The address is given without /v3_1 and read back with it; the nullopt leaves the upload
  // address at the environment's value.
  VQNetworkConst::setBaseURLs("http://10.1.2.3:9000", std::nullopt);
  EXPECT_EQ(VQNetworkConst::getBaseURL(), "http://10.1.2.3:9000/v3_1");
  EXPECT_EQ(VQNetworkConst::getGeneralURL(), "http://10.1.2.3:9000");
  EXPECT_EQ(VQNetworkConst::getUploadFileURL(), "http://files.example.test");
}

// An ftp environment value, a non-URL and a file URL are all passed over, so the settings default
// is used.
TEST(VQNetworkConst, AddressesThatAreNotHttpArePassedOver) {
  testing_support::ScopedEnvironment environment;
  environment.set("LUMORA_API_BASE", "ftp://x/v3_1");
  VQNetworkConst::setBaseURLs("not a url", "file:///etc");
  EXPECT_EQ(VQNetworkConst::getBaseURL(), "http://127.0.0.1:8931/v3_1");
  EXPECT_EQ(VQNetworkConst::getUploadFileURL(), "http://127.0.0.1:8931");
}

TEST(VQGetUrlFormat, BuildsHostPathAndPairsInTheDictionarysOrder) {
  const std::string host = "http://h.test/v3_1";
  EXPECT_EQ(VQGetUrlFormat::getURLStringWithURLPath({{"token", "abc123"}}, "Personal/Instructions", host),
            "http://h.test/v3_1/Personal/Instructions?token=abc123");
  EXPECT_EQ(VQGetUrlFormat::getURLStringWithURLPath({{"token", "abc"}, {"id", 42}}, "News/Detail", host),
            "http://h.test/v3_1/News/Detail?token=abc&id=42");
  // b before a shows the pairs are not sorted; this form uses the default base URL.
  EXPECT_EQ(VQGetUrlFormat::getURLStringWitPath({{"b", "1"}, {"a", "2"}}, "X/Y"),
            "http://127.0.0.1:8931/v3_1/X/Y?b=1&a=2");
}

TEST(VQGetUrlFormat, KeysAndValuesArePercentEncoded) {
  const std::string host = "http://h.test";
  EXPECT_EQ(VQGetUrlFormat::getURLStringWithURLPath({{"username", "张三"}, {"password", "p&w=d #1"}}, "Login", host),
            "http://h.test/Login?username=%E5%BC%A0%E4%B8%89&password=p%26w%3Dd%20%231");
  // A space becomes %20, not a plus, and the unreserved -._~ stay as they are, in keys too.
  EXPECT_EQ(VQGetUrlFormat::getURLStringWithURLPath({{"a b", "-._~"}}, "X/Y", host), "http://h.test/X/Y?a%20b=-._~");
  // Encoded, such values still make a URL.
  EXPECT_EQ(VQGetUrlFormat::getURLWithURLPath({{"q", "中 文"}}, "X/Y", host), "http://h.test/X/Y?q=%E4%B8%AD%20%E6%96%87");
}

TEST(VQGetUrlFormat, UrlFormsAnswerNoneForUnsafePathsOrHosts) {
  // A parent segment, a second host in a protocol-relative path, or a host that is not a URL each
  // give no URL.
  EXPECT_FALSE(VQGetUrlFormat::getURLWithURLPath({{"t", "1"}}, "../x", "http://h.test"));
  EXPECT_FALSE(VQGetUrlFormat::getURLWithURLPath({{"t", "1"}}, "//evil.test/x", "http://h.test"));
  EXPECT_FALSE(VQGetUrlFormat::getURLWithURLPath({{"t", "1"}}, "X/Y", "not a host"));
  // With no host argument the default base URL is used.
  EXPECT_TRUE(VQGetUrlFormat::getURLWithURLPath({{"t", "1"}}, "Login"));
}
