/*
 * Names libwebp's file and binds its two decoding functions into a WebPLibrary table, which get()
 * obtains through libraryTable.
 */
#include "platform/gfx/WebPLibrary.h"

#include "platform/gfx/LibraryTable.h"

namespace gfx {

std::string WebPLibrary::file() { return libraryFile(kWebPLibraryVariable, "libwebp.so.7"); }

bool WebPLibrary::bind(const base::SharedLibrary& library, WebPLibrary& webp, std::string& missing) {
  // The && stops at the first failed bind, so `missing` names that function.
  return library.bind(webp.getInfo, "WebPGetInfo", &missing) &&
         library.bind(webp.decodeRGBAInto, "WebPDecodeRGBAInto", &missing);
}

const WebPLibrary* WebPLibrary::get(std::string* reason) {
  return libraryTable<WebPLibrary>(file(), "WebP pictures cannot be read", reason);
}

}  // namespace gfx
