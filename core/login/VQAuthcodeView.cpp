/*
 * Draws a picture code. initializeData rounds the corners, sets a random background and picks a
 * new code. draw gives each character of authCodeStr its own horizontal cell, places it there at a
 * random offset, size and colour, and then strokes kLines random lines over the whole view. A
 * touch picks a fresh code and asks for a redraw. Every random value comes through randomNumber
 * from base::Random's shared source.
 */
#include "core/login/VQAuthcodeView.h"

#include "platform/base/Random.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Layer.h"

namespace {

// The number of random strike lines drawn over the characters.
constexpr size_t kLines = 6;

uint32_t randomNumber() { return base::Random::shared().next(); }

// A random offset below the slack; none when there is no room (a narrow or flat view), where the
// plain modulo would divide by zero or wrap around.
double randomBelow(long slack) {
  if (slack <= 0) return 0;
  // With a slack of 12, for example, the offset is a whole number from 0 to 11.
  return static_cast<double>(randomNumber() % static_cast<uint32_t>(slack));
}

}  // namespace

// Delegates to the frame constructor with an empty rect, so initializeData runs for both
// constructors.
VQAuthcodeView::VQAuthcodeView() : VQAuthcodeView(gfx::Rect{}) {}

VQAuthcodeView::VQAuthcodeView(const gfx::Rect& frame) : View(frame) { initializeData(); }

// A view loaded from a nib is set up here, after the base has woken, rather than in a constructor.
void VQAuthcodeView::awakeFromNib() {
  View::awakeFromNib();
  initializeData();
}

gfx::Color VQAuthcodeView::randomColor() {
  // randomNumber() % 256 gives a value from 0 to 255, so a channel ranges from 0 to 255/256 and is
  // never exactly 1.
  auto channel = [] { return static_cast<double>(randomNumber() % 256) / 256.0; };
  const double red = channel();
  const double green = channel();
  const double blue = channel();
  return gfx::Color::rgba(red, green, blue, 1);
}

void VQAuthcodeView::initializeData() {
  layer().cornerRadius = 5;
  layer().masksToBounds = true;
  setBackgroundColor(randomColor());
  getAuthcode();
}

void VQAuthcodeView::getAuthcode() {
  dataArray.clear();
  // The alphabet is rebuilt on every call as 10 + 26 + 26 = 62 one-character strings. Each code
  // character is then picked at index randomNumber() % 62, so a code can repeat characters.
  for (char c = '0'; c <= '9'; ++c) dataArray.emplace_back(1, c);
  for (char c = 'A'; c <= 'Z'; ++c) dataArray.emplace_back(1, c);
  for (char c = 'a'; c <= 'z'; ++c) dataArray.emplace_back(1, c);
  authCodeStr.clear();
  for (size_t i = 0; i < kCodeLength; ++i) {
    authCodeStr += dataArray[randomNumber() % dataArray.size()];
  }
}

void VQAuthcodeView::touchesBegan(const ui::Touch&) {
  getAuthcode();
  setNeedsDisplay();
}

void VQAuthcodeView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  View::draw(context, rect);
  setBackgroundColor(randomColor());

  const double width = rect.size.width;
  const double height = rect.size.height;
  const gfx::Font measureFont = gfx::Font::systemFont(20);
  // Measures "A" in a 20-point font as the room one character needs. The drawn fonts are smaller,
  // from 15 to 19 points.
  const gfx::Size charSize = gfx::TextMetrics::boundingSize("A", measureFont);
  const size_t length = authCodeStr.size();
  if (length > 0) {
    // For example, a width of 120 and 6 characters give cells of 20. If "A" measures 14 wide,
    // slackX is 6, so character i starts at i*20 plus 0 to 5.
    const double cell = width / static_cast<double>(length);
    const long slackX = static_cast<long>(cell - charSize.width);
    const long slackY = static_cast<long>(height - charSize.height);
    for (size_t i = 0; i < length; ++i) {
      const double x = randomBelow(slackX) + static_cast<double>(i) * cell;
      const double y = randomBelow(slackY);
      const gfx::Font font = gfx::Font::systemFont(15 + randomNumber() % 5);
      context.drawText(authCodeStr.substr(i, 1), {rect.origin.x + x, rect.origin.y + y}, font, randomColor());
    }
  }

  // Saving and restoring keeps the line width and stroke colours from carrying over to later
  // drawing on the context.
  context.saveState();
  context.setLineWidth(1);
  const long wholeWidth = static_cast<long>(width);
  const long wholeHeight = static_cast<long>(height);
  for (size_t i = 0; i < kLines; ++i) {
    context.setStrokeColor(randomColor());
    const gfx::Point from{rect.origin.x + randomBelow(wholeWidth), rect.origin.y + randomBelow(wholeHeight)};
    const gfx::Point to{rect.origin.x + randomBelow(wholeWidth), rect.origin.y + randomBelow(wholeHeight)};
    context.strokeLine(from, to);
  }
  context.restoreState();
}
