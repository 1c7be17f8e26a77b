#pragma once
// The page engine's window on this platform: fonts and text sizes from the one text-metrics model
// (so a page measures the way labels do, Chinese text in the CJK font), drawing through a
// DrawingContext, pictures from a store the page's owner fills as they arrive, and the address of
// a tapped link. Only HtmlDocument.cpp and the benchmarks see this header.
#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/DrawingContext.h"

namespace ui::web {

class HtmlContainer : public litehtml::document_container {
 public:
  // Called once per absolute http(s) address of a picture the page shows.
  using ImageRequest = std::function<void(const std::string& url)>;

  HtmlContainer(std::string baseURL, ImageRequest requestImage);

  // The viewport the page is laid out in (points; one CSS pixel is one point).
  void setViewport(double width, double height) { viewport_ = {width, height}; }
  // The picture at an absolute address has arrived (none: it failed and stays empty).
  void setImage(const std::string& url, gfx::ImagePtr image);
  // The reference resolved against the page's base address (a <base> element's, else the page's).
  std::optional<std::string> resolve(const std::string& reference, const std::string& base = "") const;
  const std::string& baseURL() const { return baseURL_; }

  // Set while a draw is under way.
  void beginDraw(gfx::DrawingContext& context) { context_ = &context; }
  void endDraw();

  // The href of the last link the engine reported tapped, as written in the page.
  std::optional<std::string> takeTappedLink();

  static litehtml::context& engineContext();

  // litehtml::document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override {}
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                  const std::function<void(const litehtml::tchar_t*)>& on_space) override;

 private:
  struct FontEntry {
    gfx::Font font;
    unsigned decoration = 0;
  };
  const FontEntry& font(litehtml::uint_ptr handle) const;
  gfx::ImagePtr image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;

  std::string pageURL_;
  std::string baseURL_;
  ImageRequest requestImage_;
  std::vector<FontEntry> fonts_;
  std::map<std::string, gfx::ImagePtr> images_;
  std::set<std::string> requested_;
  gfx::Size viewport_;
  gfx::DrawingContext* context_ = nullptr;
  int clipDepth_ = 0;
  std::optional<std::string> tappedLink_;
};

}  // namespace ui::web
