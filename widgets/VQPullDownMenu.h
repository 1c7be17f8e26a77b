#pragma once
// A small list of choices that drops down under a point of the host's title (nib "VQPullDownMenu").
// It grows downwards from a 5-pt strip to its rows (45 pt each, at most five visible) and shrinks
// back. Choosing a row marks it, closes the menu and tells the delegate the row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"

class VQPullDownMenuDelegate {
 public:
  virtual ~VQPullDownMenuDelegate() = default;
  // After a row was chosen, once the menu has begun to close. Optional.
  virtual void handlePullDownMenuCellClick(int row) {}
};

class VQPullDownMenu : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kNibName = "VQPullDownMenu";
  static constexpr double kRowHeight = 45;
  static constexpr double kCollapsedHeight = 5;
  static constexpr double kAnimationDuration = 0.3;

  using ui::View::View;

  static void registerNib();
  // The menu from the nib, collapsed and centred under the point; null when the nib is missing.
  static std::shared_ptr<VQPullDownMenu> getInstanceWithTopCenter(gfx::Point topCenter,
                                                                  const std::vector<std::string>& data);
  void initializeWithTopCenter(gfx::Point topCenter, const std::vector<std::string>& data);

  std::shared_ptr<ui::TableView> tableView;
  std::vector<std::string> titleArray;
  int currentSelectedIndex = 0;
  bool isShow = false;
  bool isMoving = false;
  std::weak_ptr<VQPullDownMenuDelegate> delegate;

  // The host's title tap: tells the block (isShow, isMoving) as they are, then opens or closes
  // unless an animation runs.
  void startAnimation(const std::function<void(bool isShow, bool isMoving)>& block);
  void startShowAnimation();
  // Closes the menu; started on a menu already closed or closing too, which then counts as moving
  // until this closing ends.
  void startHideAnimation();
  // The host's closing when its list scrolls or its screen leaves, through the toggle: unless an
  // animation runs, the closing animation starts (a closed menu closes again and counts as moving
  // for that time, so a title tap meanwhile does nothing) and `closing` runs, where the host turns
  // its arrow down. A menu opening or closing goes on as it was.
  void hideUnlessMoving(const std::function<void()>& closing);
  void refreshTableView();
  // Marks a row without telling the delegate.
  void setCurrentSelectedIndex(int index) { currentSelectedIndex = index; }
  // The menu's size for the titles; also sets whether the list bounces.
  gfx::Size getViewSizeWithData(const std::vector<std::string>& data);

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  std::optional<double> heightForHeaderInSection(ui::TableView&, size_t) override { return 0.001; }
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return 0.001; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};
