/*
 * Shows a quiz as a server web page and tracks whether that page has reported completion.
 * viewDidLoad builds the web view and installs the "finished" bridge handler. Once the token
 * checks out, it either creates today's paper through createQuestionPaper or loads the given paper
 * directly, and both routes end in loadWebViewDataWithQID. isFinished_ is set only by the bridge
 * handler, and back reads it to decide whether leaving needs a warning. viewDidDisappear tears the
 * web view down, so any later call that needs it does nothing.
 */
#include "features/study/VQAnswerDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/gfx/Color.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"

void VQAnswerDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  isFinished_ = false;
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  view()->addSubview(webView_);
  // An invalid token loads nothing, so the page stays blank.
  VQUserHelper::sharedInstance().verifyTokenCallback(
      guarded<VQAnswerDetailViewController>([](VQAnswerDetailViewController& self, bool valid) {
        if (!valid) return;
        if (self.aID.empty()) {
          self.createQuestionPaper();
        } else {
          self.loadWebViewDataWithQID(self.aID);
        }
      }));
  setupWebView();
}

void VQAnswerDetailViewController::setupWebView() {
  // The handler check keeps a repeated call from registering the bridge twice, and after
  // viewDidDisappear the null web view ends the call here too.
  if (!webView_ || webView_->hasBridgeHandler("finished")) return;
  webView_->setBridgeLoggingEnabled(true);
  webView_->setDelegate(sharedThis<VQAnswerDetailViewController>());
  webView_->registerBridgeHandler("finished", guarded<VQAnswerDetailViewController>(
                                                  [](VQAnswerDetailViewController& self, const base::Value&) {
                                                    self.isFinished_ = true;
                                                  }));
}

void VQAnswerDetailViewController::createQuestionPaper() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  using Self = VQAnswerDetailViewController;
  VQNetworking::sharedInstance().POST(
      "paper/myQuizCreate", parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* data = base::member(reply, "data");
        const std::string paperID = data && data->is_object() ? base::stringValue(*data, "paperid") : "";
        // A success that names no paper made none: there is no page to load.
        if (paperID.empty()) {
          VQProgressHUD::showErrorWithStatus("试卷生成失败");
          return;
        }
        self.loadWebViewDataWithQID(paperID);
      }),
      guarded<Self>([](Self&, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQAnswerDetailViewController::loadWebViewDataWithQID(const std::string& paperID) {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = paperID;
  // With no URL, or with the web view already torn down, the request is skipped without any
  // message.
  if (auto url = VQGetUrlFormat::getURLWithURLPath(parameters, "paper/webQuestionCreate"); url && webView_) {
    webView_->loadRequest(*url);
  }
}

void VQAnswerDetailViewController::back(ui::BarButtonItem* sender) {
  // A practice paper (non-empty aID) or a completed quiz leaves at once. Only an unfinished daily
  // quiz asks first, warning that quitting now earns no points.
  if (!aID.empty() || isFinished_) {
    VQBaseViewController::back(sender);
    return;
  }
  auto alert = ui::AlertView::make("答题尚未完成，此时退出无积分奖励", "", "取消", {"退出"});
  alert->subscribeButtonClicked(guarded<VQAnswerDetailViewController>(
      [](VQAnswerDetailViewController& self, ui::AlertView&, int index) {
        // The qualified call goes straight to the base class's back, which skips this override so
        // the alert does not come up again. Index 1 is the "退出" button; any other choice stays on
        // the page.
        if (index == 1) self.VQBaseViewController::back(nullptr);
      }));
  alert->show();
}

void VQAnswerDetailViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  // A page that is gone reports nothing more.
  if (!webView_) return;
  webView_->removeBridgeHandlers();
  webView_->setDelegate({});
  webView_.reset();
}
