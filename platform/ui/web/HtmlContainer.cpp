/*
 * Adapts the litehtml engine to the platform: the engine calls the document_container overrides to
 * make fonts, measure and split text, and draw text, list markers, backgrounds and borders. Font
 * handles are positions in fonts_ plus one. Pictures are requested once per resolved http(s)
 * address, and later found in images_ under that same address once setImage stores them. Clip
 * calls only act between beginDraw and endDraw, and endDraw unwinds any still open. A tapped
 * anchor's href waits in tappedLink_ until takeTappedLink collects it.
 */
#include "platform/ui/web/HtmlContainer.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>

#include "platform/gfx/LineBreakRules.h"
#include "platform/net/UrlReference.h"

namespace ui::web {
namespace {

// The defaults every page starts from (the engine ships none): block and inline elements, heading
// sizes, lists, tables, links, and the elements that show nothing.
constexpr const char* kDefaultStyles = R"CSS(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, article, aside, footer, header, nav, section, figure,
figcaption, main { display: block; }
head, script, style, title, meta, link, template, noscript { display: none; }
html { color: black; }
body { margin: 8px; line-height: normal; }
p, blockquote, ul, ol, dl, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
center { text-align: center; }
hr { border-top: 1px solid gray; margin-top: 0.5em; margin-bottom: 0.5em; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
a { color: #0000EE; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
caption { display: table-caption; text-align: center; }
)CSS";

// Alpha arrives as 0–255 and gfx wants 0–1, so 255 maps to 1.0 and 128 maps to about 0.502.
gfx::Color colorOf(const litehtml::web_color& c) { return gfx::Color::rgb255(c.red, c.green, c.blue, c.alpha / 255.0); }

// Widens litehtml's integer box to the double-based gfx rectangle without moving or resizing it.
gfx::Rect rectOf(const litehtml::position& p) { return {double(p.x), double(p.y), double(p.width), double(p.height)}; }

// The length in bytes of the UTF-8 sequence starting with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  // A lead byte from 0xF8 upward, like a continuation byte below 0xC0, counts as a single byte, so
  // a malformed sequence still advances.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Keeps the payload bits of each byte: 5 from a 2-byte lead, 4 from a 3-byte lead, 3 from a 4-byte
// lead, and 6 from each following byte. Length 1 returns the byte unchanged.
char32_t decode(const char* s, size_t length) {
  const auto b = [s](size_t i) { return static_cast<unsigned char>(s[i]); };
  switch (length) {
    case 2: return char32_t(b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return char32_t(b(0) & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    case 4: return char32_t(b(0) & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 | char32_t(b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    default: return b(0);
  }
}

// The handle litehtml passes back to the drawing callbacks is the DrawingContext address that
// HtmlDocument::draw gave it.
gfx::DrawingContext* contextOf(litehtml::uint_ptr hdc) { return reinterpret_cast<gfx::DrawingContext*>(hdc); }

}  // namespace

// pageURL_ is declared before baseURL_, so it is initialised first and copies the address before
// baseURL_ moves it out.
HtmlContainer::HtmlContainer(std::string baseURL, ImageRequest requestImage)
    : pageURL_(baseURL), baseURL_(std::move(baseURL)), requestImage_(std::move(requestImage)) {}

// The function-local static runs its initialiser once, even across threads. Every document
// therefore shares one context with the master stylesheet already loaded.
litehtml::context& HtmlContainer::engineContext() {
  static litehtml::context* context = [] {
    auto* made = new litehtml::context();  // lives for the process; never changes once loaded
    made->load_master_stylesheet(kDefaultStyles);
    return made;
  }();
  return *context;
}

// A null picture is dropped, so a failed load leaves no entry and get_image_size keeps answering
// 0×0.
void HtmlContainer::setImage(const std::string& url, gfx::ImagePtr image) {
  if (image) images_[url] = std::move(image);
}

// An empty base means the current base address, which is a <base> element's if set_base_url
// accepted one, else the page's.
std::optional<std::string> HtmlContainer::resolve(const std::string& reference, const std::string& base) const {
  return net::resolveURL(base.empty() ? baseURL_ : base, reference);
}

// Pops any clips the engine left open so the caller's context gets back the state it had before
// drawing. Clearing context_ then makes later clip calls do nothing.
void HtmlContainer::endDraw() {
  while (clipDepth_ > 0) del_clip();
  context_ = nullptr;
}

// Reading clears the stored link, so each tap is reported once.
std::optional<std::string> HtmlContainer::takeTappedLink() { return std::exchange(tappedLink_, std::nullopt); }

// Handles start at 1, so 0 or any handle never issued falls back to a default-constructed entry
// instead of indexing out of range.
const HtmlContainer::FontEntry& HtmlContainer::font(litehtml::uint_ptr handle) const {
  static const FontEntry fallback;
  return handle > 0 && handle <= fonts_.size() ? fonts_[handle - 1] : fallback;
}

// delete_font does nothing, so entries are never removed and every handle handed out stays valid
// for the container's life.
litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style,
                                              unsigned int decoration, litehtml::font_metrics* fm) {
  // One family for every face name: the platform draws Latin and CJK text with its own pair of faces.
  const gfx::Font f(std::max(1, size), weight >= 600);
  // Metrics are rounded to whole pixels, since litehtml lays out in integers. The descender is
  // negated because litehtml wants it as a positive distance below the baseline.
  if (fm) {
    fm->ascent = int(std::lround(f.ascender()));
    fm->descent = int(std::lround(-f.descender()));
    fm->height = int(std::lround(f.lineHeight()));
    fm->x_height = int(std::lround(f.xHeight()));
    fm->draw_spaces = decoration != 0;
  }
  // The handle is the new size, which is the entry's index plus one; the first font gets handle 1.
  fonts_.push_back({f, decoration});
  return fonts_.size();
}

// Rounds up so the engine never reserves less room than the text takes to draw.
int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  return int(std::ceil(gfx::TextMetrics::width(text, font(hFont).font)));
}

// The engine gives pos as the top of the text box, so ascender offsets below measure from the
// baseline.
void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  auto* context = contextOf(hdc);
  const FontEntry& entry = font(hFont);
  const gfx::Color paint = colorOf(color);
  context->drawText(text, {double(pos.x), double(pos.y)}, entry.font, paint);
  if (entry.decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) {
    const double width = gfx::TextMetrics::width(text, entry.font);
    // The stroke scales with the size but never thins below one point: 16pt gives 1, and 32pt
    // gives 2.
    const double thickness = std::max(1.0, entry.font.pointSize() / 16);
    context->saveState();
    context->setFillColor(paint);
    if (entry.decoration & litehtml::font_decoration_underline) {
      // The underline sits one stroke below the baseline.
      context->fillRect({double(pos.x), pos.y + entry.font.ascender() + thickness, width, thickness});
    }
    if (entry.decoration & litehtml::font_decoration_linethrough) {
      // The line-through crosses at half the x-height above the baseline.
      context->fillRect({double(pos.x), pos.y + entry.font.ascender() - entry.font.xHeight() / 2, width, thickness});
    }
    context->restoreState();
  }
}

// A point is 1/72 inch and a CSS pixel is 1/96 inch, so 12pt becomes 16px.
int HtmlContainer::pt_to_px(int pt) const { return int(std::lround(pt * 96.0 / 72.0)); }

// Bullet shapes fill or stroke the marker box the engine computed. Any other list type is drawn as
// a decimal number.
void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  auto* context = contextOf(hdc);
  context->saveState();
  context->setFillColor(colorOf(marker.color));
  context->setStrokeColor(colorOf(marker.color));
  const gfx::Rect box = rectOf(marker.pos);
  switch (marker.marker_type) {
    case litehtml::list_style_type_none: break;
    case litehtml::list_style_type_circle: context->strokeEllipse(box); break;
    case litehtml::list_style_type_disc: context->fillEllipse(box); break;
    case litehtml::list_style_type_square: context->fillRect(box); break;
    default: {
      // Numbered lists: the item's number right-aligned before its text.
      const gfx::Font& f = font(marker.font).font;
      const std::string label = std::to_string(marker.index) + ".";
      const double width = gfx::TextMetrics::width(label, f);
      // The label's right edge meets the box's right edge, and its line is centred on the box's
      // vertical middle.
      context->drawText(label, {box.maxX() - width, box.y() + box.height() / 2 - f.lineHeight() / 2}, f,
                        colorOf(marker.color));
    }
  }
  context->restoreState();
}

// The dedupe set is only updated after the scheme check passes, so rejected addresses are never
// recorded, and each accepted address reaches the callback at most once.
void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // Only web addresses are fetched: a page may not read the device's files or start other loads.
  auto url = resolve(src ? src : "", baseurl ? baseurl : "");
  if (!url || !net::isHttpScheme(*url) || !requested_.insert(*url).second) return;
  if (requestImage_) requestImage_(*url);
}

// Looks up by the same resolved address load_image requested, so setImage must be given that
// absolute address.
gfx::ImagePtr HtmlContainer::image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
  auto url = resolve(src ? src : "", baseurl ? baseurl : "");
  if (!url) return nullptr;
  auto it = images_.find(*url);
  return it == images_.end() ? nullptr : it->second;
}

// Until the picture arrives the size is 0×0. HtmlDocument::setImage marks the layout stale so the
// next layout picks up the real size.
void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  if (auto picture = image(src, baseurl)) {
    const gfx::Size size = picture->size();
    sz.width = int(std::lround(size.width));
    sz.height = int(std::lround(size.height));
  } else {
    sz.width = sz.height = 0;
  }
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  auto* context = contextOf(hdc);
  // A fully transparent colour skips the fill altogether.
  if (bg.color.alpha > 0) {
    context->saveState();
    context->setFillColor(colorOf(bg.color));
    context->fillRect(rectOf(bg.clip_box));
    context->restoreState();
  }
  if (bg.image.empty()) return;
  auto picture = image(bg.image.c_str(), bg.baseurl.c_str());
  if (!picture) return;
  // The image is drawn once at the engine's position and size, clipped to the background's clip
  // box.
  context->saveState();
  context->clipToRect(rectOf(bg.clip_box));
  context->drawImage(picture, {double(bg.position_x), double(bg.position_y), double(bg.image_size.width),
                               double(bg.image_size.height)});
  context->restoreState();
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& pos, bool) {
  auto* context = contextOf(hdc);
  // Each side is a plain filled rectangle in the border colour. none and hidden, or a width of
  // zero or less, draw nothing, and every other style is painted the same way.
  const auto side = [context](const litehtml::border& b, const gfx::Rect& r) {
    if (b.width <= 0 || b.style == litehtml::border_style_none || b.style == litehtml::border_style_hidden) return;
    context->saveState();
    context->setFillColor(colorOf(b.color));
    context->fillRect(r);
    context->restoreState();
  };
  const double x = pos.x, y = pos.y, w = pos.width, h = pos.height;
  // Top and bottom span the full width and left and right the full height, so the corners are
  // painted by both sides that meet there.
  side(borders.top, {x, y, w, double(borders.top.width)});
  side(borders.bottom, {x, y + h - borders.bottom.width, w, double(borders.bottom.width)});
  side(borders.left, {x, y, double(borders.left.width), h});
  side(borders.right, {x + w - borders.right.width, y, double(borders.right.width), h});
}

void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url) {
  // A null or empty href keeps the current base address.
  if (!base_url || !*base_url) return;
  // Resolving against the page address rather than the current base keeps a second <base> from
  // compounding on the first. An address that fails to resolve leaves the base unchanged.
  if (auto resolved = net::resolveURL(pageURL_, base_url)) baseURL_ = *resolved;
}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  // Stored exactly as written; HtmlDocument::linkAt resolves it.
  tappedLink_ = url ? url : "";
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Case only changes for the Latin letters; other scripts have none to change.
  switch (tt) {
    case litehtml::text_transform_uppercase:
      for (auto& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
      break;
    case litehtml::text_transform_lowercase:
      for (auto& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
      break;
    // Only the text's first byte is raised here.
    case litehtml::text_transform_capitalize:
      if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
      break;
    default: break;
  }
}

// Border radii and the valid_x/valid_y flags are ignored, so the clip is always the plain
// rectangle. Each accepted call saves state once, which del_clip later restores.
void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  if (!context_) return;
  context_->saveState();
  context_->clipToRect(rectOf(pos));
  ++clipDepth_;
}

void HtmlContainer::del_clip() {
  // Unmatched pops are ignored, so the context's saved-state stack never goes below what beginDraw
  // found.
  if (!context_ || clipDepth_ == 0) return;
  context_->restoreState();
  --clipDepth_;
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
  // The viewport from setViewport, truncated to whole pixels.
  client = litehtml::position(0, 0, int(viewport_.width), int(viewport_.height));
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // Device size is reported equal to the viewport, so device-width media queries see the web
  // view's width.
  media.width = media.device_width = int(viewport_.width);
  media.height = media.device_height = int(viewport_.height);
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  // Fixed Chinese language and culture for :lang matching.
  language = "zh";
  culture = "zh-CN";
}

void HtmlContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
  // Words end at white space as in any page, and between two characters where a label's line may
  // break (CJK text anywhere, but no closing mark starting a line nor an opening one ending it), so
  // that a page wraps Chinese text as the platform's labels wrap it.
  std::string word;
  // Zero means nothing visible yet, so the first visible character after a flush never breaks away
  // from an empty word.
  char32_t previous = 0;  // the word's last visible character
  const auto flush = [&] {
    if (!word.empty()) on_word(word.c_str());
    word.clear();
    previous = 0;
  };
  for (const char* p = text; *p;) {
    // Clamping by strlen keeps a sequence cut off at the end of the string from reading past its
    // terminator.
    const size_t length = std::min(sequenceLength(static_cast<unsigned char>(*p)), std::strlen(p));
    const char32_t c = decode(p, length);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      flush();
      const char space[2] = {char(c), 0};
      // Each white-space character becomes its own one-character space token, after the word
      // before it is flushed.
      on_space(space);
    } else {
      const bool visible = !gfx::TextMetrics::isZeroWidth(c);
      // A zero-width character joins the current word without becoming previous, so the break
      // decision compares the two visible characters on either side of it. When mayBreakBetween
      // allows a break between two CJK characters, each becomes a separate word.
      if (visible && previous && gfx::mayBreakBetween(previous, c)) flush();
      word.append(p, length);
      if (visible) previous = c;
    }
    p += length;
  }
  // Emits a trailing word that no space followed.
  flush();
}

}  // namespace ui::web
