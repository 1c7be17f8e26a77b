#pragma once
// Addresses met inside documents: a reference ("pic.png", "../a", "//host/x", "https://...")
// resolved against the address of the document that holds it, with libcurl's URL parser so that
// dot segments, query-only and scheme-relative references follow the URL rules.
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The absolute address the reference stands for; none when the reference cannot be resolved
// (no base for a relative reference, an unparsable text, libcurl not loadable). The first call of
// the process may load libcurl on the calling thread.
std::optional<std::string> resolveURL(std::string_view base, std::string_view reference);

// Whether the address's scheme is http or https (in any case).
bool isHttpScheme(std::string_view url);

}  // namespace net
