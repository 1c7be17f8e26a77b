/*
 * Runs the dues calculator: a grouped table of type, calculation method and salary sections above
 * a calculate button and a link to the collection introductions. Type and method are chosen on a
 * pushed VQSelectItemNoSaveViewController whose callback writes currentType or currentMethod and
 * reloads; the salary is typed into an expandable text cell that reports its text and height back
 * through updatedText and updatedHeight. Only the types isSalaried accepts show the method and
 * salary rows; other types hide them at near-zero height and clear their data. Calculating checks
 * calculationBlocker first, then hands type, method and salary text to VQPartyMembershipDues and
 * shows the result in a popup view.
 */
#include "features/management/VQCalculatePartyMembershipDuesViewController.h"

#include "core/ui/VQCommonImageTableViewCell.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "features/management/VQCollectionIntroductionsViewController.h"
#include "features/management/VQPartyMembershipDues.h"
#include "features/management/VQSelectItemNoSaveViewController.h"
#include "features/management/VQShowPartyMembershipDuesView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQExpandableTextCell.h"

namespace {

using Self = VQCalculatePartyMembershipDuesViewController;
namespace Dues = VQPartyMembershipDues;

constexpr double kFontSize = 15;
constexpr double kHeaderHeight = 40;
// Height given to hidden rows and headers in place of zero.
constexpr double kHiddenHeight = 0.001;
// Salary row height until the cell reports one of its own.
constexpr double kSalaryRowHeight = 50;

// Picker choices are objects with "id" and "name"; idOf reads the id back as an int.
base::Value choice(const char* id, const char* name) {
  base::Value value = base::Value::object();
  value["id"] = id;
  value["name"] = name;
  return value;
}

// No choice gives 0.
int idOf(const std::optional<base::Value>& choice) {
  return choice ? base::clampedTo<int>(base::intValue(*choice, "id")) : 0;
}

bool isSalaried(int type) { return type == Dues::kEmployed || type == Dues::kRetired; }

}  // namespace

void VQCalculatePartyMembershipDuesViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(kTitle);
  buildTable();
  // The three arrays are indexed by section, so each must keep one entry per section in the same
  // order.
  headerTitleArray = {"类型", "年薪/月薪", "税后工资"};
  cellImageArray = {"partyMembershipDues_选择类型", "partyMembershipDues_选择计算方式", "partyMembershipDues_输入工资数"};
  cellTitleArray = {"选择类型", "选择计算方式", "输入工资数"};
  isShowMoreCell = false;
  calculateTypes = {choice("1", "在职党员"), choice("2", "离退休党员"), choice("3", "农民党员"), choice("4", "学生党员")};
  calculateMethods = {choice("1", "月薪"), choice("2", "年薪")};
  // The table already exists when the arrays are filled; this reload is what shows them.
  tableView_->reloadData();
}

void VQCalculatePartyMembershipDuesViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // A fresh popup is loaded on each appearance; calculateButtonClick also loads one when none
  // exists yet.
  showDuesView = VQShowPartyMembershipDuesView::loadFromNib();
}

void VQCalculatePartyMembershipDuesViewController::buildTable() {
  const double width = ui::Screen::main().bounds().width();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));

  // The banner is 40% of the screen's width high, so 150 points on a 375-point screen.
  auto banner = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, width, width * 0.4});
  banner->setImageNamed("partyMembershipDues_轮播图");
  banner->setBackgroundColor(gfx::Color::redColor());
  tableView_->setTableHeaderView(banner);

  auto footer = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 140});
  auto calculate = ui::Button::make();
  calculate->setFrame({30, 20, width - 60, 45});
  calculate->setTitle(std::string(kCalculateTitle));
  calculate->setTitleColor(gfx::Color::whiteColor());
  calculate->layer().cornerRadius = 5;
  calculate->setClipsToBounds(true);
  calculate->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()));
  calculate->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()),
                                ui::ControlStateHighlighted);
  calculate->addAction(ui::ControlEventTouchUpInside,
                       guarded<Self>([](Self& self, ui::Control&) { self.calculateButtonClick(); }));
  footer->addSubview(calculate);

  auto introductions = ui::Button::make();
  // The introductions button sits 10 points from the right edge below the calculate button, its
  // content right-aligned.
  introductions->setFrame({width - 150 - 10, 85, 150, 25});
  introductions->setImageNamed("partyMembershipDues_党费收缴说明");
  introductions->setTitle(std::string(kIntroductionsTitle));
  introductions->setTitleColor(VQColor::color999());
  introductions->titleLabel().setFont(gfx::Font::systemFont(15));
  introductions->setImageEdgeInsets({0, 0, 0, 5});
  introductions->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  introductions->addAction(ui::ControlEventTouchUpInside,
                           guarded<Self>([](Self& self, ui::Control&) { self.collectionIntroductionsClick(); }));
  footer->addSubview(introductions);
  tableView_->setTableFooterView(footer);
  view()->addSubview(tableView_);
}

int VQCalculatePartyMembershipDuesViewController::typeId() const { return idOf(currentType); }
int VQCalculatePartyMembershipDuesViewController::methodId() const { return idOf(currentMethod); }

std::optional<std::string> VQCalculatePartyMembershipDuesViewController::calculationBlocker() const {
  // Checked in order so the first thing missing is reported: type, then, for salaried types only,
  // method, salary text and a readable salary. Other types need nothing more.
  if (!currentType) return std::string(kNoTypeMessage);
  if (!isSalaried(typeId())) return std::nullopt;
  if (!currentMethod) return std::string(kNoMethodMessage);
  if (currentShowSalary.empty()) return std::string(kNoSalaryMessage);
  // The rest of the text is read as far as it is a number; only a salary that would owe negative
  // dues, or one too large to sum exactly, is refused.
  if (!Dues::readSalary(currentShowSalary)) return std::string(kBadSalaryMessage);
  return std::nullopt;
}

bool VQCalculatePartyMembershipDuesViewController::canCalculate() const {
  const auto blocker = calculationBlocker();
  // Shows the reason in the overlay and answers whether calculating may go on.
  if (blocker) VQProgressHUD::showErrorWithStatus(*blocker);
  return !blocker;
}

std::string VQCalculatePartyMembershipDuesViewController::calculateAlgorithm() const {
  // The salary goes over as typed text, which calculationBlocker has just accepted through
  // Dues::readSalary.
  return Dues::duesText(typeId(), methodId(), currentShowSalary);
}

void VQCalculatePartyMembershipDuesViewController::calculateButtonClick() {
  if (!canCalculate()) return;
  if (!showDuesView) showDuesView = VQShowPartyMembershipDuesView::loadFromNib();
  showDuesView->setExpenses(calculateAlgorithm());
  showDuesView->show();
}

std::string VQCalculatePartyMembershipDuesViewController::getCellContent(size_t section) const {
  // Any section other than kTypeSection reads currentMethod; without a choice the row's prompt
  // title shows in grey.
  const std::optional<base::Value>& chosen = section == kTypeSection ? currentType : currentMethod;
  if (chosen) return base::stringValue(*chosen, "name");
  return section < cellTitleArray.size() ? cellTitleArray[section] : std::string();
}

void VQCalculatePartyMembershipDuesViewController::cleanMoreData() {
  currentMethod.reset();
  currentShowSalary.clear();
  // A height of 0 falls under heightForRowAtIndexPath's 0.01 threshold, so the row goes back to
  // kSalaryRowHeight when shown again.
  salaryCellHeight = 0;
}

void VQCalculatePartyMembershipDuesViewController::collectionIntroductionsClick() {
  auto page = ui::Storyboard::instantiateAs<VQCollectionIntroductionsViewController>(
      VQCollectionIntroductionsViewController::kStoryboard, VQCollectionIntroductionsViewController::kIdentifier);
  if (!page) return;
  // The page's ca is set to kIntroductionsPath before it is pushed.
  page->ca = kIntroductionsPath;
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void VQCalculatePartyMembershipDuesViewController::selectType(const base::Value& choice) {
  currentType = choice;
  // A non-salaried type drops method and salary, so switching back later starts empty; a salaried
  // type keeps them.
  isShowMoreCell = isSalaried(typeId());
  if (!isShowMoreCell) cleanMoreData();
  tableView_->reloadData();
}

void VQCalculatePartyMembershipDuesViewController::selectMethod(const base::Value& choice) {
  currentMethod = choice;
  tableView_->reloadData();
}

void VQCalculatePartyMembershipDuesViewController::openPicker(const std::vector<base::Value>& choices,
                                                              const std::optional<base::Value>& current,
                                                              void (Self::*picked)(const base::Value&)) {
  auto picker = ui::Storyboard::instantiateAs<VQSelectItemNoSaveViewController>(
      VQSelectItemNoSaveViewController::kStoryboard, VQSelectItemNoSaveViewController::kIdentifier);
  if (!picker) return;
  // The picker gets its own copies of the choices and the current choice; a picked choice comes
  // back through the member function passed in, wrapped by guarded<Self>.
  picker->dataArray = choices;
  picker->currentSelected = current;
  picker->callback = guarded<Self>([picked](Self& self, const base::Value& choice) { (self.*picked)(choice); });
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

std::shared_ptr<ui::TableViewCell> VQCalculatePartyMembershipDuesViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section == kSalarySection) {
    auto cell = VQExpandableTextCell::expandableTextCellWithId(tableView, kSalaryIdentifier);
    cell->setExpandableTableView(tableView_);
    cell->imageView().setImageNamed(cellImageArray[kSalarySection]);
    cell->textView().setPlaceholder(cellTitleArray[kSalarySection]);
    cell->textView().setAccessibilityLabel(cellTitleArray[kSalarySection]);
    // Null input and accessory views leave the system keyboard with no bar above it.
    cell->textView().setInputView(nullptr);
    cell->textView().setInputAccessoryView(nullptr);
    // The text is set only when it differs, so what the cell already shows is not reset on each
    // reload.
    if (cell->text() != currentShowSalary) cell->setText(currentShowSalary);
    cell->setShowKeyboard(true);
    // Hidden together with the near-zero height heightForRowAtIndexPath gives the row.
    cell->setHidden(!isShowMoreCell);
    return cell;
  }
  auto cell = ui::reusableCell<VQCommonImageTableViewCell>(tableView, VQCommonImageTableViewCell::getCellId());
  // A new cell is made when the table has none to reuse.
  if (!cell) cell = VQCommonImageTableViewCell::getInstance();
  const bool chosen = indexPath.section == kTypeSection ? currentType.has_value() : currentMethod.has_value();
  cell->image = cellImageArray[indexPath.section];
  cell->fontSize = kFontSize;
  cell->content = getCellContent(indexPath.section);
  cell->contentColor = chosen ? gfx::Color::blackColor() : VQColor::color999();
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->refreshView();
  cell->layoutIfNeeded();
  // Only the method row hides; the type row always shows.
  cell->setHidden(indexPath.section == kMethodSection && !isShowMoreCell);
  return cell;
}

std::optional<std::string> VQCalculatePartyMembershipDuesViewController::titleForHeaderInSection(ui::TableView&,
                                                                                                 size_t section) {
  // Hidden sections get an empty title alongside their near-zero header height.
  if (section != kTypeSection && !isShowMoreCell) return std::string();
  return section < headerTitleArray.size() ? headerTitleArray[section] : std::string();
}

std::optional<double> VQCalculatePartyMembershipDuesViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case kTypeSection:
      return VQCommonImageTableViewCell::getCellHeight(getCellContent(kTypeSection), 0, 1, kFontSize, 10);
    case kMethodSection:
      if (!isShowMoreCell) return kHiddenHeight;
      return VQCommonImageTableViewCell::getCellHeight(getCellContent(kMethodSection), 0, 1, kFontSize, 10);
    default:
      if (!isShowMoreCell) return kHiddenHeight;
      // The 0.01 threshold treats the cleared 0 as no reported height.
      return salaryCellHeight >= 0.01 ? salaryCellHeight : kSalaryRowHeight;
  }
}

std::optional<double> VQCalculatePartyMembershipDuesViewController::heightForHeaderInSection(ui::TableView&,
                                                                                            size_t section) {
  return section == kTypeSection || isShowMoreCell ? kHeaderHeight : kHiddenHeight;
}

std::shared_ptr<ui::View> VQCalculatePartyMembershipDuesViewController::viewForFooterInSection(ui::TableView&,
                                                                                              size_t) {
  // Every section's footer is an empty view.
  return std::make_shared<ui::View>();
}

void VQCalculatePartyMembershipDuesViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == kTypeSection) openPicker(calculateTypes, currentType, &Self::selectType);
  // Taps on the method row are ignored while it is hidden.
  if (indexPath.section == kMethodSection && isShowMoreCell) {
    openPicker(calculateMethods, currentMethod, &Self::selectMethod);
  }
}

void VQCalculatePartyMembershipDuesViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Dragging the table puts the keyboard away.
  view()->endEditing(true);
}

void VQCalculatePartyMembershipDuesViewController::updatedText(ui::TableView&, const std::string& text,
                                                               const ui::IndexPath& indexPath) {
  // Keeps currentShowSalary in step with what is typed, so reloads and calculating see the latest
  // text.
  if (indexPath.section == kSalarySection) currentShowSalary = text;
}

void VQCalculatePartyMembershipDuesViewController::updatedHeight(ui::TableView&, double height,
                                                                 const ui::IndexPath& indexPath) {
  // The reported height is what heightForRowAtIndexPath uses once it is at least 0.01.
  if (indexPath.section == kSalarySection) salaryCellHeight = height;
}

void VQCalculatePartyMembershipDuesViewController::initTextAtIndexPath(ui::TableView&,
                                                                       const ui::IndexPath& indexPath) {
  if (indexPath.section != kSalarySection) return;
  // Only when the table has an expandable text cell at that path is its text brought back in line
  // with currentShowSalary.
  if (auto cell = std::dynamic_pointer_cast<VQExpandableTextCell>(tableView_->cellForRowAtIndexPath(indexPath))) {
    if (cell->text() != currentShowSalary) cell->setText(currentShowSalary);
  }
}
