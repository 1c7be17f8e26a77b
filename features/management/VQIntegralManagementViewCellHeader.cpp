/*
 * Builds the section header's sentence and its height. Both getHeaderHeightWithLimitNum and
 * configHeaderWithLimitNum go through sentence for the replacements and red marking. The height is
 * measured with the same font and colour that initPeroperty gives the label, and its 20 above and
 * 10 below mirror the label frame in layoutSubviews. That keeps the reported height equal to what
 * the label draws.
 */
#include "features/management/VQIntegralManagementViewCellHeader.h"

#include <cmath>
#include <optional>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Strings.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Header = VQIntegralManagementViewCellHeader;

namespace {

constexpr const char* kAll = "[all]";
constexpr const char* kHaved = "[haved]";

// Replaces every `placeholder` by `value`; `first` (a byte offset into `text`, moved along with the
// replacements before it) and the returned offset of the first value put in.
std::optional<size_t> replaceAll(std::string& text, const std::string& placeholder, const std::string& value,
                                 std::optional<size_t>& tracked) {
  std::optional<size_t> firstValue;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(placeholder, from);
    if (at == std::string::npos) break;
    // The search resumes after the inserted value, so a value that itself contains the placeholder
    // is not replaced again.
    text.replace(at, placeholder.size(), value);
    if (!firstValue) firstValue = at;
    // An offset lying after the replaced spot shifts by the length change. For example, in "Got
    // [haved] of [all]" with limit "50" and current "12", "[all]" gives 15. Replacing "[haved]" at
    // 4 with "12" shrinks the text by 5, moving the offset to 10, where "50" stands in "Got 12 of
    // 50".
    if (tracked && *tracked > at) *tracked = *tracked + value.size() - placeholder.size();
    from = at + value.size();
  }
  return firstValue;
}

gfx::Color red() { return gfx::Color::rgb255(231, 30, 30); }

}  // namespace

void Header::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Header>()}; });
}

std::shared_ptr<Header> Header::getInstance() {
  auto header = ui::Nib::first<Header>(kNibName);
  if (!header) header = std::make_shared<Header>();
  header->initPeroperty();
  return header;
}

gfx::AttributedString Header::sentence(const std::string& limit, const std::string& current, const std::string& words,
                                       const gfx::Font& font, const gfx::Color& colour) {
  std::string text = words;
  std::optional<size_t> none;
  // The limit is replaced first so that its offset can be carried through the later "[haved]"
  // replacements.
  std::optional<size_t> allAt = replaceAll(text, kAll, limit, none);
  const std::optional<size_t> havedAt = replaceAll(text, kHaved, current, allAt);
  gfx::TextAttributes plain;
  plain.font = font;
  plain.foregroundColor = colour;
  gfx::AttributedString shown(text, plain);
  gfx::TextAttributes marked;
  marked.foregroundColor = red();
  const auto mark = [&](std::optional<size_t> at, const std::string& value) {
    if (!at || value.empty()) return;
    // Offsets and lengths here are bytes of UTF-8 text, while the attribute range counts UTF-16
    // units. The prefix before the value and the value itself are therefore converted to UTF-16
    // lengths.
    const size_t start = base::utf16Length(std::string_view(text).substr(0, *at));
    shown.addAttributes({start, base::utf16Length(value)}, marked);
  };
  mark(allAt, limit);
  mark(havedAt, current);
  return shown;
}

double Header::getHeaderHeightWithLimitNum(const std::string& limit, const std::string& current, const std::string& words) {
  const gfx::AttributedString text = sentence(limit, current, words, VQFont::describeFont(), VQColor::color666());
  // Empty text gets the same 30 that the controller uses when there is no data.
  if (text.empty()) return 30;
  gfx::TextLayoutOptions options;
  options.maxWidth = ui::Screen::main().bounds().width() - 20;
  // The screen width minus 20 matches the label's inset of 10 on each side.
  return std::ceil(static_cast<float>(gfx::TextMetrics::boundingSize(text, options).height)) + 20 + 10;
}

Header::VQIntegralManagementViewCellHeader() {
  titleLabel = std::make_shared<ui::Label>();
  addSubview(titleLabel);
}

void Header::initPeroperty() {
  setBackgroundColor(gfx::Color::clearColor());
  titleLabel->setFont(VQFont::describeFont());
  titleLabel->setTextColor(VQColor::color666());
  titleLabel->setNumberOfLines(0);
}

void Header::configHeaderWithLimitNum(const std::string& limit, const std::string& current, const std::string& words) {
  titleLabel->setAttributedText(sentence(limit, current, words, titleLabel->font(), titleLabel->textColor()));
}

void Header::layoutSubviews() {
  ui::View::layoutSubviews();
  titleLabel->setFrame({10, 20, bounds().width() - 20, std::max(0.0, bounds().height() - 30)});
}
