/*
 * Answers web-page dialogs. An alert builds a one-button alert view and shows it, returning at
 * once. A confirm returns true without looking at the message. install hands both functions to the
 * platform web view as plain function pointers.
 */
#include "core/ui/JavaScriptAlert.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/WebView.h"

namespace JavaScriptAlert {

void runJavaScriptAlertPanelWithMessage(ui::WebView&, const std::string& message) {
  ui::AlertView::make("提示", message, "确定")->show();
}

bool runJavaScriptConfirmPanelWithMessage(ui::WebView&, const std::string&) { return true; }

void install() {
  ui::WebView::setJavaScriptPanels(&runJavaScriptAlertPanelWithMessage, &runJavaScriptConfirmPanelWithMessage);
}

}  // namespace JavaScriptAlert
