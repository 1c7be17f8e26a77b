#include <gtest/gtest.h>

#include <string>

#include "core/net/DES3Util.h"

// Expected cipher texts were made with the openssl command line tool (des-cbc, the settings' key and
// vector), so these also show that a server using a standard DES implementation can read ours.
TEST(DES3Util, EncryptsWithTheDefaultKeyLikeAStandardImplementation) {
  EXPECT_EQ(DES3Util::encrypt(""), "azna9DjTS/c=");  // one block of padding
  EXPECT_EQ(DES3Util::encrypt("name=张三&age=18"), "rZswCUq60vM6xJWxq3kUbbbih92ZUoMO");
  // A short key is padded with zero bytes to the 8 the cipher uses.
  EXPECT_EQ(DES3Util::encrypt("hello", "key"), "XvnDxTCFXcg=");
  // Only the first 8 key bytes count.
  EXPECT_EQ(DES3Util::encrypt("hello", "vqzt2016-and-more"), DES3Util::encrypt("hello"));
}

TEST(DES3Util, RoundTrips) {
  const std::string texts[] = {"", "a", "12345678", "exactly sixteen!", "支部 QR ✓ 😀", std::string(3000, 'x')};
  for (const std::string& text : texts) {
    for (const std::string key : {"", "k", "another-key"}) {
      const auto cipher = DES3Util::encrypt(text, key);
      ASSERT_TRUE(cipher) << text;
      EXPECT_EQ(cipher->size() % 4, 0u);
      EXPECT_EQ(DES3Util::decrypt(*cipher, key), text) << "key " << key;
    }
  }
}

TEST(DES3Util, FailedDecryptionReportsFailureInsteadOfItsInput) {
  const std::string cipher = *DES3Util::encrypt("secret parameters");
  struct Case {
    const char* name;
    std::string text;
    std::string key;
  };
  const Case cases[] = {
      {"not Base64", "not base64!", ""},
      {"not a whole block", "AAAA", ""},
      {"cut cipher text", cipher.substr(0, 12), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DES3Util::decrypt(c.text, c.key), std::nullopt) << c.name;

  // Another key either fails on the padding or gives other bytes; never the input back, never the
  // plain text.
  const auto wrong = DES3Util::decrypt(cipher, "wrongkey");
  EXPECT_NE(wrong, cipher);
  EXPECT_NE(wrong, "secret parameters");
}

TEST(DES3Util, DictionaryPairsInKeyOrderWithoutNulls) {
  base::Value pairs = base::Value::object();
  pairs["name"] = "张三";
  pairs["skip"] = nullptr;
  pairs["age"] = 18;
  EXPECT_EQ(DES3Util::decrypt(*DES3Util::dictionaryEncrypt(pairs)), "name=张三&age=18");

  base::Value onlyNull = base::Value::object();
  onlyNull["x"] = nullptr;
  EXPECT_EQ(DES3Util::dictionaryEncrypt(onlyNull), DES3Util::encrypt(""));
  EXPECT_EQ(DES3Util::dictionaryEncrypt(base::Value::object()), DES3Util::encrypt(""));
  EXPECT_EQ(DES3Util::dictionaryDecrypt("anything"), base::Value::object());
}

TEST(DES3Util, HexOfBytesUpToTheFirstZero) {
  using namespace std::string_literals;
  EXPECT_EQ(DES3Util::parseByte2HexString("\x0a\xff"s), "0aff");
  EXPECT_EQ(DES3Util::parseByte2HexString("\x01\x7f\0\x55"s), "017f");
  EXPECT_EQ(DES3Util::parseByte2HexString(""), "");
  EXPECT_EQ(DES3Util::parseByteArray2HexString("AB"), "4142");
}
