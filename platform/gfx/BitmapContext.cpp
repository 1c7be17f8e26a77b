#include "platform/gfx/BitmapContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/gfx/CairoLibrary.h"

namespace gfx {
namespace {

// The system's CJK face: Chinese text is what the screens mostly show.
constexpr const char* kFontFamily = "Noto Sans CJK SC";
// The colour emoji face (its glyphs are pictures, drawn in their own colours).
constexpr const char* kEmojiFontFamily = "Noto Color Emoji";
constexpr char32_t kEmojiPresentationSelector = 0xFE0F;

// Pictographs of U+1F000...U+1FAFF show as emoji; other characters do when an emoji presentation
// selector follows them, or when the CJK face has no glyph for them.
bool prefersEmoji(char32_t c, char32_t next) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || next == kEmojiPresentationSelector;
}

cairo_operator_t toCairo(BlendMode mode) {
  switch (mode) {
    case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
  }
  return CAIRO_OPERATOR_OVER;
}

void addPath(const CairoLibrary& lib, cairo_t* cr, const Path& path) {
  lib.new_path(cr);
  for (const Path::Element& e : path.elements()) {
    switch (e.op) {
      case Path::Op::MoveTo: lib.move_to(cr, e.point.x, e.point.y); break;
      case Path::Op::LineTo: lib.line_to(cr, e.point.x, e.point.y); break;
      case Path::Op::QuadCurveTo: {
        double x0 = e.point.x, y0 = e.point.y;
        if (lib.has_current_point(cr)) lib.get_current_point(cr, &x0, &y0);
        // A quadratic curve as the cubic with the same shape.
        lib.curve_to(cr, x0 + 2.0 / 3 * (e.control1.x - x0), y0 + 2.0 / 3 * (e.control1.y - y0),
                     e.point.x + 2.0 / 3 * (e.control1.x - e.point.x), e.point.y + 2.0 / 3 * (e.control1.y - e.point.y),
                     e.point.x, e.point.y);
        break;
      }
      case Path::Op::CurveTo:
        lib.curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x, e.point.y);
        break;
      case Path::Op::Arc:
        // With y growing downwards, Cairo's increasing angles turn clockwise on screen.
        if (e.clockwise) {
          lib.arc(cr, e.point.x, e.point.y, e.radius, e.startAngle, e.endAngle);
        } else {
          lib.arc_negative(cr, e.point.x, e.point.y, e.radius, e.startAngle, e.endAngle);
        }
        break;
      case Path::Op::Close: lib.close_path(cr); break;
    }
  }
}

// Maps the stored bitmap (W × H pixels) onto its upright appearance.
cairo_matrix_t orientationMatrix(const CairoLibrary& lib, ImageOrientation orientation, double W, double H) {
  cairo_matrix_t m;
  switch (orientation) {
    case ImageOrientation::Up: lib.matrix_init(&m, 1, 0, 0, 1, 0, 0); break;
    case ImageOrientation::Down: lib.matrix_init(&m, -1, 0, 0, -1, W, H); break;
    case ImageOrientation::Left: lib.matrix_init(&m, 0, -1, 1, 0, 0, W); break;
    case ImageOrientation::Right: lib.matrix_init(&m, 0, 1, -1, 0, H, 0); break;
    case ImageOrientation::UpMirrored: lib.matrix_init(&m, -1, 0, 0, 1, W, 0); break;
    case ImageOrientation::DownMirrored: lib.matrix_init(&m, 1, 0, 0, -1, 0, H); break;
    case ImageOrientation::LeftMirrored: lib.matrix_init(&m, 0, 1, 1, 0, 0, 0); break;
    case ImageOrientation::RightMirrored: lib.matrix_init(&m, 0, -1, -1, 0, H, W); break;
  }
  return m;
}

// The image as a Cairo surface, or null when Cairo can make none of its size.
cairo_surface_t* surfaceFor(const CairoLibrary& lib, const Image& image) {
  cairo_surface_t* surface = lib.image_surface_create(CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight());
  lib.surface_flush(surface);
  unsigned char* data = lib.image_surface_get_data(surface);
  if (!data) {
    // Wider or taller than Cairo's surfaces go: an error surface set as the source would leave the
    // whole context unable to draw.
    lib.surface_destroy(surface);
    return nullptr;
  }
  const int stride = lib.image_surface_get_stride(surface);
  const std::span<const uint8_t> rgba = image.rgba();
  for (int y = 0; y < image.pixelHeight(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    const uint8_t* in = &rgba[size_t(y) * image.pixelWidth() * 4];
    for (int x = 0; x < image.pixelWidth(); ++x, in += 4) {
      uint32_t a = in[3];
      uint32_t r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  lib.surface_mark_dirty(surface);
  return surface;
}

std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Cairo keeps the faces it resolved through fontconfig for the life of the process; handing them
// back at exit keeps leak checkers quiet about memory that was never lost.
void releaseFontCachesAtExit(const CairoLibrary& lib) {
  // The table of the first library that drew text; tables are never freed.
  static const CairoLibrary* const registered = [&lib] {
    std::atexit([] {
      registered->debug_reset_static_data();
      if (registered->fcFini) registered->fcFini();
    });
    return &lib;
  }();
}

}  // namespace

struct BitmapContext::Impl {
  // Null when Cairo cannot be used: then nothing is drawn, as on a bitmap that could not be made,
  // and `failure` says why.
  const CairoLibrary* cairo = nullptr;
  std::string failure;
  std::vector<char32_t> missingGlyphs;
  Size size;
  double scale = 1;
  int pixelWidth = 0, pixelHeight = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  GraphicsState state;
  std::vector<GraphicsState> saved;

  ~Impl() {
    if (!cairo) return;
    cairo->destroy(cr);
    cairo->surface_destroy(surface);
  }

  void applyTransform() {
    cairo_matrix_t m;
    const AffineTransform& t = state.transform;
    cairo->matrix_init(&m, t.a * scale, t.b * scale, t.c * scale, t.d * scale, t.tx * scale, t.ty * scale);
    cairo->set_matrix(cr, &m);
  }

  // Selects the face and size for a code point; false when the face has no glyph for it.
  bool selectFace(const char* family, const Font& font, const std::string& text, cairo_glyph_t& glyph) {
    cairo->select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                            font.isBold() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo->set_font_size(cr, font.pointSize());
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_status_t status = cairo->scaled_font_text_to_glyphs(cairo->get_scaled_font(cr), 0, 0, text.data(),
                                                              int(text.size()), &glyphs, &count, nullptr, nullptr, nullptr);
    bool found = status == CAIRO_STATUS_SUCCESS && count == 1 && glyphs[0].index != 0;
    if (status == CAIRO_STATUS_SUCCESS && count >= 1) glyph = glyphs[0];
    cairo->glyph_free(glyphs);
    return found;
  }

  // Draws one code point on the baseline, from the face that has it. The text metrics, not the
  // face, decide how much room it gets: a glyph wider than its advance is drawn smaller to fit,
  // so what is drawn stays inside the frames that layout computed.
  void showGlyph(char32_t c, bool emojiFirst, const Font& font, double advance, Point origin, double obliqueness = 0) {
    const std::string text = utf8Of(c);
    const char* faces[] = {emojiFirst ? kEmojiFontFamily : kFontFamily, emojiFirst ? kFontFamily : kEmojiFontFamily};
    cairo_glyph_t glyph{};
    bool found = false;
    for (const char* family : faces) {
      if ((found = selectFace(family, font, text, glyph))) break;
    }
    if (!found) {
      missingGlyphs.push_back(c);
      selectFace(kFontFamily, font, text, glyph);  // its missing-glyph box marks the place
    }
    cairo_text_extents_t extents;
    cairo->glyph_extents(cr, &glyph, 1, &extents);
    if (extents.x_advance > advance + 1e-9) {
      cairo->set_font_size(cr, font.pointSize() * advance / extents.x_advance);
    }
    if (obliqueness == 0) {
      glyph.x = origin.x;
      glyph.y = origin.y;
      cairo->show_glyphs(cr, &glyph, 1);
      return;
    }
    // Sheared about its baseline: the glyph's foot stays where it stands, its top leans right.
    cairo->save(cr);
    cairo->translate(cr, origin.x, origin.y);
    cairo_matrix_t shear;
    cairo->matrix_init(&shear, 1, 0, -obliqueness, 1, 0, 0);
    cairo->transform(cr, &shear);
    glyph.x = 0;
    glyph.y = 0;
    cairo->show_glyphs(cr, &glyph, 1);
    cairo->restore(cr);
  }

  void setSource(const Color& c) {
    if (c.patternImage()) {
      setPatternSource(*c.patternImage(), c.alpha() * state.alpha);
      return;
    }
    cairo->set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha() * state.alpha);
  }

  // The picture repeated from the origin of the current coordinates, one tile its size in points,
  // faded by the alpha. A picture Cairo cannot take paints nothing.
  void setPatternSource(const Image& image, double alpha) {
    cairo_surface_t* tile = image.pixelWidth() > 0 && image.pixelHeight() > 0 ? surfaceFor(*cairo, image) : nullptr;
    if (!tile) {
      cairo->set_source_rgba(cr, 0, 0, 0, 0);
      return;
    }
    if (alpha < 1) {
      // The tile faded once, so that every repeat of it is.
      cairo_surface_t* faded = cairo->image_surface_create(CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight());
      cairo_t* painter = cairo->create(faded);
      cairo->set_source_surface(painter, tile, 0, 0);
      cairo->paint_with_alpha(painter, alpha);
      cairo->destroy(painter);
      cairo->surface_destroy(tile);
      tile = faded;
    }
    cairo_pattern_t* pattern = cairo->pattern_create_for_surface(tile);
    cairo->surface_destroy(tile);  // the pattern holds it
    cairo->pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo->pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // Points of the current coordinates to pixels of the picture.
    cairo_matrix_t toPicture;
    const double pixelsPerPoint = image.scale() > 0 ? image.scale() : 1;
    cairo->matrix_init(&toPicture, pixelsPerPoint, 0, 0, pixelsPerPoint, 0, 0);
    cairo->pattern_set_matrix(pattern, &toPicture);
    cairo->set_source(cr, pattern);
    cairo->pattern_destroy(pattern);
  }

  void applyStroke() {
    cairo->set_line_width(cr, state.lineWidth);
    cairo->set_line_cap(cr, state.lineCap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : state.lineCap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                               : CAIRO_LINE_CAP_BUTT);
    cairo->set_line_join(cr, state.lineJoin == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : state.lineJoin == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                 : CAIRO_LINE_JOIN_MITER);
    cairo->set_dash(cr, state.lineDash.data(), int(state.lineDash.size()), state.lineDashPhase);
    setSource(state.strokeColor);
  }
};

BitmapContext::BitmapContext(Size size, double scale, bool opaque) : impl_(std::make_unique<Impl>()) {
  impl_->size = size;
  impl_->scale = scale > 0 ? scale : 1;
  impl_->pixelWidth = std::max(0, int(std::ceil(size.width * impl_->scale - 1e-9)));
  impl_->pixelHeight = std::max(0, int(std::ceil(size.height * impl_->scale - 1e-9)));
  std::string reason;
  impl_->cairo = CairoLibrary::get(&reason);
  if (!impl_->cairo) {
    impl_->failure = "nothing can be drawn: " + reason;
    return;
  }
  const CairoLibrary& lib = *impl_->cairo;
  impl_->surface = lib.image_surface_create(CAIRO_FORMAT_ARGB32, impl_->pixelWidth, impl_->pixelHeight);
  // A bitmap that cannot be made leaves the context in Cairo's error state: drawing does nothing.
  if (cairo_status_t status = lib.surface_status(impl_->surface); status != CAIRO_STATUS_SUCCESS) {
    impl_->failure = "no bitmap of " + std::to_string(impl_->pixelWidth) + " × " +
                     std::to_string(impl_->pixelHeight) + " pixels: " + lib.status_to_string(status);
  }
  impl_->cr = lib.create(impl_->surface);
  if (opaque) {
    lib.set_source_rgb(impl_->cr, 1, 1, 1);
    lib.paint(impl_->cr);
  }
  impl_->applyTransform();
}

BitmapContext::~BitmapContext() = default;

Size BitmapContext::size() const { return impl_->size; }
double BitmapContext::scale() const { return impl_->scale; }
int BitmapContext::pixelWidth() const { return impl_->pixelWidth; }
int BitmapContext::pixelHeight() const { return impl_->pixelHeight; }
const std::string& BitmapContext::failure() const { return impl_->failure; }

ImagePtr BitmapContext::makeImage() const {
  const int w = impl_->pixelWidth, h = impl_->pixelHeight;
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  const unsigned char* data = nullptr;
  int stride = 0;
  if (const CairoLibrary* lib = impl_->cairo) {
    lib->surface_flush(impl_->surface);
    data = lib->image_surface_get_data(impl_->surface);
    stride = lib->image_surface_get_stride(impl_->surface);
  }
  for (int y = 0; y < h && data; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    uint8_t* out = &rgba[size_t(y) * w * 4];
    for (int x = 0; x < w; ++x, out += 4) {
      uint32_t p = row[x], a = p >> 24;
      if (a == 0) continue;  // stays 0, 0, 0, 0
      auto unpremultiply = [a](uint32_t v) { return uint8_t(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
      out[0] = unpremultiply((p >> 16) & 0xFF), out[1] = unpremultiply((p >> 8) & 0xFF);
      out[2] = unpremultiply(p & 0xFF), out[3] = uint8_t(a);
    }
  }
  return Image::make(w, h, std::move(rgba), impl_->scale);
}

void BitmapContext::saveState() {
  impl_->saved.push_back(impl_->state);
  if (impl_->cairo) impl_->cairo->save(impl_->cr);
}

void BitmapContext::restoreState() {
  if (impl_->saved.empty()) return;
  impl_->state = impl_->saved.back();
  impl_->saved.pop_back();
  if (impl_->cairo) impl_->cairo->restore(impl_->cr);
}

const GraphicsState& BitmapContext::state() const { return impl_->state; }

void BitmapContext::concatTransform(const AffineTransform& t) {
  impl_->state.transform = t.concat(impl_->state.transform);
  if (impl_->cairo) impl_->applyTransform();
}

void BitmapContext::setFillColor(const Color& c) { impl_->state.fillColor = c; }
void BitmapContext::setStrokeColor(const Color& c) { impl_->state.strokeColor = c; }
void BitmapContext::setLineWidth(double w) { impl_->state.lineWidth = w; }
void BitmapContext::setLineCap(LineCap cap) { impl_->state.lineCap = cap; }
void BitmapContext::setLineJoin(LineJoin join) { impl_->state.lineJoin = join; }
void BitmapContext::setLineDash(double phase, std::vector<double> lengths) {
  impl_->state.lineDashPhase = phase;
  impl_->state.lineDash = std::move(lengths);
}
void BitmapContext::setAlpha(double alpha) { impl_->state.alpha = std::clamp(alpha, 0.0, 1.0); }
void BitmapContext::setBlendMode(BlendMode mode) {
  impl_->state.blendMode = mode;
  if (impl_->cairo) impl_->cairo->set_operator(impl_->cr, toCairo(mode));
}

void BitmapContext::fillRect(const Rect& r) { fillPath(Path::rect(r)); }
void BitmapContext::strokeRect(const Rect& r) { strokePath(Path::rect(r)); }

void BitmapContext::clearRect(const Rect& r) {
  if (!impl_->cairo) return;
  const CairoLibrary& lib = *impl_->cairo;
  cairo_t* cr = impl_->cr;
  lib.save(cr);
  lib.set_operator(cr, CAIRO_OPERATOR_CLEAR);
  lib.rectangle(cr, r.x(), r.y(), r.width(), r.height());
  lib.fill(cr);
  lib.restore(cr);
}

void BitmapContext::fillPath(const Path& path, bool evenOdd) {
  if (!impl_->cairo) return;
  const CairoLibrary& lib = *impl_->cairo;
  cairo_t* cr = impl_->cr;
  addPath(lib, cr, path);
  lib.set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  impl_->setSource(impl_->state.fillColor);
  lib.fill(cr);
}

void BitmapContext::strokePath(const Path& path) {
  if (!impl_->cairo) return;
  const CairoLibrary& lib = *impl_->cairo;
  cairo_t* cr = impl_->cr;
  addPath(lib, cr, path);
  impl_->applyStroke();
  lib.stroke(cr);
}

void BitmapContext::clipToRect(const Rect& r) { clipToPath(Path::rect(r)); }

void BitmapContext::clipToPath(const Path& path) {
  if (!impl_->cairo) return;
  addPath(*impl_->cairo, impl_->cr, path);
  impl_->cairo->clip(impl_->cr);
}

void BitmapContext::drawImage(const ImagePtr& image, const Rect& r) {
  if (!impl_->cairo || !image || image->pixelWidth() == 0 || image->pixelHeight() == 0 || r.isEmpty()) return;
  const CairoLibrary& lib = *impl_->cairo;
  cairo_t* cr = impl_->cr;
  const double W = image->pixelWidth(), H = image->pixelHeight();
  const double uprightW = image->isTransposed() ? H : W, uprightH = image->isTransposed() ? W : H;
  cairo_surface_t* surface = surfaceFor(lib, *image);
  if (!surface) return;
  lib.save(cr);
  lib.rectangle(cr, r.x(), r.y(), r.width(), r.height());
  lib.clip(cr);
  lib.translate(cr, r.x(), r.y());
  lib.scale(cr, r.width() / uprightW, r.height() / uprightH);
  cairo_matrix_t orientation = orientationMatrix(lib, image->orientation(), W, H);
  lib.transform(cr, &orientation);
  lib.set_source_surface(cr, surface, 0, 0);
  cairo_pattern_t* pattern = lib.get_source(cr);
  lib.pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // Pixel for pixel (a whole-number placement at one device pixel per image pixel) stays exact.
  cairo_matrix_t device;
  lib.get_matrix(cr, &device);
  bool oneToOne = std::fabs(std::fabs(device.xx) + std::fabs(device.xy) - 1) < 1e-9 &&
                  std::fabs(std::fabs(device.yx) + std::fabs(device.yy) - 1) < 1e-9 &&
                  std::fabs(device.x0 - std::round(device.x0)) < 1e-9 && std::fabs(device.y0 - std::round(device.y0)) < 1e-9;
  lib.pattern_set_filter(pattern, oneToOne ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  lib.paint_with_alpha(cr, impl_->state.alpha);
  lib.restore(cr);
  lib.surface_destroy(surface);
}

void BitmapContext::drawText(const AttributedString& text, const Rect& r, TextAlignment alignment, int maxLines) {
  TextLayoutOptions options;
  options.maxWidth = r.width();
  options.maxHeight = r.height();
  options.maxLines = maxLines;
  if (!impl_->cairo) return;
  const CairoLibrary& lib = *impl_->cairo;
  TextLayout layout = TextMetrics::layout(text, options);
  cairo_t* cr = impl_->cr;
  releaseFontCachesAtExit(lib);
  const std::u16string& s = text.utf16();
  for (const TextLine& line : layout.lines) {
    double x = r.x();
    if (alignment == TextAlignment::Center) x += (r.width() - line.width) / 2;
    if (alignment == TextAlignment::Right) x += r.width() - line.width;
    double baseline = r.y() + line.baseline;
    for (size_t i = line.range.location; i < line.range.end();) {
      char32_t c = s[i];
      size_t units = 1;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
        units = 2;
      }
      TextAttributes attributes = text.attributesAt(i);
      Font font = attributes.font.value_or(TextMetrics::kDefaultFont);
      if (c == AttributedString::kAttachmentCharacter && attributes.attachment) {
        const TextAttachment& attachment = *attributes.attachment;
        Size size = attachment.layoutSize();
        drawImage(attachment.image ? attachment.image : Image::named(attachment.imageName),
                  Rect{x, baseline - attachment.bounds.y() - size.height, size.width, size.height});
        x += size.width;
      } else {
        double advance = TextMetrics::advance(c, font);
        if (advance > 0 && c != U' ' && c != U'\t' && c != 0xA0) {
          impl_->setSource(attributes.foregroundColor.value_or(Color::blackColor()));
          char32_t next = i + units < s.size() ? s[i + units] : 0;
          impl_->showGlyph(c, prefersEmoji(c, next), font, advance, {x, baseline}, attributes.obliqueness.value_or(0));
        }
        x += advance;
      }
      i += units;
    }
  }
  lib.new_path(cr);
}

const std::vector<char32_t>& BitmapContext::missingGlyphs() const { return impl_->missingGlyphs; }

void BitmapContext::beginTransparencyLayer() {
  // The layer's state starts as the context's; only what it draws is set aside.
  if (impl_->cairo) impl_->cairo->push_group(impl_->cr);
}

void BitmapContext::endTransparencyLayer(const std::optional<Shadow>& shadow) {
  if (!impl_->cairo) return;
  const CairoLibrary& lib = *impl_->cairo;
  cairo_t* cr = impl_->cr;
  cairo_pattern_t* layer = lib.pop_group(cr);
  lib.save(cr);
  lib.set_operator(cr, CAIRO_OPERATOR_OVER);
  if (shadow) {
    // The offset is in points of the current space, as the layer's pixels are.
    lib.save(cr);
    lib.translate(cr, shadow->offset.width, shadow->offset.height);
    impl_->setSource(shadow->color);
    lib.mask(cr, layer);
    lib.restore(cr);
  }
  lib.set_source(cr, layer);
  lib.paint(cr);
  lib.restore(cr);
  lib.pattern_destroy(layer);
}

}  // namespace gfx
