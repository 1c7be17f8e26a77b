#pragma once
// A 50-pt bar of filter menus laid over a statistics screen. Each menu is a button showing its
// current choice and an arrow; a tap drops its option list out of the bar (at most four 45-pt rows
// visible) and dims the rest of the view. Choosing an option puts it on the button and tells the
// host; a tap on the dimmed area, or on any menu button while a list is open, closes the list.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

namespace ui {
class Button;
class Control;
}  // namespace ui

// Each is sent only when the delegate is there.
class VQPullDownTableDelegate {
 public:
  virtual ~VQPullDownTableDelegate() = default;
  // Just before a list opens (hosts let the view cover the screen).
  virtual void handlePullDownTableViewHeightChange() {}
  // When the closing animation has finished (hosts shrink the view back to the bar).
  virtual void handlePullDownTableViewDidDisappear() {}
  // An option was chosen, before the list closes.
  virtual void handlePullDownTableViewSelectItem(int item, int menu) {}
};

class VQPullDownTable : public ui::View,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::GestureRecognizerDelegate {
 public:
  static constexpr double kBarHeight = 50;
  static constexpr double kRowHeight = 45;
  static constexpr double kCollapsedListHeight = 0.001;
  static constexpr size_t kVisibleRows = 4;
  static constexpr int kFirstMenuTag = 100;
  static constexpr double kAnimationDuration = 0.3;
  static constexpr double kDimmedAlpha = 0.65;

  explicit VQPullDownTable(const gfx::Rect& frame = {});
  void awakeFromNib() override;

  std::vector<std::vector<std::string>> menuArary;
  std::vector<std::string> menuDefultTitleArray;
  int currentSelectedMenuIndex = -1;
  int currentSelectedItemIndex = -1;
  bool isInTheAnimation = false;
  std::shared_ptr<ui::View> menuView;
  std::shared_ptr<ui::TableView> tableView;
  std::weak_ptr<VQPullDownTableDelegate> delegate;

  // Builds the bar and the list; called once, after menuArary and menuDefultTitleArray are filled.
  void configMenuView();
  // The toggle: closes an open list, else opens the menu of the button (none: does nothing).
  void menuTitleClick(ui::Button* button);
  void menuTitleClicked(ui::Control& sender);
  void hideTableView() { menuTitleClick(nullptr); }
  void bgViewClick() { hideTableView(); }
  std::shared_ptr<ui::Button> getCurrentMenuButton() const;
  void setSelectedItemIndex();

  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;
  // The same refusal when the tap would end: the view's tap never takes a touch from a row.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void initialize();
  // The options of the open menu (none when no menu is open or the host gave it none).
  const std::vector<std::string>* openOptions() const;
  void closeList();
  void openMenu(int menu, ui::Button& button);
  void setMenuTitle(ui::Button& button, const std::string& title);
};
