#pragma once
// The pieces both detail pages build alike: the table, the bottom toolbar (its buttons laid out from the right,
// the comment button taking the rest, and its one slide into view), the collect button's two looks,
// and labels sized to their text in the section header.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class WebView;
}  // namespace ui
struct VQNewsDetailBasicModel;

namespace VQDetailToolbar {

// A new view of type T added to the parent.
template <typename T>
std::shared_ptr<T> addSubview(const std::shared_ptr<ui::View>& parent);

// The page's table: its view's size, the page background, the page as data source and delegate.
std::shared_ptr<ui::TableView> table(ui::View& page, const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                     const std::shared_ptr<ui::TableViewDelegate>& delegate);

// The body in the table's header moves only with the table: its own scroll view neither scrolls,
// bounces nor shows a horizontal indicator.
void scrollWithTable(ui::WebView& body);

// The white 50-point bar along the bottom of the page's view, `space` above the bottom edge
// (negative: below it, out of view until revealed).
std::shared_ptr<ui::View> make(ui::View& page, double space);
// A toolbar button with its title in the describe font.
std::shared_ptr<ui::Button> button(ui::View& bar, const char* title);
// Slides the bar up to rest on the bottom edge (0.5 s after 0.1 s, ease-out), once, and lets the list
// scroll clear of it, so that its end (the load-more footer, the last row) is never left under the bar.
void reveal(ui::View& bar, double bottom, ui::ScrollView& list);

// The ceiling of the title's width in the describe font (0 for no title) plus the padding.
double titleWidth(const std::string& title, double padding);
// From the right edge less `rightInset`: each button at its width, 15 apart, the full bar high; then
// the comment button from x 15 over what is left.
void layOut(ui::View& bar, double rightInset, const std::vector<std::pair<std::shared_ptr<ui::Button>, double>>& fromRight,
            ui::Button& commentButton);

// The collect button for the mark "1" (collected) or "0"; other marks change nothing.
void drawCollect(ui::Button& button, const std::string& collected);
// After the server toggled the collect mark: flips "1" and "0" and says whether it is collected now.
bool flipCollected(VQNewsDetailBasicModel& model);
// The collect button's picture turning once.
void flipAnimation(ui::Button& button);

// A toggle the server keeps (collect, like, follow): the button takes no taps until the answer, a
// failure or a refusal (read as every send's, VQSendRefusal) is shown in the overlay, and a good
// answer runs `done` with the reply.
// `done` decides how it refers to its page.
void toggle(const std::shared_ptr<ui::Button>& button, const std::string& path, const base::Value& parameters,
            std::function<void(const base::Value& reply)> done);

// The label sized to its text (one line), at x, as high as the section header (35).
void placeAfter(ui::Label& label, double x, double y);

}  // namespace VQDetailToolbar

template <typename T>
std::shared_ptr<T> VQDetailToolbar::addSubview(const std::shared_ptr<ui::View>& parent) {
  auto view = std::make_shared<T>();
  parent->addSubview(view);
  return view;
}
