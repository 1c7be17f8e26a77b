#include "platform/gfx/CairoLibrary.h"

#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/LibraryTable.h"

namespace gfx {

bool CairoLibrary::bind(const base::SharedLibrary& library, CairoLibrary& cairo, std::string& missing) {
#define LUMORA_CAIRO_BIND(name) \
  if (!library.bind(cairo.name, "cairo_" #name, &missing)) return false;
  LUMORA_CAIRO_FUNCTIONS(LUMORA_CAIRO_BIND)
#undef LUMORA_CAIRO_BIND
  // Looked up through Cairo's handle, which also finds what the library brought with it.
  library.bind(cairo.fcFini, "FcFini");
  return true;
}

std::string CairoLibrary::file() { return libraryFile(kCairoLibraryVariable, kCairoLibraryFile); }

const CairoLibrary* CairoLibrary::get(std::string* reason) {
  return libraryTable<CairoLibrary>(file(), "nothing can be drawn", reason);
}

}  // namespace gfx
