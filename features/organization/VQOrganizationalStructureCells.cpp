/*
 * Builds the four table rows of the organisation structure screen and the leader item of their
 * horizontal strip in code, and registers the four rows under their identifiers so a dequeue by
 * identifier yields a fresh instance. Subviews are created in the constructors, styled in
 * awakeFromNib, filled by the config methods and placed in layoutSubviews from fields those
 * methods set, so a config that changes geometry calls setNeedsLayout. The leaders strip cell is
 * the data source and delegate of its own collection view, and it sizes each item with the same
 * fonts the item cell draws with.
 */
#include "features/organization/VQOrganizationalStructureCells.h"

#include <algorithm>
#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/DequeueCell.h"

namespace {

// Between two leaders of the strip.
constexpr double kLeaderSpacing = 20;

// The width of the text on one line in a box 23 high, rounded up; 0 for the empty text.
double lineWidth(const std::string& text, const gfx::Font& font) {
  // The empty text returns 0 without measuring, so a missing name or post adds no width.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  // Capping the height at one 23-point line keeps the text from wrapping, so the width is the full
  // single-line width; a measured 41.2 becomes 42.
  options.maxHeight = 23;
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).width);
}

// Each factory returns a one-element view list holding a new Cell, registered under that cell's
// kIdentifier, which the cells also pass to their base constructors.
template <class Cell>
void registerCellNib() {
  ui::Nib::registerNib(Cell::kIdentifier,
                       [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Cell>()}; });
}

}  // namespace

// Only the four table rows are registered here; the strip's item cell is registered on each
// strip's own collection view in its awakeFromNib.
void registerOrganizationalStructureNibs() {
  registerCellNib<VQOrganizationalStructureInfoTableViewCell>();
  registerCellNib<VQOrganizationalStructureMemberTableViewCell>();
  registerCellNib<VQOrganizationalStructureTableViewCell>();
  registerCellNib<VQOrganizationalStructureUserTableViewCell>();
}

// Organisation ------------------------------------------------------------------------------------------

VQOrganizationalStructureInfoTableViewCell::VQOrganizationalStructureInfoTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  nameLabel = std::make_shared<ui::Label>();
  membersLabel = std::make_shared<ui::Label>();
  // The 7 by 14 frame matches the size layoutSubviews keeps giving the icon.
  nextIcon = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 7, 14});
  nextIcon->setImageNamed("Me_进入-灰色");
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{nameLabel, membersLabel, nextIcon}) {
    contentView().addSubview(part);
  }
}

void VQOrganizationalStructureInfoTableViewCell::awakeFromNib() {
  nameLabel->setFont(VQFont::titleFont());
  nameLabel->setTextColor(VQColor::color333());
  membersLabel->setFont(VQFont::describeFont());
  membersLabel->setTextColor(VQColor::color666());
  // The icon starts hidden, and only configCellWithModel shows it, for a final node.
  nextIcon->setHidden(true);
}

void VQOrganizationalStructureInfoTableViewCell::configCellWithModel(const VQOrganizationalStructureInfoModel& model,
                                                                     bool isFinalNode) {
  nameLabel->setText(model.detail.name);
  // The member text is set only when shown, so a reused cell switched to a non-final node keeps
  // stale text, but hidden.
  membersLabel->setHidden(!isFinalNode);
  nextIcon->setHidden(!isFinalNode);
  if (isFinalNode) membersLabel->setText(model.detail.numberOfMembers);
  // In the 70-point row, 25 centres the 20-high name alone (25 + 20 + 25); 15 moves it up so the
  // members line at 15 + 24 = 39 ends at 57, still inside the row.
  nameLabelTop = isFinalNode ? 15 : 25;
  setNeedsLayout();
}

void VQOrganizationalStructureInfoTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // Subtracting 50 keeps both labels clear of the icon placed 22 points from the right edge.
  nameLabel->setFrame({15, nameLabelTop, width - 50, 20});
  membersLabel->setFrame({15, nameLabelTop + 24, width - 50, 18});
  // The icon is centred vertically: in a 70-high row its top is (70 - 14) / 2 = 28.
  nextIcon->setFrame({width - 22, (contentView().bounds().height() - 14) / 2, 7, 14});
}

// Leader item --------------------------------------------------------------------------------------------

VQOrganizationalStructureMembeItemCollectionViewCell::VQOrganizationalStructureMembeItemCollectionViewCell() {
  usernameLabel = std::make_shared<ui::Label>();
  usernameLabel->setFont(gfx::Font::systemFont(15));
  usernameLabel->setTextColor(VQColor::color333());
  usernameLabel->setTextAlignment(gfx::TextAlignment::Center);
  positoinLabel = std::make_shared<ui::Label>();
  positoinLabel->setFont(gfx::Font::systemFont(12));
  positoinLabel->setTextColor(gfx::Color::whiteColor());
  positoinLabel->setBackgroundColor(VQColor::themeColor());
  positoinLabel->setTextAlignment(gfx::TextAlignment::Center);
  contentView().addSubview(usernameLabel);
  contentView().addSubview(positoinLabel);
}

gfx::Size VQOrganizationalStructureMembeItemCollectionViewCell::cellSizeWithModel(
    const VQOrganizationalStructureLeaderModel& model) {
  // Worked case: a name 45 wide and a post 30 wide give max(45, 30 + 10) = 45, so the item is 45
  // by 70.
  const double name = lineWidth(model.userName, gfx::Font::systemFont(15));
  const double post = model.userType.empty() ? 0 : lineWidth(model.userType, gfx::Font::systemFont(12)) + 10;
  return {std::max(name, post), 70};
}

void VQOrganizationalStructureMembeItemCollectionViewCell::configureCellWithModel(
    const VQOrganizationalStructureLeaderModel& model) {
  usernameLabel->setText(model.userName);
  positoinLabel->setText(model.userType);
  // This must stay the same formula as cellSizeWithModel, or the post badge could be wider than
  // its item.
  positoinLabelWidth = model.userType.empty() ? 0 : lineWidth(model.userType, gfx::Font::systemFont(12)) + 10;
  setNeedsLayout();
}

void VQOrganizationalStructureMembeItemCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  usernameLabel->setFrame({0, 14, width, 20});
  // The badge is centred in the item: an item 60 wide with a badge 40 wide puts it at x = 10.
  positoinLabel->setFrame({(width - positoinLabelWidth) / 2, 40, positoinLabelWidth, 18});
}

// Leaders strip ------------------------------------------------------------------------------------------

VQOrganizationalStructureMemberTableViewCell::VQOrganizationalStructureMemberTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->scrollDirection = ui::ScrollDirection::Horizontal;
  // The 320 width only seeds the view; layoutSubviews gives it the content bounds once the row has
  // its real size.
  collectionView = std::make_shared<ui::CollectionView>(gfx::Rect{0, 0, 320, cellHeight()}, layout);
  collectionView->setBackgroundColor(gfx::Color::whiteColor());
  contentView().addSubview(collectionView);
}

void VQOrganizationalStructureMemberTableViewCell::awakeFromNib() {
  // The dequeue in cellForItemAtIndexPath relies on this registration, so a strip that never got
  // awakeFromNib has no item class to dequeue.
  collectionView->registerCellClass<VQOrganizationalStructureMembeItemCollectionViewCell>(
      VQOrganizationalStructureMembeItemCollectionViewCell::kIdentifier);
}

void VQOrganizationalStructureMemberTableViewCell::configCellWithModel(const VQOrganizationalStructureInfoModel& model) {
  // shared_from_this needs the cell to be owned by a shared_ptr; the collection view then holds
  // only weak references, so it does not keep the cell alive.
  auto self = std::static_pointer_cast<VQOrganizationalStructureMemberTableViewCell>(shared_from_this());
  collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  // The leaders are copied before the reload, so the item count and sizes read the new list.
  membersArray = model.leaders;
  collectionView->reloadData();
}

void VQOrganizationalStructureMemberTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  collectionView->setFrame(contentView().bounds());
}

size_t VQOrganizationalStructureMemberTableViewCell::numberOfItemsInSection(ui::CollectionView&, size_t) {
  return membersArray.size();
}

std::shared_ptr<ui::CollectionViewCell> VQOrganizationalStructureMemberTableViewCell::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQOrganizationalStructureMembeItemCollectionViewCell>(
      view, VQOrganizationalStructureMembeItemCollectionViewCell::kIdentifier, indexPath);
  // at() throws for a row outside membersArray, which cannot happen while the count comes from the
  // same vector.
  cell->configureCellWithModel(membersArray.at(indexPath.row));
  return cell;
}

void VQOrganizationalStructureMemberTableViewCell::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
  // A tap only logs the analytics event; it neither navigates nor changes the strip.
  services::Analytics::shared().event("Experience_Manager_StructDetail_LeaderClick");
}

std::optional<gfx::Size> VQOrganizationalStructureMemberTableViewCell::sizeForItemAtIndexPath(
    ui::CollectionView&, const ui::IndexPath& indexPath) {
  return VQOrganizationalStructureMembeItemCollectionViewCell::cellSizeWithModel(membersArray.at(indexPath.row));
}

std::optional<gfx::EdgeInsets> VQOrganizationalStructureMemberTableViewCell::insetForSectionAtIndex(ui::CollectionView&,
                                                                                                   size_t) {
  // 15 points before the first and after the last leader line them up with the 15-point text
  // margin of the other rows.
  return gfx::EdgeInsets{0, 15, 0, 15};
}

// The strip scrolls sideways, so its leaders stand in columns: the gap between two neighbours is
// the spacing between columns (the "line" spacing), the same 20 points as between items.
std::optional<double> VQOrganizationalStructureMemberTableViewCell::minimumLineSpacingForSectionAtIndex(
    ui::CollectionView&, size_t) {
  // Both spacings return the same constant, so the gap between neighbours is 20 whichever spacing
  // the layout applies.
  return kLeaderSpacing;
}

std::optional<double> VQOrganizationalStructureMemberTableViewCell::minimumInteritemSpacingForSectionAtIndex(
    ui::CollectionView&, size_t) {
  return kLeaderSpacing;
}

// Subordinate organisation --------------------------------------------------------------------------------

VQOrganizationalStructureTableViewCell::VQOrganizationalStructureTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  titleLabel = std::make_shared<ui::Label>();
  contentView().addSubview(titleLabel);
}

void VQOrganizationalStructureTableViewCell::awakeFromNib() {
  titleLabel->setFont(VQFont::describeFont());
  titleLabel->setTextColor(VQColor::color333());
}

void VQOrganizationalStructureTableViewCell::configCellWithModel(const VQOrganizationalStructureSubprojectModel& model) {
  titleLabel->setText(model.name);
  // Alternating rows: an even index draws on white and an odd one on grey 248/255 in each channel.
  setBackgroundColor(model.index % 2 == 0 ? gfx::Color::whiteColor()
                                          : gfx::Color::rgba(248.0 / 255, 248.0 / 255, 248.0 / 255, 1));
}

void VQOrganizationalStructureTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  titleLabel->setFrame({15, 0, contentView().bounds().width() - 30, contentView().bounds().height()});
}

// Member -------------------------------------------------------------------------------------------------

VQOrganizationalStructureUserTableViewCell::VQOrganizationalStructureUserTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  usernameLabel = std::make_shared<ui::Label>();
  contentView().addSubview(usernameLabel);
}

void VQOrganizationalStructureUserTableViewCell::awakeFromNib() {
  setBackgroundColor(gfx::Color::whiteColor());
  usernameLabel->setFont(VQFont::describeFont());
  usernameLabel->setTextColor(VQColor::color333());
}

void VQOrganizationalStructureUserTableViewCell::configureCellWithModel(const VQOrganizationalStructureMemberModel& model) {
  // The summary row shows fixed text instead of a name; the else branch resets the font because a
  // reused cell may have been the bold summary row.
  if (model.index == VQOrganizationalStructureMemberModel::kAllMembersIndex) {
    usernameLabel->setText("全部党员");
    usernameLabel->setFont(gfx::Font::boldSystemFont(16));
  } else {
    usernameLabel->setText(model.userName);
    usernameLabel->setFont(VQFont::describeFont());
  }
}

void VQOrganizationalStructureUserTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The label spans the whole row height with 15-point margins, so the text is vertically centred
  // by the label itself.
  usernameLabel->setFrame({15, 0, contentView().bounds().width() - 30, contentView().bounds().height()});
}
