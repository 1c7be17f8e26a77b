/*
 * Turns a text, or a dictionary serialised to JSON, into its UTF-8 bytes and hands them to the
 * platform QR encoder at the size asked for.
 */
#include "media/EBQRCodeMaker.h"

#include "platform/gfx/QRCode.h"

gfx::ImagePtr EBQRCodeMaker::encodeWithString(const std::string& text, gfx::Size imageSize) const {
  return createQRFromData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                          imageSize);
}

gfx::ImagePtr EBQRCodeMaker::encodeWithDictionary(const base::Value& dictionary, gfx::Size imageSize) const {
  // Scalars are refused before serialising is attempted.
  if (!dictionary.is_object() && !dictionary.is_array()) return nullptr;
  std::string json;
  try {
    // The JSON is indented by two spaces, and that text is what gets encoded.
    json = dictionary.dump(2);
  } catch (const base::Value::exception&) {
    return nullptr;  // e.g. a text that is not UTF-8
  }
  return encodeWithString(json, imageSize);
}

gfx::ImagePtr EBQRCodeMaker::createQRFromData(std::span<const uint8_t> data, gfx::Size size) const {
  return gfx::QRCode::encode(data, size);
}
