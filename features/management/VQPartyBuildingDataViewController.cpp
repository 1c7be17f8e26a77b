#include "features/management/VQPartyBuildingDataViewController.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/management/VQPartyBuildingDataViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

using Self = VQPartyBuildingDataViewController;

std::shared_ptr<ui::View> VQPartyBuildingDataViewController::accessoryBar() {
  const double width = ui::Screen::main().bounds().width();
  kindBar_ = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kKindBarHeight});
  kindBar_->setTag(kKindBarTag);
  kindBar_->setBackgroundColor(gfx::Color::whiteColor());
  const double share = width / 3;
  for (int kind = 0; kind < 3; ++kind) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{share * kind, 0, share, kKindBarHeight});
    button->setTag(kFirstKindTag + kind);
    button->setTitle(std::string(kKindTitles[kind]));
    button->setTitleColor(VQColor::color666());
    button->setTitleColor(VQColor::themeColor(), ui::ControlStateSelected);
    button->titleLabel().setFont(VQFont::describeFont());
    button->setSelected(kind == selectedIndex);
    button->addAction(ui::ControlEventTouchUpInside, guarded<Self>([](Self& self, ui::Control& sender) {
                        if (auto* tapped = dynamic_cast<ui::Button*>(&sender)) self.changeSelectedIndex(*tapped);
                      }));
    kindBar_->addSubview(button);
  }
  return kindBar_;
}

std::shared_ptr<ui::Button> VQPartyBuildingDataViewController::kindButton(int kind) const {
  if (!kindBar_) return nullptr;
  return std::dynamic_pointer_cast<ui::Button>(kindBar_->viewWithTag(kFirstKindTag + kind));
}

void VQPartyBuildingDataViewController::changeSelectedIndex(ui::Button& sender) {
  const int kind = sender.tag() - kFirstKindTag;
  if (kind == selectedIndex || kind < 0 || kind > 2) return;
  if (auto current = kindButton(selectedIndex)) current->setSelected(false);
  sender.setSelected(true);
  selectedIndex = kind;
  beginRefreshing(Refresh::ForChoice);
}

std::string VQPartyBuildingDataViewController::listPath() const {
  return selectedIndex >= 0 && selectedIndex < 3 ? kRankPaths[selectedIndex] : "";
}

void VQPartyBuildingDataViewController::addPageParameters(base::Value& parameters) const {
  if (dept_id) parameters["dept_id"] = *dept_id;
}

size_t VQPartyBuildingDataViewController::appendRows(const base::Value& reply) {
  personScoreModel.reset();
  if (const base::Value* my = base::member(reply, "my")) {
    personScoreModel = base::modelFromDictionary<VQPartyBuildingDataPersonScoreModel>(*my);
  }
  const base::Value* data = base::member(reply, "data");
  if (!data) return 0;
  auto rows = base::modelsFromArray<VQPartyBuildingDataCellModel>(*data);
  listrray.insert(listrray.end(), rows.begin(), rows.end());
  return rows.size();
}

void VQPartyBuildingDataViewController::registerCells(ui::TableView& tableView) {
  tableView.registerCellClass<VQPartyBuildingDataTableViewCell>(VQPartyBuildingDataTableViewCell::kIdentifier);
}

std::shared_ptr<ui::TableViewCell> VQPartyBuildingDataViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQPartyBuildingDataTableViewCell>(
      tableView, VQPartyBuildingDataTableViewCell::kIdentifier, indexPath);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listrray.size()) cell->configureCellWithModel(listrray[indexPath.row]);
  return cell;
}

std::optional<double> VQPartyBuildingDataViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                                const ui::IndexPath&) {
  return VQPartyBuildingDataTableViewCell::cellHeight();
}

bool VQPartyBuildingDataViewController::showsOwnScore() const {
  return personScoreModel && !personScoreModel->username.value_or("").empty();
}

std::optional<double> VQPartyBuildingDataViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  return showsOwnScore() ? VQPartyBuildingDataPersonScoreHeaderView::viewHeight() : kHiddenHeight;
}

std::shared_ptr<ui::View> VQPartyBuildingDataViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  if (!showsOwnScore()) return std::make_shared<ui::View>();
  auto header = VQPartyBuildingDataPersonScoreHeaderView::getInstance();
  header->configureHeaderViewWithModel(*personScoreModel);
  return header;
}

void VQPartyBuildingDataViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}
