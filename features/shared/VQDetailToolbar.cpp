/*
 * Builds the pieces a detail page shares: a table filling the page, a white bottom bar that starts
 * at a given height and can slide up to rest on the bottom edge, toolbar buttons placed from the
 * right with the comment button taking the space left, and the collect button's look. The collect
 * mark is flipped only after the server has toggled it. toggle sends the request and keeps its
 * button from taking taps until an answer or failure arrives; refusals and errors go to the
 * overlay and never reach `done`.
 */
#include "features/shared/VQDetailToolbar.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQNewsDetailBasicModel.h"
#include "features/shared/VQSendRefusal.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"

namespace VQDetailToolbar {

namespace {
// Height of the bar and of each right-hand button.
constexpr double kBarHeight = 50;
// Height given to every header label by placeAfter.
constexpr double kHeaderHeight = 35;
// Space between right-hand buttons, and the comment button's left margin.
constexpr double kGap = 15;
}  // namespace

std::shared_ptr<ui::TableView> table(ui::View& page, const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                     const std::shared_ptr<ui::TableViewDelegate>& delegate) {
  page.setBackgroundColor(VQColor::backgroundColor());
  // Starts at the page's bounds; the autoresizing mask keeps it the page's size as the page
  // resizes.
  auto table = std::make_shared<ui::TableView>(page.bounds(), ui::TableViewStyle::Plain);
  table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  table->setBackgroundColor(VQColor::backgroundColor());
  table->setDataSource(dataSource);
  table->setDelegate(delegate);
  page.addSubview(table);
  return table;
}

void scrollWithTable(ui::WebView& body) {
  const auto& scroll = body.scrollView();
  scroll->setBounces(false);
  scroll->setShowsHorizontalScrollIndicator(false);
  // With its own scrolling off, only the table scrolls and carries the body with it.
  scroll->setScrollEnabled(false);
}

std::shared_ptr<ui::View> make(ui::View& page, double space) {
  auto bar = std::make_shared<ui::View>();
  bar->setBackgroundColor(gfx::Color::whiteColor());
  // For example, a page 600 high with space 50 puts y at 550, so the 50-point bar ends exactly at
  // the bottom edge.
  bar->setFrame({0, page.bounds().height() - space, page.bounds().width(), kBarHeight});
  page.addSubview(bar);
  return bar;
}

std::shared_ptr<ui::Button> button(ui::View& bar, const char* title) {
  auto button = std::make_shared<ui::Button>();
  button->setTitle(title);
  button->titleLabel().setFont(VQFont::describeFont());
  // As the layout gives them: grey on the white bar (a button's own default title colour is white).
  button->setTitleColor(VQColor::color666());
  bar.addSubview(button);
  return button;
}

void reveal(ui::View& bar, double bottom, ui::ScrollView& list) {
  // A bar that already rests at or above `bottom` is left alone, so the inset is not added again
  // on later calls.
  if (bar.frame().maxY() <= bottom) return;  // resting there already
  auto inset = list.contentInset();
  // Adds the bar's height so the list can scroll its end clear of the bar.
  inset.bottom += bar.frame().height();
  list.setContentInset(inset);
  // Settles any pending layout first, so the animation carries only the move.
  bar.layoutIfNeeded();
  // shared_from_this needs the bar to be owned by a shared_ptr, as make gives; the closure holds
  // that pointer.
  auto shown = std::static_pointer_cast<ui::View>(bar.shared_from_this());
  ui::View::animate(0.5, 0.1, ui::AnimationOptionCurveEaseOut, [shown, bottom] {
    auto frame = shown->frame();
    // Bottom 600 and bar height 50 give y 550.
    shown->setFrame({frame.x(), bottom - frame.height(), frame.width(), frame.height()});
  });
}

double titleWidth(const std::string& title, double padding) {
  // An empty title is not measured; the width is rounded up, so 31.2 plus padding 20 gives 52.
  const double width = title.empty() ? 0 : gfx::TextMetrics::width(title, VQFont::describeFont());
  return std::ceil(width + padding);
}

void layOut(ui::View& bar, double rightInset, const std::vector<std::pair<std::shared_ptr<ui::Button>, double>>& fromRight,
            ui::Button& commentButton) {
  double right = bar.frame().width() - rightInset;
  for (const auto& [button, width] : fromRight) {
    // Width 375, rightInset 10 and widths 60 then 50 put the first button at x 305 and the second
    // at x 240, leaving right at 225.
    button->setFrame({right - width, 0, width, kBarHeight});
    right -= width + kGap;
  }
  // Continuing that example, the comment button runs from x 15, 210 wide; y 7 and height 36 centre
  // it in the 50-point bar, and max keeps the width from going negative when the buttons fill the
  // bar.
  commentButton.setFrame({kGap, 7, std::max(0.0, right - kGap), 36});
}

void drawCollect(ui::Button& button, const std::string& collected) {
  if (collected == "1") {
    button.setImageNamed("information_icon_收藏-点击");
    button.setTitle("已收藏");
    button.setTitleColor(VQColor::themeColor());
  } else if (collected == "0") {
    button.setImageNamed("information_icon_收藏-未点击");
    button.setTitle("收藏");
    button.setTitleColor(VQColor::color666());
  }
}

bool flipCollected(VQNewsDetailBasicModel& model) {
  auto& collected = model.isCollected;
  // Only "1" and "0" flip; a missing or other mark stays as it is and gives false.
  if (collected == "1") collected = "0";
  else if (collected == "0") collected = "1";
  return collected.value_or("") == "1";
}

void flipAnimation(ui::Button& button) {
  VQAnimationHelper::addCollectionRotationAnimationToView(
      std::static_pointer_cast<ui::View>(button.imageView().shared_from_this()), 1.5, 1);
}

void toggle(const std::shared_ptr<ui::Button>& button, const std::string& path, const base::Value& parameters,
            std::function<void(const base::Value& reply)> done) {
  button->setEnabled(false);
  // The caller's parameters are copied and left untouched; the token is added, empty when there is
  // none.
  base::Value params = parameters;
  params["token"] = VQUserHelper::sharedInstance().token().value_or("");
  auto enable = base::whileAlive(button, [](ui::Button& tapped) { tapped.setEnabled(true); });
  VQNetworking::sharedInstance().POST(
      path, params,
      [enable, done = std::move(done)](const VQNetworking::Task&, const base::Value& reply) {
        // Called first in both answers, so the button takes taps again whether the reply is good,
        // refused or a failure.
        enable();
        // A refused reply is shown and `done` is not run.
        if (const auto refusal = VQSendRefusal::of(reply)) {
          VQProgressHUD::showErrorWithStatus(*refusal);
          return;
        }
        done(reply);
      },
      [enable](const VQNetworking::Task&, const base::Error& error) {
        enable();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void placeAfter(ui::Label& label, double x, double y) {
  // A zero size asks for the label's natural one-line width; the height is always the header's.
  const double width = label.sizeThatFits({0, 0}).width;
  label.setFrame({x, y, width, kHeaderHeight});
}

}  // namespace VQDetailToolbar
