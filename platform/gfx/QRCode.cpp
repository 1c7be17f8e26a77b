/*
 * Makes QR symbols and reads codes through a module that libraryTable loads once per file name;
 * every entry point starts from module() and returns nothing when it is unusable. moduleImage
 * draws the symbol at one pixel per module inside a white quiet zone, and encode scales that
 * bitmap to the asked size. decode frames a grey-over-white copy of the picture in a white margin
 * and maps the reader's boxes back.
 */
#include "platform/gfx/QRCode.h"

#include <cmath>

#include "platform/gfx/LibraryTable.h"
#include "platform/gfx/qr/QRModule.h"

namespace gfx {

std::string_view codeTypeName(CodeType type) {
  switch (type) {
    case CodeType::QR: return "QR";
    case CodeType::EAN13: return "EAN-13";
    case CodeType::EAN8: return "EAN-8";
    case CodeType::UPCA: return "UPC-A";
    case CodeType::UPCE: return "UPC-E";
    case CodeType::ISBN10: return "ISBN-10";
    case CodeType::ISBN13: return "ISBN-13";
    case CodeType::Code39: return "Code 39";
    case CodeType::Code93: return "Code 93";
    case CodeType::Code128: return "Code 128";
    case CodeType::Interleaved2of5: return "Interleaved 2 of 5";
    case CodeType::Codabar: return "Codabar";
    case CodeType::DataBar: return "DataBar";
    case CodeType::PDF417: return "PDF417";
    case CodeType::Aztec: return "Aztec";
    // Other and any unnamed value end at the final return.
    case CodeType::Other: break;
  }
  return "Other";
}

namespace QRCode {
namespace {

constexpr int kQuietZoneModules = 1;

// Luminance of the pixel laid over white, as a camera would see a printed code.
uint8_t greyOverWhite(const Pixel& p) {
  const double a = p.a / 255.0;
  const double luma = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
  // The weighted luminance is blended with white by alpha: a fully transparent pixel reads as 255
  // and opaque black as 0.
  return static_cast<uint8_t>(std::lround(luma * a + 255.0 * (1 - a)));
}

// Detectors need a light margin around a code to find it; a picture cut tight to the symbol's quiet
// zone gets a white frame before it is read.
constexpr int kReadingMargin = 16;

// The module's library, as a table of one entry for libraryTable.
struct QRModule {
  qr::Library* library = nullptr;

  static bool bind(const base::SharedLibrary& module, QRModule& table, std::string& missing) {
    decltype(&lumora_qr_library) entry = nullptr;
    if (!module.bind(entry, LUMORA_QR_ENTRY, &missing)) return false;
    // The entry is called with the interface version this code was built for; a null answer means
    // the module cannot serve it, which counts as unusable.
    table.library = entry(qr::kInterfaceVersion);
    if (!table.library) missing = module.file() + ": from another build";
    return table.library != nullptr;
  }
};

// The module of the file moduleFile() names, or none with the reason in `reason` (when given).
qr::Library* module(std::string* reason = nullptr) {
  // The first outcome for each file name is kept for the process, so a failed load is not retried.
  const QRModule* loaded = libraryTable<QRModule>(moduleFile(), "QR codes can be neither made nor read", reason);
  return loaded ? loaded->library : nullptr;
}

}  // namespace

std::string moduleFile() { return libraryFile(kModuleVariable, LUMORA_QR_MODULE_PATH); }

std::string unavailableReason() {
  std::string reason;
  return module(&reason) ? std::string() : reason;
}

ImagePtr moduleImage(std::span<const uint8_t> data) {
  if (data.empty()) return nullptr;
  qr::Library* qr = module();
  qr::Symbol symbol;
  if (!qr || !qr->encode(data.data(), data.size(), symbol)) return nullptr;
  const int modules = symbol.side;
  const int side = modules + 2 * kQuietZoneModules;
  // Every byte starts at 255, so the quiet zone and light modules are opaque white; dark modules
  // then get zero colour and keep full alpha. A 21-module symbol gives a 23-pixel square.
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      if (!symbol.dark[static_cast<size_t>(y) * modules + x]) continue;
      uint8_t* px = &rgba[(static_cast<size_t>(y + kQuietZoneModules) * side + x + kQuietZoneModules) * 4];
      px[0] = px[1] = px[2] = 0;
    }
  }
  return Image::make(side, side, std::move(rgba));
}

ImagePtr encode(std::span<const uint8_t> data, Size size) {
  const int width = static_cast<int>(std::lround(size.width));
  const int height = static_cast<int>(std::lround(size.height));
  if (width <= 0 || height <= 0) return nullptr;
  const ImagePtr modules = moduleImage(data);
  if (!modules) return nullptr;
  const int side = modules->pixelWidth();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Nearest neighbour by integer division, in 64 bits against overflow: a 23-pixel symbol at
    // width 230 gives 10 pixels per module, with x = 229 mapping to 22, the last one. Sizes that
    // are not multiples give modules differing by a pixel.
    const int my = static_cast<int>(static_cast<int64_t>(y) * side / height);
    for (int x = 0; x < width; ++x) {
      const int mx = static_cast<int>(static_cast<int64_t>(x) * side / width);
      const Pixel p = modules->pixelAt(mx, my);
      uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = p.r;
      px[1] = p.g;
      px[2] = p.b;
      px[3] = 255;
    }
  }
  return Image::make(width, height, std::move(rgba));
}

ImagePtr encode(std::string_view text, Size size) {
  return encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), size);
}

std::vector<DecodedCode> decode(const Image& image) {
  std::vector<DecodedCode> found;
  const int w = image.pixelWidth();
  const int h = image.pixelHeight();
  if (w <= 0 || h <= 0) return found;
  qr::Library* qr = module();
  if (!qr) return found;
  const int fw = w + 2 * kReadingMargin;
  const int fh = h + 2 * kReadingMargin;
  // The framed buffer starts white, so the margin reads as light paper around the picture.
  std::vector<uint8_t> grey(static_cast<size_t>(fw) * fh, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      grey[static_cast<size_t>(y + kReadingMargin) * fw + x + kReadingMargin] = greyOverWhite(image.pixelAt(x, y));
    }
  }
  for (qr::Found& code : qr->read(grey.data(), fw, fh)) {
    // The reader's box is in framed coordinates; subtracting the margin puts it back in the
    // picture's pixels. The bytes are moved out of the reader's results.
    found.push_back(DecodedCode{code.type, std::move(code.bytes),
                                Rect{double(code.minX - kReadingMargin), double(code.minY - kReadingMargin),
                                     double(code.maxX - code.minX), double(code.maxY - code.minY)}});
  }
  return found;
}

}  // namespace QRCode
}  // namespace gfx
