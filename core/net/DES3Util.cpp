/*
 * Encrypts and decrypts with single DES in CBC mode through OpenSSL 3, and carries the cipher
 * bytes as Base64 text. The cipher is fetched once, from a private library context. Each runCipher
 * call reloads the key and IV settings from the bundle, takes the caller's key or else the default
 * one, and fits it to one 8-byte block. encrypt and decrypt wrap runCipher with Base64 on the
 * outside, and decrypt also rejects plain bytes that are not UTF-8. dictionaryEncrypt flattens a
 * dictionary into pairs text and encrypts it with the default key.
 */
#include "core/net/DES3Util.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/net/VQBase64.h"
#include "platform/base/Bundle.h"
#include "platform/base/Strings.h"

namespace {

constexpr size_t kBlockSize = 8;
using Block = std::array<unsigned char, kBlockSize>;

// Single DES sits in OpenSSL 3's legacy provider. The client loads it into a library context of its
// own rather than into the process-wide default one, so no other user of OpenSSL sees legacy
// algorithms appear.
class LegacyCipher {
 public:
  static const LegacyCipher& shared() {
    static const LegacyCipher* cipher = new LegacyCipher;  // lives for the process
    return *cipher;
  }
  const EVP_CIPHER* desCBC() const { return cipher_; }

 private:
  // Both providers are loaded into the same context, and the cipher is fetched only when both
  // loaded. On any failure cipher_ stays null, so every later runCipher returns none.
  LegacyCipher() {
    context_ = OSSL_LIB_CTX_new();
    if (!context_) return;
    legacy_ = OSSL_PROVIDER_load(context_, "legacy");
    default_ = OSSL_PROVIDER_load(context_, "default");
    if (legacy_ && default_) cipher_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
  }
  OSSL_LIB_CTX* context_ = nullptr;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  EVP_CIPHER* cipher_ = nullptr;
};

struct Settings {
  std::string defaultKey;
  Block iv{};
};

// Takes exactly 16 hex digits of either case, two per byte in order; for example "0a" gives
// 0*16+10 = 10. Any other length or character gives none.
std::optional<Block> blockFromHex(const std::string& hex) {
  if (hex.size() != kBlockSize * 2) return std::nullopt;
  Block block{};
  for (size_t i = 0; i < kBlockSize; ++i) {
    unsigned value = 0;
    for (size_t j = 0; j < 2; ++j) {
      const char c = hex[i * 2 + j];
      unsigned digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return std::nullopt;
      value = value * 16 + digit;
    }
    block[i] = static_cast<unsigned char>(value);
  }
  return block;
}

// Read again on every cipher run. Both entries must be strings, the IV must parse as one block and
// the key must not be empty. Otherwise the result is none and runCipher fails whatever key the
// caller gave.
std::optional<Settings> loadSettings() {
  const base::Value settings = base::Bundle::main().listNamed("Crypto");
  const base::Value* key = base::member(settings, "des_key");
  const base::Value* iv = base::member(settings, "des_iv");
  if (!key || !key->is_string() || !iv || !iv->is_string()) return std::nullopt;
  std::optional<Block> ivBlock = blockFromHex(iv->get<std::string>());
  if (!ivBlock || key->get<std::string>().empty()) return std::nullopt;
  return Settings{key->get<std::string>(), *ivBlock};
}

// Copies at most 8 bytes and leaves the rest zero: "abc" becomes a, b, c and five zero bytes, and
// a 12-byte key loses its last 4.
Block keyBlock(std::string_view key) {
  Block block{};
  for (size_t i = 0; i < kBlockSize && i < key.size(); ++i) block[i] = static_cast<unsigned char>(key[i]);
  return block;
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::vector<unsigned char>> runCipher(bool encrypting, std::string_view key,
                                                    const unsigned char* input, size_t length) {
  const EVP_CIPHER* cipher = LegacyCipher::shared().desCBC();
  const std::optional<Settings> settings = loadSettings();
  // The cap keeps the length plus two blocks of slack within int, the length type that
  // EVP_CipherUpdate takes.
  if (!cipher || !settings || length > static_cast<size_t>(INT32_MAX - 2 * kBlockSize)) return std::nullopt;
  const Block keyBytes = keyBlock(key.empty() ? std::string_view(settings->defaultKey) : key);

  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex2(context.get(), cipher, keyBytes.data(), settings->iv.data(), encrypting ? 1 : 0, nullptr) != 1) {
    return std::nullopt;
  }
  // The two spare blocks cover the padding block that encryption can add; decryption writes no
  // more than its input.
  std::vector<unsigned char> out(length + 2 * kBlockSize);
  int written = 0;
  int finalWritten = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, input, static_cast<int>(length)) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
    return std::nullopt;
  }
  // Trimmed to what was written: encrypting 5 bytes gives 8 and encrypting 8 gives 16, since PKCS
  // padding always adds at least one byte.
  out.resize(static_cast<size_t>(written + finalWritten));
  return out;
}

bool isValidUtf8(std::string_view text) {
  // Invalid sequences turn into U+FFFD on the way to UTF-16, so only valid text survives the round trip.
  return base::toUtf8(base::toUtf16(text)) == text;
}

std::string pairText(const base::Value& value) {
  return value.is_structured() ? value.dump() : base::stringValue(value);
}

}  // namespace

std::optional<std::string> DES3Util::encrypt(std::string_view plainText, std::string_view key) {
  const auto cipherBytes =
      runCipher(true, key, reinterpret_cast<const unsigned char*>(plainText.data()), plainText.size());
  if (!cipherBytes) return std::nullopt;
  // decodedStringWithBase64Data encodes, turning the cipher bytes into Base64 text.
  return VQBase64::decodedStringWithBase64Data(std::span<const uint8_t>(cipherBytes->data(), cipherBytes->size()));
}

std::optional<std::string> DES3Util::decrypt(std::string_view base64Text, std::string_view key) {
  const auto cipherBytes = VQBase64::dataWithBase64EncodedString(base64Text);
  if (!cipherBytes) return std::nullopt;
  const auto plainBytes = runCipher(false, key, cipherBytes->data(), cipherBytes->size());
  if (!plainBytes) return std::nullopt;
  std::string plain(plainBytes->begin(), plainBytes->end());
  // Checked so that bytes from a wrong key that still passed the padding check are not returned as
  // text.
  if (!isValidUtf8(plain)) return std::nullopt;
  return plain;
}

// A non-object, or a dictionary with only null values, gives the empty text, which still encrypts
// to one block of padding.
std::optional<std::string> DES3Util::dictionaryEncrypt(const base::Value& dictionary) {
  std::string text;
  if (dictionary.is_object()) {
    for (const auto& [key, value] : dictionary.items()) {
      if (value.is_null()) continue;
      // Each pair is prefixed with "&": {a:1, b:null, c:"x"} builds "&a=1&c=x", and the first "&"
      // is then dropped.
      text += "&" + key + "=" + pairText(value);
    }
  }
  if (!text.empty()) text.erase(0, 1);
  return encrypt(text);
}

base::Value DES3Util::dictionaryDecrypt(std::string_view) { return base::Value::object(); }

std::string DES3Util::parseByte2HexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // Output stops at the first zero byte, so "\x0a\x00\xff" gives "0a". Each byte is written high
    // nibble first.
    if (c == '\0') break;
    const auto b = static_cast<uint8_t>(c);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string DES3Util::parseByteArray2HexString(std::string_view bytes) { return parseByte2HexString(bytes); }
