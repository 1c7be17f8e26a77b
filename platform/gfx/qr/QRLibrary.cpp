// The QR module: making and reading codes with ZXing, behind QRModule.h.

// Texts of results are taken as raw bytes (Result::bytes), never through the library's text
// conversion; this asks its headers for the interface of the coming releases.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <climits>
#include <exception>

#include "platform/gfx/qr/QRModule.h"

namespace gfx::qr {
namespace {

// Error correction level M on the library's scale of 0 to 8 (L, M, Q, H in steps of two).
constexpr int kEccLevelM = 4;

CodeType typeOf(ZXing::BarcodeFormat format) {
  using ZXing::BarcodeFormat;
  switch (format) {
    case BarcodeFormat::QRCode: return CodeType::QR;
    case BarcodeFormat::EAN13: return CodeType::EAN13;
    case BarcodeFormat::EAN8: return CodeType::EAN8;
    case BarcodeFormat::UPCA: return CodeType::UPCA;
    case BarcodeFormat::UPCE: return CodeType::UPCE;
    case BarcodeFormat::Code39: return CodeType::Code39;
    case BarcodeFormat::Code93: return CodeType::Code93;
    case BarcodeFormat::Code128: return CodeType::Code128;
    case BarcodeFormat::ITF: return CodeType::Interleaved2of5;
    case BarcodeFormat::Codabar: return CodeType::Codabar;
    case BarcodeFormat::DataBar:
    case BarcodeFormat::DataBarExpanded: return CodeType::DataBar;
    case BarcodeFormat::PDF417: return CodeType::PDF417;
    case BarcodeFormat::Aztec: return CodeType::Aztec;
    default: return CodeType::Other;
  }
}

// The kinds a reader tells apart (CodeType); kinds it has no name for are not looked for.
constexpr auto kReadFormats = ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::LinearCodes |
                              ZXing::BarcodeFormat::PDF417 | ZXing::BarcodeFormat::Aztec;

class ZXingLibrary final : public Library {
 public:
  bool encode(const uint8_t* data, size_t size, Symbol& symbol) override {
    if (size == 0 || size > INT_MAX) return false;
    const std::wstring latin1(data, data + size);
    ZXing::BitMatrix code;
    try {
      code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                 .setEncoding(ZXing::CharacterSet::ISO8859_1)
                 .setEccLevel(kEccLevelM)
                 .setMargin(0)
                 .encode(latin1, 0, 0);
    } catch (const std::exception&) {
      return false;  // more than the largest symbol holds
    }
    const int side = code.width();
    if (side <= 0 || code.height() != side) return false;
    symbol.side = side;
    symbol.dark.assign(static_cast<size_t>(side) * side, false);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) symbol.dark[static_cast<size_t>(y) * side + x] = code.get(x, y);
    }
    return true;
  }

  std::vector<Found> read(const uint8_t* grey, int width, int height) override {
    std::vector<Found> found;
    if (!grey || width <= 0 || height <= 0) return found;
    ZXing::DecodeHints hints;
    hints.setFormats(kReadFormats);
    const ZXing::ImageView view(grey, width, height, ZXing::ImageFormat::Lum);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
      if (!result.isValid()) continue;
      Found code;
      code.type = typeOf(result.format());
      // Byte-mode QR data carries no charset; the raw bytes are what the maker put in (UTF-8), where
      // a guessed charset would garble them.
      const auto& bytes = result.bytes();
      code.bytes.assign(bytes.begin(), bytes.end());
      code.minX = width, code.minY = height;
      for (const auto& corner : result.position()) {
        code.minX = std::min(code.minX, corner.x);
        code.maxX = std::max(code.maxX, corner.x);
        code.minY = std::min(code.minY, corner.y);
        code.maxY = std::max(code.maxY, corner.y);
      }
      found.push_back(std::move(code));
    }
    return found;
  }
};

}  // namespace
}  // namespace gfx::qr

extern "C" __attribute__((visibility("default"))) gfx::qr::Library* lumora_qr_library(int version) {
  static gfx::qr::ZXingLibrary library;
  return version == gfx::qr::kInterfaceVersion ? &library : nullptr;
}
