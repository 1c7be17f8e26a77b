/*
 * Builds the emoji panel's fixed layout in code, then fills its paged grid with key buttons once.
 * symbolArray_ and itemArray_ are parallel lists in which an empty entry marks a delete key, and
 * each emoji key's tag encodes its position in them. The keys take no touches themselves: touch
 * points on the grid go to the handleMyScrollView methods, which find the key under the finger by
 * frame, show a preview bubble for emoji keys and fire the key's action on release. Results reach
 * expressionView_delegate as an emoji code, a delete or a send.
 */
#include "input/VQExpressionView.h"

#include <algorithm>

#include "core/ui/text/VQEmoticonCodes.h"
#include "input/VQMyScrollView.h"
#include "platform/base/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

namespace {

// The nib's layout: the grid over the top, the page control under it, then a strip with the send
// key at its right end.
constexpr double kGridHeight = 170;
constexpr double kPageControlHeight = 20;
// The strip starts at 180, where the page control, placed at 160 with height 20, ends.
constexpr double kStripY = 180;
constexpr double kStripHeight = 36;
constexpr double kSendWidth = 60;
constexpr const char* kPreviewImage = "EmoticonTips";

// Read at each call: pages and keys are sized to the main screen's width, not to the panel's
// bounds.
double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

// The nib's layout, made for the screen's width.
VQExpressionView::VQExpressionView() : ui::View(gfx::Rect{0, 0, screenWidth(), kLayoutHeight}) {
  setBackgroundColor(gfx::Color::rgb255(244, 244, 246));
  const double width = bounds().width();

  auto grid = std::make_shared<VQMyScrollView>(gfx::Rect{0, 0, width, kGridHeight});
  // updatePage acts only on the scroll view carrying this tag, not on the strip.
  grid->setTag(kGridTag);
  grid->setPagingEnabled(true);
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setShowsVerticalScrollIndicator(false);
  addSubview(grid);
  showExpressionListScrollView_ = grid;

  auto pageControl = std::make_shared<ui::PageControl>();
  pageControl->setFrame({0, kGridHeight - 10, width, kPageControlHeight});
  pageControl->setPageIndicatorTintColor(gfx::Color::lightGrayColor());
  pageControl->setCurrentPageIndicatorTintColor(gfx::Color::grayColor());
  addSubview(pageControl);
  myPageControl_ = pageControl;

  auto strip = std::make_shared<ui::ScrollView>(gfx::Rect{0, kStripY, width - kSendWidth, kStripHeight});
  strip->setBackgroundColor(gfx::Color::whiteColor());
  addSubview(strip);
  manageExpressionScrollView_ = strip;

  auto sendBackground = std::make_shared<ui::View>(gfx::Rect{width - kSendWidth, kStripY, kSendWidth, kStripHeight});
  sendBackground->setBackgroundColor(gfx::Color::whiteColor());
  addSubview(sendBackground);
  sendBGView_ = sendBackground;

  auto send = ui::Button::make(ui::ButtonType::Custom);
  send->setFrame(sendBackground->bounds());
  send->setTitle("发送");
  send->titleLabel().setFont(gfx::Font::systemFont(15));
  sendBackground->addSubview(send);
  sendButton_ = send;
}

VQExpressionView::~VQExpressionView() = default;

std::shared_ptr<VQExpressionView> VQExpressionView::getInstance() {
  auto panel = ui::Nib::last<VQExpressionView>(kNibName);
  if (!panel) panel = std::make_shared<VQExpressionView>();  // the module's nibs not registered
  panel->build();
  panel->loadKeys();
  return panel;
}

std::shared_ptr<VQExpressionView> VQExpressionView::getInstance(const std::shared_ptr<ui::View>& hostView) {
  auto panel = getInstance();
  const double height = panel->frame().height();
  // The panel is placed just below the host's bottom edge (y equal to the host's height) at screen
  // width and its own height; with no host it sits at y 0 and is added nowhere.
  panel->setFrame({0, hostView ? hostView->frame().height() : 0, screenWidth(), height});
  if (hostView) hostView->addSubview(panel);
  return panel;
}

void VQExpressionView::build() {
  if (auto grid = showExpressionListScrollView()) grid->setDelegate(weakThis<VQExpressionView>());
  if (auto send = sendButton()) {
    send->addAction(ui::ControlEventTouchUpInside,
                    guarded<VQExpressionView>([](VQExpressionView& self, ui::Control&) { self.sendButtonClick(); }));
  }
  if (auto background = sendBGView()) {
    background->layer().shadowColor = gfx::Color::lightGrayColor();
    background->layer().shadowOffset = {-1, 0};
    background->layer().shadowOpacity = 0.5;
  }
}

void VQExpressionView::loadKeys() {
  // Keys exist once pages_ is positive, so a second call adds no duplicate buttons.
  if (pages_ > 0) return;
  fillLists();
  buildKeys();
}

// N codes give N + 1 names, the delete key's picture last; fillLists reads only the first N.
std::vector<std::string> VQExpressionView::keyPictures() {
  std::vector<std::string> names;
  names.reserve(VQEmoticonCodes::kCodes.size() + 1);
  for (size_t i = 0; i < VQEmoticonCodes::kCodes.size(); ++i) names.push_back(VQEmoticonCodes::imageName(i) + ".png");
  names.emplace_back(kDeleteKeyImage);
  return names;
}

void VQExpressionView::fillLists() {
  symbolArray_.clear();
  itemArray_.clear();
  const std::vector<std::string> pictures = keyPictures();
  for (size_t i = 0; i < VQEmoticonCodes::kCodes.size(); ++i) {
    symbolArray_.emplace_back(std::string(VQEmoticonCodes::kCodes[i]));
    itemArray_.push_back(gfx::Image::named(pictures[i]));
  }
}

void VQExpressionView::buildKeys() {
  // A delete key after every full run of 26 emoji, and after a shorter last run.
  const size_t emojiCount = symbolArray_.size();
  std::vector<std::optional<std::string>> symbols;
  std::vector<gfx::ImagePtr> images;
  pages_ = 0;
  // For example, 60 codes at 26 a page give 3 pages holding 26 + 1, 26 + 1 and 8 + 1 slots, 63 in
  // all.
  for (size_t start = 0; start < emojiCount; start += kEmojiPerPage) {
    const size_t end = std::min(emojiCount, start + kEmojiPerPage);
    symbols.insert(symbols.end(), symbolArray_.begin() + start, symbolArray_.begin() + end);
    images.insert(images.end(), itemArray_.begin() + start, itemArray_.begin() + end);
    symbols.emplace_back(std::nullopt);
    images.emplace_back(nullptr);
    ++pages_;
  }
  symbolArray_ = std::move(symbols);
  itemArray_ = std::move(images);

  auto grid = showExpressionListScrollView();
  if (!grid) return;
  const double width = screenWidth();
  const double gridHeight = grid->frame().height();
  grid->setContentSize({pages_ * width, gridHeight});
  if (auto pageControl = myPageControl()) pageControl->setNumberOfPages(pages_);

  // Sized for nine columns with 6-point gaps inside 20-point margins: 9 × side + 8 × 6 + 2 × 20
  // equals the width, e.g. side ≈ 31.9 at width 375.
  const double side = (width - 88) / 9;
  // Three rows starting at y 20: with the grid 170 high the step is 110 / 3 + 10 ≈ 46.7, so rows
  // sit at 20, 66.7 and 113.3.
  const double rowStep = (gridHeight - 60) / 3 + 10;
  const size_t total = symbolArray_.size();
  for (int page = 1; page <= pages_; ++page) {
    size_t slots = kKeysPerPage;
    if (page == pages_ && total % kKeysPerPage != 0) slots = total % kKeysPerPage;
    for (size_t slot = 0; slot < slots; ++slot) {
      const size_t position = static_cast<size_t>(page - 1) * kKeysPerPage + slot;
      if (position >= total) break;
      const double column = static_cast<double>(slot % kKeysPerRow);
      const double row = static_cast<double>(slot / kKeysPerRow);
      auto key = ui::Button::make(ui::ButtonType::Custom);
      key->setFrame({(page - 1) * width + 20 + column * (side + 6), 20 + row * rowStep, side, side});
      if (!symbolArray_[position]) {
        key->setImage(gfx::Image::named(kDeleteKeyImage));
        key->setTag(kDeleteKeyTag);
      } else {
        key->setImage(itemArray_[position]);
        // The tag encodes the padded position, which expressionIconClick and the bubble turn back
        // into an index.
        key->setTag(kEmojiKeyTagBase + static_cast<int>(position));
      }
      // The grid forwards the touches; the keys only carry the action it runs.
      key->setUserInteractionEnabled(false);
      // Fired by handleMyScrollViewTouchesEnded through sendActionsForControlEvents, since the key
      // never receives the touch itself.
      key->addAction(ui::ControlEventTouchUpInside,
                     guarded<VQExpressionView>(
                         [](VQExpressionView& self, ui::Control& sender) { self.expressionIconClick(sender); }));
      grid->addSubview(key);
    }
  }
}

// --- Send key.

void VQExpressionView::changeSendBtnStatus(const std::string& text) {
  auto send = sendButton();
  if (!send) return;
  // Empty or whitespace-only text greys the send key out and stops it taking taps; any other text
  // turns it blue and active.
  if (base::trimming(text).empty()) {
    send->setBackgroundColor(gfx::Color::whiteColor());
    send->setTitleColor(gfx::Color::rgb255(143, 143, 143));
    send->setUserInteractionEnabled(false);
  } else {
    send->setBackgroundColor(gfx::Color::rgb255(23, 127, 249));
    send->setTitleColor(gfx::Color::whiteColor());
    send->setUserInteractionEnabled(true);
  }
}

void VQExpressionView::setSendBtnText(const std::string& text) {
  if (auto send = sendButton()) send->setTitle(text);
}

bool VQExpressionView::isEmojiString(const std::string& text) {
  // True only for an exact, whole-string match with one code; text containing a code among other
  // characters does not count.
  return std::find(VQEmoticonCodes::kCodes.begin(), VQEmoticonCodes::kCodes.end(), text) !=
         VQEmoticonCodes::kCodes.end();
}

void VQExpressionView::sendButtonClick() {
  if (auto target = expressionView_delegate()) target->expressionViewSendMessage();
}

void VQExpressionView::addExpressionButtonClick() {
  if (auto target = expressionView_delegate()) target->expressionViewAddEmojiBtnClick();
}

void VQExpressionView::expressionIconClick(const ui::View& key) {
  auto target = expressionView_delegate();
  if (!target) return;
  if (key.tag() == kDeleteKeyTag) {
    target->expressionViewDeleteBtnClick();
    return;
  }
  const int position = key.tag() - kEmojiKeyTagBase;
  // Tags outside the lists or naming a delete slot are ignored.
  if (position < 0 || static_cast<size_t>(position) >= symbolArray_.size() || !symbolArray_[position]) return;
  target->expressionViewInputEmoji(*symbolArray_[position]);
}

// --- Touches on the grid.

std::shared_ptr<ui::View> VQExpressionView::keyAt(gfx::Point point) const {
  auto grid = showExpressionListScrollView();
  if (!grid) return nullptr;
  for (const auto& view : grid->subviews()) {
    // Only keys and the current bubble are hit-tested; other subviews of the grid are passed over.
    // The bubble is added after the keys, so a point on both finds the key first.
    const bool isKey = view->tag() == kDeleteKeyTag || view->tag() >= kEmojiKeyTagBase;
    if (!isKey && view != emojiDetailView_) continue;
    if (view->frame().contains(point)) return view;
  }
  return nullptr;
}

void VQExpressionView::handleMyScrollViewTouchesBegan(gfx::Point point) {
  auto key = keyAt(point);
  if (!key) return;
  if (key->tag() == kDeleteKeyTag) {
    deleteEmojiDetailView();
  } else {
    creatEmojiDetailView(*key);
  }
}

void VQExpressionView::handleMyScrollViewTouchesMoved(gfx::Point point) {
  auto key = keyAt(point);
  // Sliding across keys moves the bubble with the finger; off the keys or onto delete it goes
  // away.
  if (key && key->tag() != kDeleteKeyTag) {
    creatEmojiDetailView(*key);
  } else {
    deleteEmojiDetailView();
  }
}

void VQExpressionView::handleMyScrollViewTouchesEnded(gfx::Point point) {
  if (auto key = keyAt(point)) {
    // A key runs its own action; the bubble stands for the key whose tag it carries.
    if (auto* control = dynamic_cast<ui::Control*>(key.get())) {
      control->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    } else {
      expressionIconClick(*key);
    }
  }
  deleteEmojiDetailView();
}

void VQExpressionView::handleMyScrollViewTouchesCanCelled(gfx::Point) { deleteEmojiDetailView(); }

// --- Preview bubble.

void VQExpressionView::creatEmojiDetailView(const ui::View& key) {
  // Same tag means the bubble already stands for this key, so moving within a key does not rebuild
  // it.
  if (emojiDetailView_ && emojiDetailView_->tag() == key.tag()) return;
  deleteEmojiDetailView();
  auto grid = showExpressionListScrollView();
  const int position = key.tag() - kEmojiKeyTagBase;
  if (!grid || position < 0 || static_cast<size_t>(position) >= symbolArray_.size() || !symbolArray_[position]) return;

  const gfx::Rect keyFrame = key.frame();
  const double s = keyFrame.width();
  // For a key side s the bubble is 1.8 s wide and 3.5 s tall, centred on the key and rising 2.5 s
  // above it, so its bottom meets the key's bottom: s = 32 gives 57.6 × 112 starting 80 above the
  // key.
  auto bubble = std::make_shared<ui::View>(gfx::Rect{keyFrame.x() - 0.4 * s, keyFrame.y() - 2.5 * s, 1.8 * s, 3.5 * s});
  bubble->setTag(key.tag());
  bubble->setUserInteractionEnabled(false);
  const gfx::Rect area = bubble->bounds();

  auto background = std::make_shared<ui::ImageView>(area);
  background->setImageNamed(kPreviewImage);
  bubble->addSubview(background);

  auto picture = std::make_shared<ui::ImageView>(gfx::Rect{area.width() * 0.25, 6, area.width() * 0.5, area.width() * 0.5});
  picture->setImage(itemArray_[position]);
  bubble->addSubview(picture);

  const std::u16string code = base::toUtf16(*symbolArray_[position]);
  auto name = std::make_shared<ui::Label>(gfx::Rect{0, area.height() / 2.4, area.width(), 10});
  // Drops the code's first and last UTF-16 units, so a code such as "[abc]" shows "abc"; codes
  // shorter than two units show nothing.
  name->setText(code.size() >= 2 ? base::toUtf8(code.substr(1, code.size() - 2)) : std::string());
  name->setFont(gfx::Font::systemFont(14));
  name->setTextColor(gfx::Color::darkGrayColor());
  name->setTextAlignment(gfx::TextAlignment::Center);
  bubble->addSubview(name);

  // Added to the grid, so it scrolls with the page and keyAt can find it.
  grid->addSubview(bubble);
  emojiDetailView_ = bubble;
}

void VQExpressionView::deleteEmojiDetailView() {
  if (!emojiDetailView_) return;
  emojiDetailView_->removeFromSuperview();
  emojiDetailView_.reset();
}

// --- Pages.

void VQExpressionView::scrollViewDidScroll(ui::ScrollView& scrollView) { updatePage(scrollView); }
void VQExpressionView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) { updatePage(scrollView); }

void VQExpressionView::updatePage(ui::ScrollView& scrollView) {
  if (scrollView.tag() != kGridTag) return;
  auto pageControl = myPageControl();
  const double width = screenWidth();
  if (!pageControl || width <= 0) return;
  // Truncates offset over width: 750 at width 375 gives page 2, 560 gives 1, and a bounce to -30
  // gives 0.
  pageControl->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / width));
}
