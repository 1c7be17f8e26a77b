/*
 * Runs the question screen. viewDidLoad builds the table, sort bar and bottom bar, configures a
 * VQCommentThread for the answers and posts "Help/Detail". A good reply becomes headerModel, is
 * measured by configHeaderData and shown as the table header, and then the thread loads answers
 * sorted by popularity; its hooks update commentCount, the sort bar and the bottom bar's reveal.
 * Marking solved posts "Help/Pass" behind a confirmation and a busy flag, then updates the model,
 * header and bottom bar and tells the list through solutionStatusBlock. Table data-source calls
 * are forwarded to the thread.
 */
#include "features/interaction/VQMutuallyDetailViewController.h"

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQDetailToolbar.h"
#include "features/shared/VQNewsCommentView.h"
#include "features/shared/VQSendRefusal.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

double screenWidth() { return ui::Screen::main().bounds().width(); }

constexpr double kSolutionButtonWidth = 80;
constexpr int64_t kMalformedReply = 3840;

}  // namespace

// Loading ----------------------------------------------------------------------------------------------

void VQMutuallyDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("详情");
  // The views must exist before the thread, which adds its sort switch to middleToolView. The
  // bottom bar is laid out once before any question has loaded, which keeps the solve button
  // hidden.
  buildViews();
  buildCommentThread();
  refreshBommomToolBar();
  requestData();
}

void VQMutuallyDetailViewController::buildViews() {
  const double width = screenWidth();
  auto me = sharedThis<VQMutuallyDetailViewController>();
  tableView = VQDetailToolbar::table(*view(), me, me);

  // The sort bar: the answer count at the left, the sort switch at the right; hidden until the
  // first answers arrive.
  middleToolView = std::make_shared<ui::View>();
  // 51 points tall, matching heightForHeaderInSection.
  middleToolView->setFrame({0, 0, width, 51});
  middleToolView->setBackgroundColor(gfx::Color::whiteColor());
  middleToolView->setHidden(true);
  commentNumLabel = VQDetailToolbar::addSubview<ui::Label>(middleToolView);
  commentNumLabel->setFont(VQFont::describeFont());
  commentNumLabel->setTextColor(VQColor::color666());
  commentNumLabel->setFrame({15, 13, width / 2, 25});

  bottomToolView = VQDetailToolbar::make(*view(), bottomToolViewSpaceConstraint);
  commentButton = VQDetailToolbar::button(*bottomToolView, "请填写回答内容");
  commentButton->setTitleColor(VQColor::color999());
  solutionButton = VQDetailToolbar::button(*bottomToolView, "标记解决");
  solutionButton->setTitleColor(VQColor::themeColor());
  solutionButton->layer().borderWidth = 0.5;
  solutionButton->layer().borderColor = VQColor::themeColor();
  solutionButton->layer().cornerRadius = 5;
  solutionButton->setClipsToBounds(true);
  solutionButton->addAction(ui::ControlEventTouchUpInside, guarded<VQMutuallyDetailViewController>(
      [](VQMutuallyDetailViewController& screen, ui::Control&) { screen.solutionBtnClick(); }));
}

void VQMutuallyDetailViewController::buildCommentThread() {
  commentThread = VQCommentThread::make(tableView);
  auto& requests = commentThread->requests;
  requests.list = "Help/GetMoreCmt";
  requests.send = "Help/PostComment";
  requests.like = "Help/CmtPraise";
  // The question id is read here, so mutuallyId must be set before the view loads.
  requests.item = {{"id", mutuallyId}};
  requests.textKey = "content";
  auto& events = commentThread->events;
  events.sortByHot = "Experience_Interaction_MutuallyView_SortByHot";
  events.sortByTime = "Experience_Interaction_MutuallyView_SortByTime";
  events.sent = "Statistics_Interaction_MutuallyDetailView_AddCommentOperation";
  auto& texts = commentThread->texts;
  texts.emptyPrompt = "赶紧来回答吧!";
  texts.emptyButton = texts.buttonAfterSend = "请填写回答内容";
  commentThread->sortSwitch->setFrame({screenWidth() - 95, 13, 80, 25});
  middleToolView->addSubview(commentThread->sortSwitch);
  auto& hooks = commentThread->hooks;
  // The spinner shows while a page of answers loads.
  hooks.requesting = bind(&VQMutuallyDetailViewController::showActivityIndicatorViewInView);
  hooks.answered = bind(&VQMutuallyDetailViewController::hideActivityIndicatorViewInView);
  hooks.willShowPage = bind(&VQMutuallyDetailViewController::answersArrived);
  hooks.count = guardedOr<VQMutuallyDetailViewController>(
      std::string(), [](VQMutuallyDetailViewController& screen) { return screen.commentCount; });
  hooks.sent = bind(&VQMutuallyDetailViewController::answerSent);
  // An answer's reply keeps the page until it has run, so that the list hears of the new count (or
  // the user of a refusal) even when the user has left meanwhile.
  hooks.keepAlive = guardedOr<VQMutuallyDetailViewController>(
      std::shared_ptr<const void>(), [](VQMutuallyDetailViewController& screen) -> std::shared_ptr<const void> {
        return screen.sharedThis<VQMutuallyDetailViewController>();
      });
}

void VQMutuallyDetailViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // The answer button is attached to the thread only while the screen is visible, and detached
  // again in viewDidDisappear.
  commentThread->attach(commentButton);
  if (commentThread->commentView) commentThread->commentView->setTitle("添加回答");
}

void VQMutuallyDetailViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  commentThread->detach();
}

void VQMutuallyDetailViewController::requestData() {
  // The spinner is hidden again by showQuestion or by the failure handler.
  showActivityIndicatorViewInView();
  base::Value params = interactionParameters();
  params["id"] = mutuallyId;
  VQNetworking::sharedInstance().POST(
      "Help/Detail", params,
      guarded<VQMutuallyDetailViewController>([](VQMutuallyDetailViewController& screen, const VQNetworking::Task&,
                                                 const base::Value& reply) { screen.showQuestion(reply); }),
      guarded<VQMutuallyDetailViewController>([](VQMutuallyDetailViewController& screen, const VQNetworking::Task&,
                                                 const base::Error& error) {
        screen.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQMutuallyDetailViewController::showQuestion(const base::Value& reply) {
  hideActivityIndicatorViewInView();
  // Any code but 200 shows the server's msg and leaves the screen as it was.
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  auto question = [&]() -> std::optional<VQMutuallyDetailHeaderViewModel> {
    const base::Value* data = base::member(reply, "data");
    // A missing "data" object, or one that does not map to the model, is treated as malformed
    // data.
    return data ? base::modelFromDictionary<VQMutuallyDetailHeaderViewModel>(*data) : std::nullopt;
  }();
  if (!question) {
    // Without the question there is nothing to answer or close: the page stays empty.
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfo("获取的数据不太正确", kMalformedReply));
    return;
  }
  VQProgressHUD::dismiss();
  // The question goes into a shared model that the header keeps a pointer to, so later changes
  // such as the fold toggle or marking solved reach the header.
  headerModel = std::make_shared<VQMutuallyDetailHeaderViewModel>(std::move(*question));
  VQMutuallyDetailHeaderView::configHeaderData(*headerModel);
  setTableHeaderView();
  refreshMiddleToolBar();
  refreshBommomToolBar();
  tableView->reloadData();
  // Answer loading starts only after a question has loaded, with the popular sort first.
  commentThread->sortByHot();
}

void VQMutuallyDetailViewController::setTableHeaderView() {
  if (!headerModel) return;
  // An existing header is reused and updated in place; a new one comes from the nib only the first
  // time.
  auto header = std::dynamic_pointer_cast<VQMutuallyDetailHeaderView>(tableView->tableHeaderView());
  if (!header) header = VQMutuallyDetailHeaderView::getInstance();
  if (!header) return;
  // The frame is sized from headerHeight and the header is set again on each call; the fold toggle
  // and marking solved rely on this.
  header->setFrame({0, 0, screenWidth(), headerModel->headerHeight});
  header->delegate = weakThis<VQMutuallyDetailViewController>();
  header->dataModel = headerModel;
  header->refreshView();
  tableView->setTableHeaderView(header);
}

void VQMutuallyDetailViewController::handleHeaderShowMoreContentButtonClick() {
  if (!headerModel) return;
  // The fold state is flipped in the model and the whole layout is measured again, since
  // headerHeight depends on it.
  headerModel->isShowMoreContentStatus = !headerModel->isShowMoreContentStatus;
  VQMutuallyDetailHeaderView::configHeaderData(*headerModel);
  setTableHeaderView();
}

// Answers ------------------------------------------------------------------------------------------------

void VQMutuallyDetailViewController::answersArrived(const base::Value& reply) {
  // The thread's page reply carries the total count as page_count, kept as text.
  commentCount = base::stringValue(reply, "page_count");
  refreshMiddleToolBar();
  middleToolView->setHidden(false);
  // The bottom bar starts 50 points off-screen (constraint -50). The first page slides it in and
  // sets the constraint to 0, so later pages skip this.
  if (bottomToolViewSpaceConstraint < 0.1 && bottomToolViewSpaceConstraint != 0) {
    bottomToolViewSpaceConstraint = 0;
    VQDetailToolbar::reveal(*bottomToolView, view()->bounds().height(), *tableView);
  }
}

void VQMutuallyDetailViewController::refreshMiddleToolBar() {
  const std::string& count = commentCount;
  gfx::TextAttributes grey;
  grey.font = VQFont::describeFont();
  grey.foregroundColor = VQColor::color666();
  gfx::AttributedString text(count + "条回答", grey);
  gfx::TextAttributes theme;
  theme.foregroundColor = VQColor::themeColor();
  // Only the number takes the theme colour. Its range is counted in UTF-16 units, so a count of
  // "12" colours 2 units and leaves the suffix grey.
  text.addAttributes({0, base::utf16Length(count)}, theme);
  commentNumLabel->setAttributedText(text);
}

void VQMutuallyDetailViewController::answerSent(const std::string& count) {
  commentCount = count;
  refreshMiddleToolBar();
  // The list is told the new count as an integer, parsed from the text the thread reported.
  if (addCommentBlock) addCommentBlock(base::parseInt(count));
}

// Marking solved -----------------------------------------------------------------------------------------

void VQMutuallyDetailViewController::refreshBommomToolBar() {
  // The solve button appears only when the server allows it ("button" is "1") and the question is
  // still open (tags "0").
  const bool offered = headerModel && headerModel->isShowSolution == "1" && headerModel->tags == "0";
  solutionButton->setHidden(!offered);
  // When the solve button shows, the answer button leaves 110 points on the right: 15 of margin,
  // 80 of button and 15 between them.
  commentBgViewRightSpaceConstraint = offered ? 110 : 15;
  const double width = bottomToolView->frame().width();
  const double height = bottomToolView->frame().height();
  // The button is inset 10 points at the top and bottom of the bar.
  solutionButton->setFrame({width - 15 - kSolutionButtonWidth, 10, kSolutionButtonWidth, height - 20});
  commentButton->setFrame({15, 0, width - 15 - commentBgViewRightSpaceConstraint, height});
}

void VQMutuallyDetailViewController::solutionBtnClick() {
  auto alert = ui::AlertView::make("确定标记为解决吗?", "", "取消", {"确定"});
  alert->subscribeButtonClicked(guarded<VQMutuallyDetailViewController>(
      [](VQMutuallyDetailViewController& screen, ui::AlertView&, int index) {
        // Index 1 is the confirm button; cancel does nothing.
        if (index == 1) screen.markSolutionStatus();
      }));
  alert->show();
}

void VQMutuallyDetailViewController::markSolutionStatus() {
  // One request at a time: the button takes no touches until the answer.
  if (isMarkingSolved || !headerModel) return;
  isMarkingSolved = true;
  solutionButton->setUserInteractionEnabled(false);
  base::Value params = interactionParameters();
  params["id"] = mutuallyId;
  using Self = VQMutuallyDetailViewController;
  // Both failure paths share this: it clears the busy flag, enables the button again and shows the
  // message.
  auto failed = [](Self& screen, const std::string& message) {
    screen.isMarkingSolved = false;
    screen.solutionButton->setUserInteractionEnabled(true);
    VQProgressHUD::showErrorWithStatus(message);
  };
  // The page is kept until the answer has run: a question marked solved is told to the list even
  // when the user has left meanwhile, and a refusal still says why.
  VQNetworking::sharedInstance().POST(
      "Help/Pass", params,
      [keep = sharedThis<Self>(), failed](const VQNetworking::Task&, const base::Value& reply) {
        Self& screen = *keep;
        // A refusal in the reply is handled like a network failure and leaves the question
        // unsolved.
        if (const auto refusal = VQSendRefusal::of(reply)) return failed(screen, *refusal);
        screen.isMarkingSolved = false;
        services::Analytics::shared().event("Statistics_Interaction_MutuallyDetailView_MarkSolutionOperation");
        // With isShowSolution "0" and tags "1", the header shows the question as solved and
        // refreshBommomToolBar hides the solve button, since it requires tags "0".
        screen.headerModel->isShowSolution = "0";
        screen.headerModel->tags = "1";
        screen.setTableHeaderView();
        screen.refreshBommomToolBar();
        if (screen.solutionStatusBlock) screen.solutionStatusBlock(true);
      },
      [keep = sharedThis<Self>(), failed](const VQNetworking::Task&, const base::Error& error) {
        failed(*keep, VQErrorInfo::errorInfoStatus(error));
      });
}

// Table --------------------------------------------------------------------------------------------------

size_t VQMutuallyDetailViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  // Before the thread exists the table has no rows.
  return commentThread ? commentThread->rowCount() : 0;
}

std::shared_ptr<ui::TableViewCell> VQMutuallyDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const ui::IndexPath& indexPath) {
  return commentThread->cell(table, indexPath);
}

std::optional<double> VQMutuallyDetailViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                             const ui::IndexPath& indexPath) {
  return commentThread->rowHeight(indexPath.row);
}

std::shared_ptr<ui::View> VQMutuallyDetailViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  // Until the question loads, an empty view fills the 51-point section header slot instead of the
  // sort bar.
  return headerModel ? middleToolView : std::make_shared<ui::View>();
}

void VQMutuallyDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  commentThread->selectRow(table, indexPath);
}
