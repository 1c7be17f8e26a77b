#pragma once
// One web page parsed, laid out at a width and drawn: the HTML and CSS engine behind the web view.
// Pictures are asked for through the request callback (absolute http(s) addresses only) and handed
// back with setImage; the page is then laid out again, since a picture's size changes the page.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace gfx {
class DrawingContext;
}

namespace ui::web {

class HtmlDocument {
 public:
  using ImageRequest = std::function<void(const std::string& url)>;

  // Parses the page; relative addresses in it stand against baseURL (or a <base> element's).
  HtmlDocument(const std::string& html, const std::string& baseURL, ImageRequest requestImage = {});
  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  // Lays the page out at the width (points) unless it already is; answers the page's height.
  double layout(double width, double viewportHeight = 0);
  // The height of the laid-out page: what "document.body.scrollHeight" gives (the whole page, the
  // body's margins included), and the body's own border box ("document.body.offsetHeight").
  double height() const { return height_; }
  double bodyHeight() const;
  double width() const { return width_; }

  // Draws the laid-out page with its top left at the origin; only what meets the clip is drawn.
  void draw(gfx::DrawingContext& context, const gfx::Rect& clip);

  // A picture has arrived (none when it failed); the next layout takes its size.
  void setImage(const std::string& url, gfx::ImagePtr image);

  // The link under the point (in page coordinates): its href resolved against the page when it can
  // be, else as written. None when no link is there.
  std::optional<std::string> linkAt(gfx::Point point);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  double width_ = -1;
  double height_ = 0;
  bool stale_ = true;
};

}  // namespace ui::web
