#pragma once
// The short-video autoplay page ("VQSettingShortVideoViewController" of the storyboard "Me"): three
// choices with a check mark on the stored one; a tap stores the choice at once.
#include <array>
#include <functional>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/TableView.h"

class VQSettingShortVideoViewController : public VQBaseViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQSettingShortVideoViewController";
  static constexpr std::array<const char*, 3> kChoices = {"移动网络 和 Wi-Fi", "仅 Wi-Fi", "关闭"};

  std::shared_ptr<ui::TableView> tableView;
  std::function<void()> setVideoConfigureBlock;

  static std::string getVideoConfigureDescription();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
};
