#include "platform/gfx/QRCode.h"

#include <qrencode.h>
#include <zbar.h>

#include <algorithm>
#include <cmath>
#include <memory>

// In C++ the zbar header wraps its C interface in a namespace.
using namespace zbar;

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
    case CodeType::Other: break;
  }
  return "Other";
}

namespace QRCode {
namespace {

constexpr int kQuietZoneModules = 1;

struct QRcodeDeleter {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

CodeType typeOf(zbar_symbol_type_t type) {
  switch (type) {
    case ZBAR_QRCODE: return CodeType::QR;
    case ZBAR_EAN13: return CodeType::EAN13;
    case ZBAR_EAN8: return CodeType::EAN8;
    case ZBAR_UPCA: return CodeType::UPCA;
    case ZBAR_UPCE: return CodeType::UPCE;
    case ZBAR_ISBN10: return CodeType::ISBN10;
    case ZBAR_ISBN13: return CodeType::ISBN13;
    case ZBAR_CODE39: return CodeType::Code39;
    case ZBAR_CODE93: return CodeType::Code93;
    case ZBAR_CODE128: return CodeType::Code128;
    case ZBAR_I25: return CodeType::Interleaved2of5;
    case ZBAR_CODABAR: return CodeType::Codabar;
    case ZBAR_DATABAR:
    case ZBAR_DATABAR_EXP: return CodeType::DataBar;
    case ZBAR_PDF417: return CodeType::PDF417;
    default: return CodeType::Other;
  }
}

// Luminance of the pixel laid over white, as a camera would see a printed code.
uint8_t greyOverWhite(const Pixel& p) {
  const double a = p.a / 255.0;
  const double luma = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
  return static_cast<uint8_t>(std::lround(luma * a + 255.0 * (1 - a)));
}

// zbar needs a light margin around a code to find it; a picture cut tight to the symbol's quiet
// zone gets a white frame before it is read.
constexpr int kReadingMargin = 16;

}  // namespace

ImagePtr moduleImage(std::span<const uint8_t> data) {
  std::unique_ptr<QRcode, QRcodeDeleter> code(
      QRcode_encodeData(static_cast<int>(data.size()), data.data(), 0, QR_ECLEVEL_M));
  if (!code) return nullptr;
  const int modules = code->width;
  const int side = modules + 2 * kQuietZoneModules;
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      if (!(code->data[y * modules + x] & 1)) continue;  // bit 0: dark module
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
  const int fw = w + 2 * kReadingMargin;
  const int fh = h + 2 * kReadingMargin;
  // zbar takes ownership of nothing: the buffer outlives the zbar image (cleanup handler is null).
  std::vector<uint8_t> grey(static_cast<size_t>(fw) * fh, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      grey[static_cast<size_t>(y + kReadingMargin) * fw + x + kReadingMargin] = greyOverWhite(image.pixelAt(x, y));
    }
  }

  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  // zbar's own defaults: every common symbology, with EAN-13 codes kept as they are printed (its
  // optional ISBN forms would rewrite their text).
  // Byte-mode QR data carries no charset; left to itself zbar guesses one (often Shift-JIS) and
  // garbles UTF-8 text. The raw bytes are what the maker put in: UTF-8.
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
  zbar_image_t* zimage = zbar_image_create();
  zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(zimage, static_cast<unsigned>(fw), static_cast<unsigned>(fh));
  zbar_image_set_data(zimage, grey.data(), grey.size(), nullptr);

  if (zbar_scan_image(scanner, zimage) > 0) {
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage); symbol;
         symbol = zbar_symbol_next(symbol)) {
      DecodedCode code;
      code.type = typeOf(zbar_symbol_get_type(symbol));
      code.text.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
      const unsigned points = zbar_symbol_get_loc_size(symbol);
      if (points > 0) {
        int minX = fw, minY = fh, maxX = 0, maxY = 0;
        for (unsigned i = 0; i < points; ++i) {
          minX = std::min(minX, zbar_symbol_get_loc_x(symbol, i));
          maxX = std::max(maxX, zbar_symbol_get_loc_x(symbol, i));
          minY = std::min(minY, zbar_symbol_get_loc_y(symbol, i));
          maxY = std::max(maxY, zbar_symbol_get_loc_y(symbol, i));
        }
        code.bounds = Rect{double(minX - kReadingMargin), double(minY - kReadingMargin), double(maxX - minX),
                           double(maxY - minY)};
      }
      found.push_back(std::move(code));
    }
  }
  zbar_image_destroy(zimage);
  zbar_image_scanner_destroy(scanner);
  return found;
}

}  // namespace QRCode
}  // namespace gfx
