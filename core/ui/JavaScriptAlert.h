#pragma once
// How web pages' JavaScript dialogs are answered in this client (the dialog category of the
// platform web view): an alert shows "提示" with the message and one button "确定", and nothing waits
// for the user; a confirm answers yes at once and shows nothing, so every confirmation of a page
// succeeds.
#include <string>

namespace ui {
class WebView;
}

namespace JavaScriptAlert {

void runJavaScriptAlertPanelWithMessage(ui::WebView& webView, const std::string& message);
bool runJavaScriptConfirmPanelWithMessage(ui::WebView& webView, const std::string& message);
// Makes every web view answer its dialogs so (done by registerCoreUIScreens).
void install();

}  // namespace JavaScriptAlert
