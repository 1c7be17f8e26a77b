#pragma once
// libwebp's functions for the picture codecs (ImageCodec.cpp), from the library opened the first time
// a WebP picture is read rather than at the program's start.
//
// The library is the file the environment variable LUMORA_WEBP_LIBRARY names, else "libwebp.so.7";
// opened and bound once per file and process. Without it, WebP pictures read as damaged ones do;
// why is written to stderr once and given by get().
#include <string>

#include <webp/decode.h>

namespace base {
class SharedLibrary;
}

namespace gfx {

inline constexpr const char* kWebPLibraryVariable = "LUMORA_WEBP_LIBRARY";

struct WebPLibrary {
  decltype(&::WebPGetInfo) getInfo = nullptr;
  decltype(&::WebPDecodeRGBAInto) decodeRGBAInto = nullptr;

  static std::string file();
  // Points the table at the library's functions; false, with the first one missing, when it lacks one.
  static bool bind(const base::SharedLibrary& library, WebPLibrary& webp, std::string& missing);
  // The functions of file(), or none with why it cannot be used in `reason` (when given).
  static const WebPLibrary* get(std::string* reason = nullptr);
};

}  // namespace gfx
