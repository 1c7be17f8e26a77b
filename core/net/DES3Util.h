#pragma once
// Texts and parameter dictionaries encrypted with single DES (CBC, PKCS#7 padding) and carried as
// Base64, for a server that shares the key. The default key and the initialisation vector come from
// the settings file Crypto.json of the resources ("des_key": 8 characters, "des_iv": 8 bytes as 16
// hex digits); without usable settings nothing can be encrypted or decrypted with the default key.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

class DES3Util {
 public:
  // The Base64 text of the cipher bytes of the text's UTF-8 form; none when the cipher fails.
  // An empty key means the default key. The cipher uses exactly 8 key bytes: the first 8 bytes of
  // the key's UTF-8 form, a shorter key padded with zero bytes.
  static std::optional<std::string> encrypt(std::string_view plainText, std::string_view key = {});
  // The plain text; none when the text is not Base64, the cipher fails (wrong key, bad padding) or
  // the plain bytes are not UTF-8, so a failure never passes for a result.
  static std::optional<std::string> decrypt(std::string_view base64Text, std::string_view key = {});

  // "k1=v1&k2=v2" of the dictionary's pairs in its key order (null values left out, nothing
  // escaped), encrypted with the default key.
  static std::optional<std::string> dictionaryEncrypt(const base::Value& dictionary);
  // Turning a decrypted parameter text back into pairs is not settled: always an empty dictionary.
  static base::Value dictionaryDecrypt(std::string_view text);

  // The bytes up to the first zero byte as lower-case hex, two digits each ("\x0a\xff" -> "0aff").
  static std::string parseByte2HexString(std::string_view bytes);
  static std::string parseByteArray2HexString(std::string_view bytes);
};
