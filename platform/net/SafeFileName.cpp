#include "platform/net/SafeFileName.h"

#include <openssl/evp.h>

#include <cstdio>

namespace net {

namespace {

// The first 32 bits of the address's SHA-256, in hex: short, and the same on every run.
std::string addressTag(std::string_view address) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(address.data(), address.size(), digest, &length, EVP_sha256(), nullptr);
  char tag[9];
  std::snprintf(tag, sizeof tag, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
  return tag;
}

// Cut to at most `limit` bytes, never inside a UTF-8 character.
std::string cutAtCharacter(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

}  // namespace

std::optional<std::string> safeBaseName(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) continue;
    out.push_back(static_cast<char>(c));
  }
  out = cutAtCharacter(std::move(out), 255);
  if (out.empty() || out == "." || out == "..") return std::nullopt;
  return out;
}

std::optional<std::string> fileNameForAddress(std::string_view name, std::string_view address) {
  const auto base = safeBaseName(name);
  if (!base) return std::nullopt;
  // A leading dot marks a hidden file, not an extension.
  const size_t dot = base->find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > 0 && base->size() - dot <= 16;
  std::string stem = hasExtension ? base->substr(0, dot) : *base;
  const std::string extension = hasExtension ? base->substr(dot) : std::string();
  const std::string tag = "-" + addressTag(address);
  stem = cutAtCharacter(std::move(stem), 255 - tag.size() - extension.size());
  return stem + tag + extension;
}

}  // namespace net
