// Decoding and encoding of the stored bitmap: PNG (libpng), JPEG (libjpeg-turbo) and WebP (libwebp,
// opened the first time a WebP picture is read: WebPLibrary.h).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>

// jpeglib.h needs the size types declared first.
#include <jpeglib.h>

#include "platform/gfx/Image.h"
#include "platform/gfx/WebPLibrary.h"

namespace gfx {
namespace {

// Decoding refuses bitmaps above this many pixels (a corrupt or hostile header could otherwise ask
// for gigabytes); the largest phone photos stay well below it.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// A decoder's pixel buffer: not filled, as each decoder writes every byte of it or fails.
std::unique_ptr<uint8_t[]> unfilledPixels(size_t size) { return std::make_unique_for_overwrite<uint8_t[]>(size); }

// The int casts keep the values: every caller first bounds width × height by kMaxPixels, which is
// 2^26.
ImagePtr decoded(size_t width, size_t height, std::unique_ptr<uint8_t[]> pixels, double scale,
                 ImageOrientation orientation = ImageOrientation::Up) {
  return std::make_shared<const Image>(int(width), int(height), std::move(pixels), scale, orientation);
}

ImagePtr decodePng(std::span<const uint8_t> bytes, double scale) {
  png_image image;
  // The simplified libpng API needs a zeroed png_image with its version set before the header is
  // read.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  // Set after the header is read, so that finish_read converts any PNG colour type and depth to
  // 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  // Refuse absurd sizes instead of trying to allocate them (a corrupt or hostile header).
  if (image.width == 0 || image.height == 0 || uint64_t(image.width) * image.height > kMaxPixels) {
    // Frees what begin_read allocated. It is needed on each early return after a successful begin.
    png_image_free(&image);
    return nullptr;
  }
  // PNG_IMAGE_SIZE is the packed size for the chosen format, here width × height × 4.
  auto pixels = unfilledPixels(PNG_IMAGE_SIZE(image));
  // Row stride 0 means packed rows. The null background leaves alpha in the output.
  if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return decoded(image.width, image.height, std::move(pixels), scale);
}

// The manager is the first member, so the jpeg_error_mgr pointer libjpeg holds can be cast back to
// the whole struct in jpegFail.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process. It jumps back to the setjmp in
// decodeJpeg or jpegData.
void jpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

// Drops libjpeg's warning and trace messages instead of printing them.
void jpegQuiet(j_common_ptr, int) {}

// The byte order comes from the TIFF header: "II" is little-endian and "MM" big-endian. For
// example, bytes 12 01 read as 0x0112 little-endian.
uint16_t read16(const uint8_t* p, bool little) { return little ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]); }
uint32_t read32(const uint8_t* p, bool little) {
  return little ? uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24)
                : uint32_t(uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

// The EXIF orientation tag (1...8) of an APP1 segment, mapped to the platform's orientations.
ImageOrientation exifOrientation(const uint8_t* data, size_t size) {
  // 14 bytes cover the 6-byte "Exif\0\0" header plus the 8-byte TIFF header. That makes the
  // byte-order and offset reads below stay inside the segment.
  if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return ImageOrientation::Up;
  const uint8_t* tiff = data + 6;
  size_t length = size - 6;
  bool little = tiff[0] == 'I' && tiff[1] == 'I';
  if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return ImageOrientation::Up;
  // The first IFD offset is counted from the start of the TIFF header, not from the segment.
  uint32_t ifd = read32(tiff + 4, little);
  if (ifd + 2 > length) return ImageOrientation::Up;
  uint16_t count = read16(tiff + ifd, little);
  for (uint16_t i = 0; i < count; ++i) {
    // Each IFD entry is 12 bytes: tag, type, count, then the value or offset. The loop stops at
    // the first entry that would run past the segment.
    size_t entry = ifd + 2 + size_t(i) * 12;
    if (entry + 12 > length) break;
    if (read16(tiff + entry, little) != 0x0112) continue;
    // Orientation is a SHORT, so its value is the first 2 bytes of the value field at offset 8.
    // For example, EXIF 6 maps to Right, a transposed orientation whose size() swaps width and
    // height.
    switch (read16(tiff + entry + 8, little)) {
      case 2: return ImageOrientation::UpMirrored;
      case 3: return ImageOrientation::Down;
      case 4: return ImageOrientation::DownMirrored;
      case 5: return ImageOrientation::LeftMirrored;
      case 6: return ImageOrientation::Right;
      case 7: return ImageOrientation::RightMirrored;
      case 8: return ImageOrientation::Left;
      default: return ImageOrientation::Up;
    }
  }
  return ImageOrientation::Up;
}

// State that must survive a longjmp out of libjpeg: it lives on the heap and only its contents change
// after setjmp, so the jump never leaves a local with an indeterminate value.
struct JpegDecodeState {
  // Filled by the decoder, then moved into the Image on success; on a jump it is freed with the
  // state.
  std::unique_ptr<uint8_t[]> pixels;
  std::vector<uint8_t> row;
  ImageOrientation orientation = ImageOrientation::Up;
  jpeg_decompress_struct info;
  JpegError error;
};

ImagePtr decodeJpeg(std::span<const uint8_t> bytes, double scale) {
  // After a longjmp, the unique_ptr still frees the state and every buffer it holds.
  const auto state = std::make_unique<JpegDecodeState>();
  jpeg_decompress_struct& info = state->info;
  info.err = jpeg_std_error(&state->error.manager);
  state->error.manager.error_exit = jpegFail;
  state->error.manager.emit_message = jpegQuiet;
  // Non-zero only when jpegFail jumps here from inside a libjpeg call. Destroy releases libjpeg's
  // own memory.
  if (setjmp(state->error.jump)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  // Keeps APP1 segments, up to the 0xFFFF-byte limit, so that EXIF is in marker_list once the
  // header is read.
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // Each saved APP1 segment goes through exifOrientation in turn, and the result is stored.
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1) state->orientation = exifOrientation(marker->data, marker->data_length);
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // Non-CMYK data is decoded straight to RGBA through libjpeg-turbo's JCS_EXT_RGBA. Either way
  // output_components is 4, so the row buffer holds width × 4 bytes.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  // Checked before jpeg_start_decompress allocates anything for the image.
  if (uint64_t(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_start_decompress(&info);
  // The output size is only final after start_decompress.
  const size_t width = info.output_width, height = info.output_height;
  state->pixels = unfilledPixels(width * height * 4);
  state->row.resize(width * info.output_components);
  while (info.output_scanline < info.output_height) {
    size_t y = info.output_scanline;
    JSAMPROW rows[1] = {state->row.data()};
    // One scanline per call; the loop condition advances with output_scanline.
    jpeg_read_scanlines(&info, rows, 1);
    uint8_t* out = state->pixels.get() + y * width * 4;
    if (cmyk) {
      // Inverted CMYK as written by most encoders.
      for (size_t x = 0; x < width; ++x) {
        const uint8_t* p = &state->row[x * 4];
        // Each channel is multiplied by K/255. For example, (255, 128, 0, 128) gives (128, 64, 0).
        out[x * 4] = uint8_t(p[0] * p[3] / 255), out[x * 4 + 1] = uint8_t(p[1] * p[3] / 255);
        out[x * 4 + 2] = uint8_t(p[2] * p[3] / 255), out[x * 4 + 3] = 255;
      }
    } else {
      // Already RGBA, so the row is copied as is.
      std::memcpy(out, state->row.data(), width * 4);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The orientation from EXIF goes onto the Image, while the bitmap stays as stored.
  return decoded(width, height, std::move(state->pixels), scale, state->orientation);
}

ImagePtr decodeWebp(std::span<const uint8_t> bytes, double scale) {
  // Null when the WebP library cannot be opened, and then no WebP picture decodes.
  const WebPLibrary* webp = WebPLibrary::get();
  if (!webp) return nullptr;
  int width = 0, height = 0;
  if (!webp->getInfo(bytes.data(), bytes.size(), &width, &height)) return nullptr;
  if (width <= 0 || height <= 0 || uint64_t(width) * height > kMaxPixels) return nullptr;
  const size_t size = size_t(width) * height * 4;
  auto pixels = unfilledPixels(size);
  // The stride is width × 4, so rows are packed to match the Image layout.
  if (!webp->decodeRGBAInto(bytes.data(), bytes.size(), pixels.get(), size, width * 4)) return nullptr;
  return decoded(size_t(width), size_t(height), std::move(pixels), scale);
}

}  // namespace

ImageFormat Image::sniffFormat(std::span<const uint8_t> bytes) {
  // The 8-byte PNG signature. JPEG is recognised by the SOI marker FF D8 and the next marker's FF,
  // and WebP by a RIFF container with "WEBP" at offset 8.
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0) {
    return ImageFormat::WebP;
  }
  return ImageFormat::Unknown;
}

ImagePtr Image::decode(std::span<const uint8_t> bytes, double scale) {
  switch (sniffFormat(bytes)) {
    case ImageFormat::Png: return decodePng(bytes, scale);
    case ImageFormat::Jpeg: return decodeJpeg(bytes, scale);
    case ImageFormat::WebP: return decodeWebp(bytes, scale);
    case ImageFormat::Unknown: return nullptr;
  }
  // Reached only for a value outside the enumeration.
  return nullptr;
}

// Two passes: the first, with a null buffer, only stores the needed size in `size`; the second
// writes into a buffer of that size.
std::vector<uint8_t> Image::pngData() const {
  // An empty image encodes to an empty vector, not to a PNG.
  if (width_ == 0 || height_ == 0) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width_);
  image.height = png_uint_32(height_);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), 0, nullptr)) return {};
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels_.data(), 0, nullptr)) return {};
  // The second pass may write fewer bytes than it first reported, so the vector is cut to the real
  // length.
  bytes.resize(size);
  return bytes;
}

namespace {

// Lives on the heap for the same reason as JpegDecodeState. The buffer jpeg_mem_dest allocates is
// freed on success and after a jump.
struct JpegEncodeState {
  unsigned char* buffer = nullptr;  // allocated by libjpeg, freed here
  unsigned long size = 0;
  std::vector<uint8_t> row;
  jpeg_compress_struct info;
  JpegError error;
  ~JpegEncodeState() { std::free(buffer); }
};

}  // namespace

std::vector<uint8_t> Image::jpegData(double quality) const {
  if (width_ == 0 || height_ == 0) return {};
  const auto state = std::make_unique<JpegEncodeState>();
  jpeg_compress_struct& info = state->info;
  info.err = jpeg_std_error(&state->error.manager);
  state->error.manager.error_exit = jpegFail;
  state->error.manager.emit_message = jpegQuiet;
  // Sized before setjmp, so nothing on the stack changes between the jump point and a jump back.
  state->row.resize(size_t(width_) * 3);
  if (setjmp(state->error.jump)) {
    jpeg_destroy_compress(&info);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &state->buffer, &state->size);
  info.image_width = JDIMENSION(width_);
  info.image_height = JDIMENSION(height_);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so it must come after the colour space is set.
  jpeg_set_defaults(&info);
  // NaN counts as 0, then quality is clamped to 0...1 and scaled: 0.85 gives 85. 0 gives 0, raised
  // to libjpeg's lowest, 1, on the next line.
  const int q = int(std::lround(std::clamp(std::isnan(quality) ? 0.0 : quality, 0.0, 1.0) * 100));
  jpeg_set_quality(&info, std::max(1, q), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const uint8_t* in = &pixels_[size_t(info.next_scanline) * width_ * 4];
    uint8_t* row = state->row.data();
    for (int x = 0; x < width_; ++x) {
      // Not premultiplied: alpha goes over black, as the platform flattens it.
      unsigned a = in[x * 4 + 3];
      // Rounded c × a / 255. For example, c = 200 and a = 128 give 25727 / 255, which is 100.
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = uint8_t((in[x * 4 + c] * a + 127) / 255);
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Copied out before destroy; the state's destructor frees the libjpeg buffer.
  std::vector<uint8_t> bytes(state->buffer, state->buffer + state->size);
  jpeg_destroy_compress(&info);
  return bytes;
}

}  // namespace gfx
