#pragma once
// The study pages the server renders: after the login check, a GET of the item's `ca` with "token"
// and "mid" (escaped) in the query, shown under a loading overlay. The video and study-office pages
// are just that; the material page adds the reading timer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/WebView.h"

class VQStudyWebPageViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";

  std::string ca;  // the page's request path, relative to the API base

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void loadWebViewData();
  // The item id sent as "mid".
  virtual std::string itemID() const = 0;

  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

  // The GET address of a page: API base, "/", path, "?", the parameters escaped; none when the
  // path is no safe relative path.
  static std::optional<std::string> pageURL(const std::string& path, const base::Value& parameters);

  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;

 protected:
  // Loads the address in the web view; nothing for none.
  void loadPage(const std::optional<std::string>& url);

 private:
  void showLoadOverlay();
  bool coverMessageShows() const;
  void dismissLoadOverlay();

  std::shared_ptr<ui::WebView> webView_;
  // The loading spinner this page showed (the overlay's show count then), while its load runs. The
  // load's end or leaving the page takes only that one away, never an overlay shown since: a message
  // the screen shows as it goes (the reading time recorded), or one of a screen pushed over it. A page
  // that comes back while its load still runs shows its spinner again.
  std::optional<uint64_t> loadOverlay_;
  // The overlay's show count when a screen covered the page, until the page comes back.
  std::optional<uint64_t> coveredAt_;
  // The message a screen that covered the page left on the overlay when the page came back (its show
  // count): while that same message is still up, the page's spinner does not replace it.
  std::optional<uint64_t> leftByCover_;
};

class VQStudyVideoDetailViewController : public VQStudyWebPageViewController {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyVideoDetailViewController";
  std::string newsID;
  std::string itemID() const override { return newsID; }
};

class VQStudyOfficeDetailViewController : public VQStudyWebPageViewController {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyOfficeDetailViewController";
  std::string dataID;
  std::string itemID() const override { return dataID; }
};
