/*
 * Owns one parsed page and its HtmlContainer, and drives litehtml through them. layout renders at
 * a width and caches the height until the width changes or setImage marks the page stale. draw
 * hands the context to the container for the duration of litehtml's draw. linkAt fakes a press and
 * release at a point and collects the href the container recorded.
 */
#include "platform/ui/web/HtmlDocument.h"

#include <cmath>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/web/HtmlContainer.h"

namespace ui::web {

// The document keeps a pointer to container, so both live together here with the container
// declared first.
struct HtmlDocument::Engine {
  Engine(const std::string& baseURL, ImageRequest request) : container(baseURL, std::move(request)) {}
  HtmlContainer container;
  litehtml::document::ptr document;
};

HtmlDocument::HtmlDocument(const std::string& html, const std::string& baseURL, ImageRequest requestImage)
    : engine_(std::make_unique<Engine>(baseURL, std::move(requestImage))) {
  engine_->document =
      litehtml::document::createFromUTF8(html.c_str(), &engine_->container, &HtmlContainer::engineContext());
}

// Resetting explicitly makes the order visible: the document's teardown calls back into the
// container still alive beside it.
HtmlDocument::~HtmlDocument() {
  // The document calls into its container while it goes; the container must outlive it.
  if (engine_) engine_->document.reset();
}

// Only the width is compared, so a change of viewportHeight alone, without setImage, reuses the
// last layout.
double HtmlDocument::layout(double width, double viewportHeight) {
  width = std::max(0.0, width);
  if (!stale_ && width == width_) return height_;
  engine_->container.setViewport(width, viewportHeight);
  // Re-evaluates media queries against the viewport just set before rendering at the floored
  // width.
  engine_->document->media_changed();
  engine_->document->render(int(std::floor(width)));
  width_ = width;
  height_ = std::max(0, engine_->document->height());
  stale_ = false;
  return height_;
}

double HtmlDocument::bodyHeight() const {
  auto root = engine_->document->root();
  auto body = root ? root->select_one("body") : nullptr;
  return body ? body->get_placement().height : height_;
}

void HtmlDocument::draw(gfx::DrawingContext& context, const gfx::Rect& clip) {
  // The first draw without a layout finds width_ at -1 and lays out at width 0.
  if (stale_) layout(std::max(0.0, width_));
  // Floors the origin and rounds the size up plus one so partly covered pixels are redrawn: x 10.5
  // and width 20.2 become x 10 and width 22.
  const litehtml::position area(int(std::floor(clip.x())), int(std::floor(clip.y())), int(std::ceil(clip.width())) + 1,
                                int(std::ceil(clip.height())) + 1);
  engine_->container.beginDraw(context);
  engine_->document->draw(reinterpret_cast<litehtml::uint_ptr>(&context), 0, 0, &area);
  engine_->container.endDraw();
}

void HtmlDocument::setImage(const std::string& url, gfx::ImagePtr image) {
  if (!image) return;
  engine_->container.setImage(url, std::move(image));
  // The next layout or draw re-renders so the picture's real size replaces 0×0.
  stale_ = true;
}

std::optional<std::string> HtmlDocument::linkAt(gfx::Point point) {
  // The engine reports an anchor when a press and a release land on it.
  const int x = int(std::floor(point.x)), y = int(std::floor(point.y));
  litehtml::position::vector redraw;
  engine_->document->on_lbutton_down(x, y, x, y, redraw);
  engine_->document->on_lbutton_up(x, y, x, y, redraw);
  // Leaving clears the hover and active state the fake press set, so the page does not stay
  // pressed.
  engine_->document->on_mouse_leave(redraw);
  auto href = engine_->container.takeTappedLink();
  if (!href) return std::nullopt;
  // Falls back to the href as written when it cannot be resolved against the base.
  if (auto resolved = engine_->container.resolve(*href)) return resolved;
  return href;
}

}  // namespace ui::web
