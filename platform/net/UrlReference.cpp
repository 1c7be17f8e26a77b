#include "platform/net/UrlReference.h"

#include <cctype>
#include <memory>

#include "platform/net/CurlLibrary.h"

namespace net {
namespace {

struct UrlHandleFree {
  const CurlLibrary* curl;
  void operator()(CURLU* u) const { curl->url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleFree>;

std::optional<std::string> read(const CurlLibrary& curl, CURLU* u) {
  char* text = nullptr;
  if (curl.url_get(u, CURLUPART_URL, &text, 0) != CURLUE_OK) return std::nullopt;
  std::string out(text);
  curl.free(text);
  return out;
}

}  // namespace

std::optional<std::string> resolveURL(std::string_view base, std::string_view reference) {
  // Loaded on this thread if no request loaded it before; without it nothing can be resolved.
  const CurlLibrary* curl = CurlLibrary::load();
  if (!curl) return std::nullopt;
  UrlHandle u(curl->url(), UrlHandleFree{curl});
  if (!u) return std::nullopt;
  // Schemes curl cannot fetch (mailto:, tel:) still resolve, so callers can tell them apart.
  const unsigned flags = CURLU_NON_SUPPORT_SCHEME;
  const std::string ref(reference);
  if (!base.empty() && curl->url_set(u.get(), CURLUPART_URL, std::string(base).c_str(), flags) != CURLUE_OK) {
    return std::nullopt;
  }
  if (ref.empty() || ref.front() == '#') {
    // The document itself (curl would drop its last path segment): its address with the new fragment.
    if (base.empty()) return std::nullopt;
    auto fragment = ref.empty() ? std::string() : ref.substr(1);
    if (curl->url_set(u.get(), CURLUPART_FRAGMENT, fragment.empty() ? nullptr : fragment.c_str(), 0) != CURLUE_OK) {
      return std::nullopt;
    }
    return read(*curl, u.get());
  }
  if (curl->url_set(u.get(), CURLUPART_URL, ref.c_str(), flags) != CURLUE_OK) return std::nullopt;
  return read(*curl, u.get());
}

bool isHttpScheme(std::string_view url) {
  auto startsWith = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace net
