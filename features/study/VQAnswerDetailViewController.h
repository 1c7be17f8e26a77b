#pragma once
// The quiz page ("VQAnswerDetailViewController" of the storyboard "Study"): a server page for a
// practice paper (`aID`) or, without one, for today's quiz, which is created first. The page says
// through the bridge ("finished") that the answers are complete; leaving today's quiz before that
// asks first.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/WebView.h"

class VQAnswerDetailViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQAnswerDetailViewController";

  std::string aID;

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  void back(ui::BarButtonItem* sender) override;
  void setupWebView();
  void createQuestionPaper();
  void loadWebViewDataWithQID(const std::string& paperID);

  bool isFinished() const { return isFinished_; }
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

 private:
  bool isFinished_ = false;
  std::shared_ptr<ui::WebView> webView_;
};
