#include "platform/gfx/QRCode.h"

// Texts of results are taken as raw bytes (Result::bytes), never through the library's text
// conversion; this asks its headers for the interface of the coming releases.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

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

// Luminance of the pixel laid over white, as a camera would see a printed code.
uint8_t greyOverWhite(const Pixel& p) {
  const double a = p.a / 255.0;
  const double luma = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
  return static_cast<uint8_t>(std::lround(luma * a + 255.0 * (1 - a)));
}

// Detectors need a light margin around a code to find it; a picture cut tight to the symbol's quiet
// zone gets a white frame before it is read.
constexpr int kReadingMargin = 16;

}  // namespace

ImagePtr moduleImage(std::span<const uint8_t> data) {
  if (data.empty() || data.size() > INT_MAX) return nullptr;
  // The bytes go into the symbol exactly as given: each byte stands for the ISO 8859-1 character of
  // the same value, the symbol's default byte encoding, so no charset marker is written and UTF-8
  // text comes back out as the same bytes.
  std::wstring latin1(data.begin(), data.end());
  ZXing::BitMatrix code;
  try {
    code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
               .setEncoding(ZXing::CharacterSet::ISO8859_1)
               .setEccLevel(kEccLevelM)
               .setMargin(0)
               .encode(latin1, 0, 0);
  } catch (const std::exception&) {
    return nullptr;  // more than the largest symbol holds
  }
  const int modules = code.width();
  if (modules <= 0 || code.height() != modules) return nullptr;
  const int side = modules + 2 * kQuietZoneModules;
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      if (!code.get(x, y)) continue;  // set: dark module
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
  std::vector<uint8_t> grey(static_cast<size_t>(fw) * fh, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      grey[static_cast<size_t>(y + kReadingMargin) * fw + x + kReadingMargin] = greyOverWhite(image.pixelAt(x, y));
    }
  }

  ZXing::DecodeHints hints;
  hints.setFormats(kReadFormats);
  const ZXing::ImageView view(grey.data(), fw, fh, ZXing::ImageFormat::Lum);
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    DecodedCode code;
    code.type = typeOf(result.format());
    // Byte-mode QR data carries no charset; the raw bytes are what the maker put in (UTF-8), where a
    // guessed charset would garble them.
    const auto& bytes = result.bytes();
    code.text.assign(bytes.begin(), bytes.end());
    const auto& corners = result.position();
    int minX = fw, minY = fh, maxX = 0, maxY = 0;
    for (const auto& corner : corners) {
      minX = std::min(minX, corner.x);
      maxX = std::max(maxX, corner.x);
      minY = std::min(minY, corner.y);
      maxY = std::max(maxY, corner.y);
    }
    code.bounds = Rect{double(minX - kReadingMargin), double(minY - kReadingMargin), double(maxX - minX),
                       double(maxY - minY)};
    found.push_back(std::move(code));
  }
  return found;
}

}  // namespace QRCode
}  // namespace gfx
