/*
 * Reads a received reply's headers and address. header() finds a value by lower-cased name, and
 * mimeType() and suggestedFilename() build on it. suggestedFilename() takes a name from
 * Content-Disposition's parameters, parsed by headerParameters(), and falls back to the last path
 * component of the URL. isPageInPlaceOfFile() puts mimeType() together with the file name of the
 * requested address, so it can spot an HTML page that was served where a file was asked for.
 */
#include <cctype>

#include "platform/net/HttpTypes.h"
#include "platform/net/UrlEncoding.h"

namespace net {

namespace {

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trim(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

// The parameters of a header value ("attachment; filename=\"a.txt\""), names in lower case, quotes
// removed.
std::vector<std::pair<std::string, std::string>> headerParameters(std::string_view value) {
  std::vector<std::pair<std::string, std::string>> params;
  // Parsing starts after the first ';', so the leading disposition type ("attachment") never
  // becomes a parameter. A segment with no '=' anywhere after it ends the parse.
  size_t i = value.find(';');
  while (i != std::string_view::npos && i < value.size()) {
    ++i;
    const size_t eq = value.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string name = lowerCase(trim(value.substr(i, eq - i)));
    size_t j = eq + 1;
    while (j < value.size() && value[j] == ' ') ++j;
    std::string v;
    if (j < value.size() && value[j] == '"') {
      for (++j; j < value.size() && value[j] != '"'; ++j) {
        // A backslash takes the next character literally, so "a\"b.txt" gives a"b.txt. An unclosed
        // quote takes the rest of the value.
        if (value[j] == '\\' && j + 1 < value.size()) ++j;
        v.push_back(value[j]);
      }
      // j is at the closing quote, or at the end when the quote was unclosed; in that case find
      // returns npos and the loop stops.
      i = value.find(';', j);
    } else {
      const size_t end = value.find(';', j);
      v = trim(value.substr(j, end == std::string_view::npos ? std::string_view::npos : end - j));
      i = end;
    }
    params.emplace_back(std::move(name), std::move(v));
  }
  return params;
}

}  // namespace

std::string HttpResponse::header(const std::string& name) const {
  const std::string wanted = lowerCase(name);
  // The stored names are already lower case, so an exact compare is enough. With duplicate headers
  // only the first is returned.
  for (const auto& [k, v] : headers)
    if (k == wanted) return v;
  return {};
}

std::string HttpResponse::mimeType() const {
  const std::string type = header("content-type");
  // With no ';', find returns npos and the whole value is kept: "Text/HTML; charset=utf-8" gives
  // "text/html", and a missing header gives "".
  return lowerCase(trim(std::string_view(type).substr(0, type.find(';'))));
}

std::string HttpResponse::suggestedFilename() const {
  const std::string disposition = header("content-disposition");
  std::string plain, extended;
  for (const auto& [name, value] : headerParameters(disposition)) {
    if (name == "filename*") {
      // charset'language'percent-encoded-name; only UTF-8 (and ASCII) names are taken.
      const size_t first = value.find('\''), second = value.find('\'', first == std::string::npos ? 0 : first + 1);
      const std::string charset = lowerCase(value.substr(0, first));
      if (second != std::string::npos && (charset == "utf-8" || charset == "us-ascii"))
        extended = percentDecode(value.substr(second + 1));
    } else if (name == "filename") {
      plain = value;
    }
  }
  // filename* wins over filename. When a parameter repeats, its last occurrence counts.
  if (!extended.empty()) return extended;
  if (!plain.empty()) return plain;
  std::string_view path = url;
  if (const size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path = path.substr(scheme + 3);
    const size_t slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  path = path.substr(0, path.find_first_of("?#"));
  const size_t last = path.find_last_of('/');
  const std::string component = percentDecode(last == std::string_view::npos ? path : path.substr(last + 1));
  // A trailing slash or an empty path leaves no component, so the result is "unknown".
  return component.empty() ? "unknown" : component;
}

bool isPageInPlaceOfFile(const HttpResponse& response, const std::string& requestedURL) {
  if (response.mimeType() != "text/html") return false;
  // A response that holds only the requested address has no headers, so suggestedFilename() can
  // only use that address's path.
  HttpResponse address;
  address.url = requestedURL;
  const std::string name = address.suggestedFilename();
  const size_t dot = name.find_last_of('.');
  // "unknown" (which has no dot) and a name that ends in '.' both count as no file kind.
  if (dot == std::string::npos || dot + 1 == name.size()) return false;
  const std::string extension = lowerCase(std::string_view(name).substr(dot + 1));
  // The extension is compared in lower case: "/report.pdf" served as text/html gives true, and
  // "/index.HTM" gives false.
  return extension != "html" && extension != "htm" && extension != "xhtml";
}

}  // namespace net
