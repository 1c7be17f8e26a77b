/*
 * Loads one questionnaire's server page for qID once the token checks out, and forwards each
 * "finished" bridge message to finishedBlock. The bridge is installed before the token check, so
 * it is in place whichever page loads. Nothing here removes the web view.
 */
#include "features/study/VQQuestionnaireDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQGetUrlFormat.h"
#include "platform/gfx/Color.h"

void VQQuestionnaireDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  view()->addSubview(webView_);
  setupWebView();
  VQUserHelper::sharedInstance().verifyTokenCallback(
      guarded<VQQuestionnaireDetailViewController>([](VQQuestionnaireDetailViewController& self, bool valid) {
        if (valid) self.loadWebViewData();
      }));
}

void VQQuestionnaireDetailViewController::setupWebView() {
  // The handler check keeps a second call from registering "finished" twice.
  if (!webView_ || webView_->hasBridgeHandler("finished")) return;
  webView_->setBridgeLoggingEnabled(true);
  webView_->setDelegate(sharedThis<VQQuestionnaireDetailViewController>());
  webView_->registerBridgeHandler(
      "finished", guarded<VQQuestionnaireDetailViewController>(
                      [](VQQuestionnaireDetailViewController& self, const base::Value&) {
                        // With no block set, the message is dropped.
                        if (self.finishedBlock) self.finishedBlock();
                      }));
}

void VQQuestionnaireDetailViewController::loadWebViewData() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = qID;
  if (auto url = VQGetUrlFormat::getURLWithURLPath(parameters, "paper/webSurveyCreate"); url && webView_) {
    webView_->loadRequest(*url);
  }
}

void VQQuestionnaireDetailViewController::webViewDidFinishLoad(ui::WebView& webView) {
  // The screen's title comes from the loaded page's own document title.
  setTitle(webView.documentTitle());
}
