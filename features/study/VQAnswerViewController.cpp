/*
 * Drives the answering screen: a two-tab header over a statistics panel (a scroll view) and a
 * practice list (a table view), with only the selected one visible. Statistics come from
 * "paper/myQuiz" on every appearance and on each switch back to tab 0, and they decide whether the
 * start button is enabled. feed_ pages the practice list: it calls requestQuestionPage and screens
 * out superseded replies. Rows and the start button both open VQAnswerDetailViewController; a row
 * passes its paper's tID, and the button passes none, so the quiz page creates today's paper. The
 * network callbacks and the table methods share listArray_, isEmptyData_ and selectedIndex_.
 */
#include "features/study/VQAnswerViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQFont.h"
#include "features/study/VQAnswerDetailViewController.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace {

constexpr double kTabHeight = 44;
constexpr const char* kCellIdentifier = "VQAnswerTableViewCell";

double screenWidth() { return ui::Screen::main().bounds().width(); }

// Adds a caption at x 15, 120 wide, and a value label from x 140 to 15 points short of the right
// edge (375 − 155 = 220 wide on a 375-point screen). The value label is handed back through the
// out parameter, and the caption is returned.
std::shared_ptr<ui::Label> statisticsLabel(const std::string& caption, double y, ui::View& parent,
                                           std::shared_ptr<ui::Label>& value) {
  auto label = std::make_shared<ui::Label>(gfx::Rect{15, y, 120, 30});
  label->setText(caption);
  label->setFont(VQFont::describeFont());
  label->setTextColor(VQColor::color666());
  parent.addSubview(label);
  value = std::make_shared<ui::Label>(gfx::Rect{140, y, screenWidth() - 155, 30});
  value->setFont(VQFont::titleBoldFont());
  value->setTextColor(VQColor::themeColor());
  parent.addSubview(value);
  return label;
}

// Height of a practice title wrapped at the cell's text width (15-point margins on both sides),
// rounded up to whole points.
double titleHeight(const std::string& title) {
  gfx::TextLayoutOptions options;
  options.maxWidth = screenWidth() - 30;
  return std::ceil(gfx::TextMetrics::boundingSize(title, VQFont::describeFont(), options).height);
}

}  // namespace

std::string VQAnswerViewController::accuracyText(const std::string& percent) {
  if (!percent.empty() && percent.back() == '%') return percent.substr(0, percent.size() - 1);
  return percent;
}

void VQAnswerViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("答题");
  // Resetting here makes a reloaded view start on tab 0 with an empty list that has not yet been
  // judged empty.
  listArray_.clear();
  isEmptyData_ = false;
  selectedIndex_ = 0;
  buildTabs();

  const gfx::Rect content{0, kTabHeight, view()->bounds().width(), view()->bounds().height() - kTabHeight};
  tableView_ = std::make_shared<ui::TableView>(content, ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->registerCellClass<ui::TableViewCell>(kCellIdentifier);
  auto me = sharedThis<VQAnswerViewController>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  // Tab 0 is selected first, so the list starts hidden behind the statistics panel.
  tableView_->setHidden(true);
  view()->addSubview(tableView_);
  // feed_ asks for pages through requestQuestionPage, and install attaches it to the table.
  feed_->load = bind(&VQAnswerViewController::requestQuestionPage);
  feed_->install(*tableView_);

  scrollView_ = std::make_shared<ui::ScrollView>(content);
  scrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  scrollView_->setBackgroundColor(VQColor::backgroundColor());
  view()->addSubview(scrollView_);
  buildStatistics();
  // The placeholder predates the table and scroll view, so it is raised to stay visible over them.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
}

void VQAnswerViewController::buildTabs() {
  const double width = view()->bounds().width();
  tabContainer_ = std::make_shared<ui::View>();
  tabContainer_->setFrame({0, 0, width, kTabHeight});
  tabContainer_->setTag(kTabContainerTag);
  tabContainer_->setBackgroundColor(gfx::Color::whiteColor());
  tabContainer_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  view()->addSubview(tabContainer_);
  // Each action captures index: 0 logs the left-tab event and 1 the right. The tag kFirstTabTag +
  // index is how changeSelectedIndex finds the tabs again.
  int index = 0;
  for (const char* title : {"每日一测", "练习题"}) {
    auto tab = ui::Button::make();
    tab->setTitle(title);
    tab->setTitleColor(VQColor::color333());
    tab->setTitleColor(VQColor::themeColor(), ui::ControlStateSelected);
    // Each tab takes half the width; in a 375-wide view, tab 1 starts at x 187.5.
    tab->setFrame({width / 2 * index, 0, width / 2, kTabHeight});
    tab->setTag(kFirstTabTag + index);
    tab->setSelected(index == 0);
    tab->addAction(ui::ControlEventTouchUpInside, guarded<VQAnswerViewController>([index](VQAnswerViewController& self, ui::Control& sender) {
      if (index == 0) {
        self.leftViewClick();
      } else {
        self.rightViewClick();
      }
      self.changeSelectedIndex(static_cast<ui::Button&>(sender));
    }));
    tabContainer_->addSubview(tab);
    (index == 0 ? buttonOne_ : buttonTwo_) = tab;
    ++index;
  }
}

void VQAnswerViewController::buildStatistics() {
  statisticsLabel("累计答题数", 30, *scrollView_, totleLabel_);
  statisticsLabel("正确率(%)", 70, *scrollView_, accuracyLabel_);
  answerButton_ = ui::Button::make();
  answerButton_->setFrame({15, 130, screenWidth() - 30, 44});
  answerButton_->setTitle("开始答题");
  answerButton_->setTitleColor(gfx::Color::whiteColor());
  answerButton_->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()));
  answerButton_->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()),
                                    ui::ControlStateHighlighted);
  answerButton_->layer().cornerRadius = 4;
  answerButton_->setClipsToBounds(true);
  // The button stays disabled until a statistics reply shows today's quizzes below the daily
  // limit.
  answerButton_->setEnabled(false);
  answerButton_->addAction(ui::ControlEventTouchUpInside, guarded<VQAnswerViewController>(
      [](VQAnswerViewController& self, ui::Control&) { self.beginAnswer(); }));
  scrollView_->addSubview(answerButton_);
}

void VQAnswerViewController::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // Refetching on each appearance also re-enables the start button after returning from a quiz, if
  // the limit allows.
  requestMyAnswerInfo();
}

void VQAnswerViewController::requestMyAnswerInfo() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  showActivityIndicatorViewInView();
  using Self = VQAnswerViewController;
  // Asked on every appearance and tab change: only the newest answer may set the figures.
  statisticsReplies_.drop();
  VQNetworking::sharedInstance().POST(
      "paper/myQuiz", parameters,
      whileCurrent<Self>(statisticsReplies_, [](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          // A non-200 code shows the message and the retry placeholder, even if earlier figures
          // are on screen.
          self.showFailedToLoad();
          return;
        }
        if (self.emptyDataView()) self.emptyDataView()->hide();
        VQAnswerInfoModel info;
        // Missing data leaves the model at its defaults, whose optional texts show as empty
        // labels.
        if (const base::Value* data = base::member(reply, "data")) base::mapModel(info, *data);
        self.myInfo_ = info;
        self.totleLabel_->setText(info.numberOfQuestions.value_or(""));
        self.accuracyLabel_->setText(accuracyText(info.accuracy.value_or("")));
        // The button is enabled only while the day's count is strictly below the limit: 2 of 3
        // enables it, 3 of 3 does not.
        self.answerButton_->setEnabled(info.numberOfTodayQuestions < info.dailyLimit);
      }),
      whileCurrent<Self>(statisticsReplies_, [](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        // With figures already shown, a network failure only shows the error. Without them, the
        // placeholder offers a retry.
        if (self.myInfo_) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
          return;
        }
        self.showFailedToLoad();
      }));
}

void VQAnswerViewController::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // Tapping the placeholder asks for the statistics again.
  placeholder->singleTapRecognizerBlock = bind(&VQAnswerViewController::requestMyAnswerInfo);
  view()->bringSubviewToFront(placeholder.get());
  placeholder->showFailedToLoad();
}

void VQAnswerViewController::changeSelectedIndex(ui::Button& tab) {
  auto current = std::dynamic_pointer_cast<ui::Button>(tabContainer_->viewWithTag(kFirstTabTag + static_cast<int>(selectedIndex_)));
  // Tapping the tab that is already selected changes nothing and fetches nothing.
  if (current.get() == &tab) return;
  if (current) current->setSelected(false);
  tab.setSelected(true);
  // Tags 100 and 101 give the indexes 0 and 1.
  selectedIndex_ = tab.tag() - kFirstTabTag;
  scrollView_->setHidden(selectedIndex_ == 1);
  tableView_->setHidden(selectedIndex_ == 0);
  if (selectedIndex_ == 0) {
    requestMyAnswerInfo();
  } else if (listArray_.empty() && !isEmptyData_) {
    requestForQuestionList();
  }
}

void VQAnswerViewController::leftViewClick() {
  services::Analytics::shared().event("Experience_Study_Answer_LeftViewClick");
}

void VQAnswerViewController::rightViewClick() {
  services::Analytics::shared().event("Experience_Study_Answer_RightViewClick");
}

void VQAnswerViewController::requestForQuestionList() { feed_->retry(); }

void VQAnswerViewController::requestQuestionPage(const PagedFeed::Page& page) {
  // The flag is cleared at each request, and the reply decides it anew.
  isEmptyData_ = false;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["page_index"] = page.index;
  parameters["page_size"] = "20";
  using Self = VQAnswerViewController;
  VQNetworking::sharedInstance().POST(
      "paper/myPracticeList", parameters,
      feed_->answering(page, guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // accepts decides whether this reply goes on. What it turns down stops here, and any error
        // it reports goes to pageFailed.
        if (!self.feed_->accepts(page, reply, [&](const base::Error& error) { self.pageFailed(page, error); })) return;
        if (self.emptyDataView()) self.emptyDataView()->hide();
        // A replacing page empties the list before its rows are appended, even when the code check
        // below then refuses it.
        if (page.replaces()) {
          self.listArray_.clear();
          self.tableView_->reloadData();
        }
        if (base::intValue(reply, "code") != 200) {
          self.feed_->refused(page);
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        std::vector<VQAnswerCellModel> rows;
        if (const base::Value* data = base::member(reply, "data")) rows = base::modelsFromArray<VQAnswerCellModel>(*data);
        self.listArray_.insert(self.listArray_.end(), rows.begin(), rows.end());
        self.feed_->arrived(page, rows.size(), self.listArray_.size());
        // The list counts as empty only when nothing has arrived and the feed reports a short
        // page, e.g. page 1 with 0 of 20 rows. The flag makes the footer fill the table.
        self.isEmptyData_ = self.listArray_.empty() && self.feed_->cameBackShort();
        self.tableView_->reloadData();
      }),
      // A page since superseded keeps out of the list; why it failed still shows.
      guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
        PagedFeed::sayRefusalInOverlay(reply);
      })),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.pageFailed(page, error);
          }),
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Error& error) {
            PagedFeed::sayFailureInOverlay(error);
          })));
}

void VQAnswerViewController::pageFailed(const PagedFeed::Page& page, const base::Error& error) {
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  feed_->failed(page);
}

void VQAnswerViewController::beginAnswer() {
  // The button is disabled at once so a second tap cannot push a second quiz; the next statistics
  // reply decides it again.
  answerButton_->setEnabled(false);
  toAnswerDetailWithAID(std::nullopt);
}

void VQAnswerViewController::toAnswerDetailWithAID(const std::optional<std::string>& aID) {
  auto detail = ui::Storyboard::instantiateAs<VQAnswerDetailViewController>(VQAnswerDetailViewController::kStoryboard,
                                                                            VQAnswerDetailViewController::kIdentifier);
  if (!detail) return;
  detail->aID = aID.value_or("");
  // The quiz page takes the selected tab's title: "每日一测" when opened from the button, "练习题" when
  // opened from the list.
  const auto& tab = selectedIndex_ == 0 ? buttonOne_ : buttonTwo_;
  detail->setTitle(tab->titleForState(ui::ControlStateNormal).value_or(""));
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

std::shared_ptr<ui::TableViewCell> VQAnswerViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kCellIdentifier, indexPath);
  // Rows past the loaded list come back unfilled.
  if (indexPath.row >= listArray_.size()) return cell;
  cell->textLabel().setText(listArray_[indexPath.row].title.value_or(""));
  cell->textLabel().setFont(VQFont::describeFont());
  cell->textLabel().setNumberOfLines(0);
  return cell;
}

std::optional<double> VQAnswerViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= listArray_.size()) return 60;
  // A row is at least 60 points, otherwise the title's height plus 40 of padding; a title
  // measuring 41 gives 81.
  return std::max(60.0, titleHeight(listArray_[indexPath.row].title.value_or("")) + 40);
}

std::optional<double> VQAnswerViewController::heightForFooterInSection(ui::TableView& tableView, size_t) {
  // An empty list makes the footer as tall as the table, so the no-result picture sits in the
  // table's middle.
  return isEmptyData_ ? tableView.bounds().height() : 0;
}

std::shared_ptr<ui::View> VQAnswerViewController::viewForFooterInSection(ui::TableView& tableView, size_t) {
  auto footer = std::make_shared<ui::View>();
  if (!isEmptyData_) return footer;
  const double width = tableView.bounds().width();
  const double height = tableView.bounds().height();
  footer->setFrame({0, 0, width, height});
  auto image = std::make_shared<ui::ImageView>();
  image->setImageNamed("information_search_icon_无结果");
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The 64×54 picture is centred horizontally, and its centre sits 20 points above the table's
  // middle. For a 600-high table, y = 300 − 20 − 27 = 253, and the label starts at 307.
  image->setFrame({width / 2 - 32, height / 2 - 20 - 27, 64, 54});
  footer->addSubview(image);
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, image->frame().maxY(), width, 30});
  label->setText("您查找的内容不存在");
  label->setTextColor(VQColor::color666());
  label->setFont(VQFont::describeFont());
  label->setTextAlignment(gfx::TextAlignment::Center);
  footer->addSubview(label);
  return footer;
}

void VQAnswerViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Selections past the loaded rows are ignored; otherwise the row's paper opens by its tID.
  if (indexPath.row < listArray_.size()) toAnswerDetailWithAID(listArray_[indexPath.row].tID.value_or(""));
}
