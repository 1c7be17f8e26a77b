/*
 * Runs the short-video autoplay page. The stored choice is an index into kChoices, kept by
 * VQApplicationConfigHelper. Each row is one entry of kChoices, and the row whose index equals the
 * stored choice gets a check mark. A tap stores the row index, redraws the table and calls
 * `setVideoConfigureBlock`. getVideoConfigureDescription gives the title that the settings screen
 * shows for the stored choice.
 */
#include "features/personal/VQSettingShortVideoViewController.h"

#include "core/store/VQApplicationConfigHelper.h"
#include "core/ui/theme/VQColor.h"
#include "platform/ui/Label.h"

using Page = VQSettingShortVideoViewController;

std::string Page::getVideoConfigureDescription() {
  const uint64_t choice = VQApplicationConfigHelper::shareApplicationConfig().shortVideoAutoplay();
  // A stored value past the end of kChoices shows the Wi-Fi-only title instead; for example, a
  // stored 7 gives kChoices[kAutoplayWiFiOnly].
  return choice < kChoices.size() ? kChoices[choice] : kChoices[VQApplicationConfigHelper::kAutoplayWiFiOnly];
}

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党员视角小视频");
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  view()->addSubview(tableView);
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView->reloadData();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

size_t Page::numberOfRowsInSection(ui::TableView&, size_t) { return kChoices.size(); }

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // A fresh cell is made on every call with no reuse, so no check mark can carry over from another
  // row.
  auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Choice");
  cell->textLabel().setText(kChoices[indexPath.row]);
  // The row index is compared directly with the stored choice; row 1 is checked when the stored
  // value is 1.
  const bool chosen = indexPath.row == VQApplicationConfigHelper::shareApplicationConfig().shortVideoAutoplay();
  cell->setAccessoryType(chosen ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
  return cell;
}

// Each section gets a 44-point header above the rows.
std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 44; }

void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // The row index itself is stored, so tapping row 2 stores 2, which is kChoices[2]. The table is
  // then reloaded to move the check mark, and the opener is told so that its summary row can
  // refresh.
  VQApplicationConfigHelper::shareApplicationConfig().setShortVideoAutoplay(indexPath.row);
  table.reloadData();
  if (setVideoConfigureBlock) setVideoConfigureBlock();
}
