/*
 * Runs the branch activity form page. `loadRequestInfo` fetches the activity types and branch
 * members and then, when `draftId` is set, loads the draft into `issueModel`. Each picker writes
 * its choice into the model, narrows `screeningMemberArray`, clears member choices that no longer
 * fit, and reloads only the rows it affects. `canIssue` checks the fields before
 * `publishParameters` builds the request, and `makeRows` binds the table rows to the model's
 * fields in section order.
 */
#include "features/activity/VQPartyBranchActivityIssueViewController.h"

#include <algorithm>

#include "core/login/VQPublishSteps.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "features/activity/VQActivityDatePicker.h"
#include "features/activity/VQActivityPickers.h"
#include "platform/base/Strings.h"
#include "platform/base/Verify.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Storyboard.h"
#include "widgets/VQExpandableTextCell.h"

using Page = VQPartyBranchActivityIssueViewController;

namespace {

template <typename Model>
std::vector<base::Value> encoded(const std::vector<Model>& models) {
  std::vector<base::Value> values;
  for (const Model& model : models) values.push_back(base::modelToDictionary(model));
  return values;
}

// Dictionaries that fail to map are dropped, so the result may be shorter than the input.
template <typename Model>
std::vector<Model> decoded(const std::vector<base::Value>& values) {
  std::vector<Model> models;
  for (const base::Value& value : values) {
    if (auto model = base::modelFromDictionary<Model>(value)) models.push_back(*model);
  }
  return models;
}

// Example: members named A and B give "2人：A，B". No members gives "", which leaves the row empty.
std::string membersText(const std::vector<VQPartyBranchActivityIssueMemberModel>& members) {
  if (members.empty()) return {};
  std::vector<std::string> names;
  for (const auto& member : members) names.push_back(member.nickname);
  return base::format("%ld人：", int64_t(members.size())) + base::join(names, "，");
}

}  // namespace

unsigned Page::uploadMaskType() const { return VQProgressOverlay::MaskTypeClear; }

// --- start request

void Page::loadRequestInfo() {
  VQProgressHUD::showWithMaskType(VQProgressOverlay::MaskTypeClear);
  const base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  // A failure offers a retry that runs the whole start request again.
  auto failed = [](Page& page) {
    VQProgressHUD::dismiss();
    page.offerRetry("活动形式加载失败，是否继续加载", "加载", [](VQActivityIssueForm& f) {
      static_cast<Page&>(f).loadRequestInfo();
    });
  };
  VQNetworking::sharedInstance().POST(
      "Publish/BeforeBranchPublish", parameters,
      guarded<Page>([failed](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        const base::Value* types = base::member(reply, "types");
        const base::Value* members = base::member(reply, "members");
        // The reply is rejected when the code is not 200 or when either list is present but not an
        // array. A missing list is read as empty.
        if (base::intValue(reply, "code") != 200 || (types && !types->is_array()) || (members && !members->is_array())) {
          failed(page);
          return;
        }
        page.activityTypes = types ? *types : base::Value::array();
        page.activityMembers = members ? *members : base::Value::array();
        // With no groups chosen yet, every member can be picked.
        page.configScreenMemberArray({}, "");
        // For a draft the HUD stays up while the draft request runs, since the draft can only be
        // matched once the types and members are stored.
        if (!page.draftId.empty()) {
          page.getDraftInfoRequest();
        } else {
          VQProgressHUD::dismiss();
        }
      }),
      guarded<Page>([failed](Page& page, const VQNetworking::Task&, const base::Error&) { failed(page); }));
}

// --- checks and parameters

bool Page::canIssue() {
  const auto& m = issueModel;
  std::optional<std::string> failure;
  // The title trims line breaks too; the address and the content only white space.
  if (isBlankText(m.title)) failure = "请输入活动标题";
  else if (isEmptyText(m.time)) failure = "请输入活动时间";
  else if (isSpacesOnly(m.address)) failure = "请输入活动地点";
  else if (!m.activityType || m.activityType->name.empty()) failure = "请输入活动形式";
  else if (m.dueMembers.empty()) failure = "应到党员数不能为0";
  else if (m.actualMembers.empty()) failure = "实到党员数不能为0";
  else if (isSpacesOnly(m.content)) failure = "请输入活动内容";
  if (failure) showAlert(*failure);
  return !failure;
}

// Fills the token and both counts from the current member lists right before building the request.
// Draft saves skip this step.
base::Value Page::publishParameters() {
  issueModel.token = VQUserHelper::sharedInstance().token();
  issueModel.issueDueCount = int64_t(issueModel.dueMembers.size());
  issueModel.issueActualCount = int64_t(issueModel.actualMembers.size());
  return issueModel.requestParameters();
}

base::Value Page::draftParameters() {
  return issueModel.requestParameters();
}

// --- rows

void Page::datePickerChanged() { updateTimeField(); }

std::string Page::getActivityTypeBranchCellText() const {
  // When the type has groups, the row shows nothing if none is chosen, the group's name if one is
  // chosen, and a count if several are chosen (for example "已选3个小组" for three).
  if (!activityTypesBranchArray.empty()) {
    const auto& chosen = issueModel.activityTypeBranch;
    if (chosen.empty()) return {};
    if (chosen.size() == 1) return chosen.front().branchName;
    return base::format("已选%lu个小组", uint64_t(chosen.size()));
  }
  return base::format("暂无%@，应到实到请从支部全部党员中选择", issueModel.activityType ? issueModel.activityType->list_name : "");
}

std::string Page::getDueMembersDescription() const { return membersText(issueModel.dueMembers); }
std::string Page::getActualMembersDescription() const { return membersText(issueModel.actualMembers); }

void Page::cleanDueAndActialMemberData() {
  issueModel.dueMembers.clear();
  issueModel.actualMembers.clear();
  setRowText(kDueRow, "");
  setRowText(kActualRow, "");
}

// An empty `ids` list keeps every member object. Otherwise only members whose field `key` holds
// one of the ids are kept. For example, ids {"3"} with key "group_id" keeps the members in group
// 3. Non-object entries are skipped.
void Page::configScreenMemberArray(const std::vector<std::string>& ids, const std::string& key) {
  screeningMemberArray.clear();
  if (!activityMembers.is_array()) return;
  for (const base::Value& member : activityMembers) {
    if (!member.is_object()) continue;
    if (ids.empty() || std::find(ids.begin(), ids.end(), base::stringValue(member, key)) != ids.end()) {
      screeningMemberArray.push_back(member);
    }
  }
}

// Each member is rebuilt through the model so the picker gets only the model's keys. One that
// fails to map becomes an empty member rather than being dropped.
std::vector<base::Value> Page::screenedMemberModels() const {
  std::vector<base::Value> models;
  for (const base::Value& member : screeningMemberArray) {
    models.push_back(base::modelToDictionary(
        base::modelFromDictionary<VQPartyBranchActivityIssueMemberModel>(member).value_or(VQPartyBranchActivityIssueMemberModel{})));
  }
  return models;
}

// The member pickers are blocked only while the type has groups and none is chosen, because until
// then the member list has not been narrowed to a group.
bool Page::judgeDueAndActivePersonCellEditEnable() {
  const auto& type = issueModel.activityType;
  if (type && !type->activityTypeBranchArray.empty() && !activityTypesBranchArray.empty() &&
      issueModel.activityTypeBranch.empty()) {
    ui::AlertView::make(base::format("请先选择%@", type->list_name), "", "确定")->show();
    return false;
  }
  return true;
}

// Rebuilds the page state from the draft that was just loaded into the model. Member screening
// follows the draft's groups, and the group row shows when the type has groups.
void Page::configDraftInfo() {
  const auto& type = issueModel.activityType;
  std::vector<std::string> ids;
  for (const auto& group : issueModel.activityTypeBranch) ids.push_back(group.branchId);
  configScreenMemberArray(ids, type ? type->type_flag : std::string());
  if (type && !type->activityTypeBranchArray.empty()) {
    activityTypesBranchArray = type->activityTypeBranchArray;
    isShowActivityTypeBranchCell = true;
  }
  stageDraftPhotos();
  const auto& m = issueModel;
  // The texts follow the first eight rows of `makeRows` (title to actual members), so each one
  // sizes the row with the same section index.
  const std::string texts[] = {m.title.value_or(""), m.time.value_or(""), m.address.value_or(""), m.compere.value_or(""),
                               type ? type->name : "", getActivityTypeBranchCellText(), getDueMembersDescription(),
                               getActualMembersDescription()};
  for (size_t row = 0; row < std::size(texts); ++row) cellHeight[row] = VQExpandableTextCell::getCellHeight(texts[row], true);
  cellHeight[kContentRow] = VQExpandableTextCell::getCellHeight(m.content.value_or(""), false);
}

void Page::applyDraft(const base::Value& data) {
  // The model must be filled before `configDraftInfo`, which reads it.
  issueModel.applyActivityDetailJSON(data, activityMembers, activityTypes);
  configDraftInfo();
}

// --- table

std::vector<VQActivityFormRow> Page::makeRows() {
  using Kind = VQActivityFormRow::Kind;
  using Row = VQActivityFormRow;
  auto& m = issueModel;
  // A typed row edits the model field in place through its address, which stays valid because
  // `issueModel` is a member of the page.
  auto typed = [](const char* header, const char* icon, const char* label, std::optional<std::string>& field,
                  Kind kind = Kind::Text) {
    Row row{.kind = kind, .header = Row::titled(header), .icon = icon, .label = label};
    row.field = &field;
    return row;
  };
  auto chosen = [](const char* header, const char* icon, const char* label, std::function<std::string()> text,
                   std::function<void()> choose) {
    return Row{.header = Row::titled(header), .icon = icon, .label = label, .chosen = std::move(text), .choose = std::move(choose)};
  };
  auto memberRow = [&](const char* header, const char* icon, const char* label, bool due) {
    return chosen(header, icon, label, [this, due] { return due ? getDueMembersDescription() : getActualMembersDescription(); },
                  [this, due] {
                    if (judgeDueAndActivePersonCellEditEnable()) openMemberPicker(due);
                  });
  };
  Row groups = chosen("", "Publish_党小组", "选择小组", [this] { return getActivityTypeBranchCellText(); },
                      [this] { openGroupPicker(); });
  groups.header = [this] { return issueModel.activityType ? issueModel.activityType->list_name : std::string(); };
  groups.shown = [this] { return isShowActivityTypeBranchCell; };
  std::vector<Row> rows = {
      typed("标题 (请控制在30个汉字以内)", "release_theme", "输入标题", m.title),
      typed("时间 (点击滑动选择时间)", "release_time", "选择时间", m.time, Kind::Time),
      typed("地点", "release_site", "输入地点", m.address),
      typed("主持人", "release_moderator", "输入主持人", m.compere),
      chosen("形式", "release_style", "选择形式",
             [this] { return issueModel.activityType ? issueModel.activityType->name : std::string(); },
             [this] { openTypePicker(); }),
      groups,
      memberRow("应到", "Publish_应到党员", "选择应到", true),
      memberRow("实到", "Publish_实到党员", "选择实到", false),
      typed("内容 (建议内容字数不少于200字)", nullptr, "输入内容", m.content, Kind::Content),
      Row{.kind = Kind::Tag, .header = Row::titled("标签")},
      Row{.kind = Kind::Images, .header = Row::titled("添加图片 (建议图片数量不小于3张)")},
      Row{.kind = Kind::Video, .header = Row::titled("添加视频")},
  };
  // Row positions must match the section constants, such as `kTypeRow` and `kContentRow`, that the
  // rest of the page uses.
  VERIFY(rows.size() == kSectionCount);
  return rows;
}

void Page::initTextAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == kTimeRow) updateTimeField();
  if (indexPath.section == kTypeRow && issueModel.activityType) setRowText(kTypeRow, issueModel.activityType->name);
}

void Page::openTypePicker() {
  auto picker = ui::Storyboard::instantiateAs<VQReleaseActivityTypesViewController>(
      VQReleaseActivityTypesViewController::kStoryboard, VQReleaseActivityTypesViewController::kIdentifier);
  if (!picker) return;
  picker->dataArray = activityTypes;
  if (issueModel.activityType) picker->currentType = base::modelToDictionary(*issueModel.activityType);
  picker->callback = guarded<Page>([](Page& page, const std::optional<base::Value>& chosen) {
    if (!chosen) return;
    // A cancelled picker passes no value and changes nothing.
    page.issueModel.activityType = branchActivityTypeFrom(*chosen);
    const auto& type = *page.issueModel.activityType;
    // The groups chosen for an earlier type go with it: the row that shows them hides, and none of
    // their ids may be sent for this type.
    page.issueModel.activityTypeBranch.clear();
    // A type with groups clears the chosen members, because they must now be picked from a group
    // that is not yet chosen. The screening list stays until groups are chosen.
    if (!type.activityTypeBranchArray.empty()) {
      page.isShowActivityTypeBranchCell = true;
      page.activityTypesBranchArray = type.activityTypeBranchArray;
      page.cleanDueAndActialMemberData();
    } else {
      // The members chosen stay.
      page.isShowActivityTypeBranchCell = false;
      // A type without groups opens the whole member list again.
      page.configScreenMemberArray({}, "");
    }
    // Only the rows the choice changes: the photo grid and the video keep what they show.
    page.reloadRows({kTypeRow, kGroupRow, kDueRow, kActualRow});
  });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void Page::openGroupPicker() {
  auto picker = ui::Storyboard::instantiateAs<VQReleaseMembersViewController>(VQReleaseMembersViewController::kStoryboard,
                                                                              VQReleaseMembersViewController::kIdentifier);
  if (!picker) return;
  // Type 1 makes the shared picker list groups. `openMemberPicker` uses type 0 for members.
  picker->type = 1;
  picker->dataArray = encoded(activityTypesBranchArray);
  picker->selectedMembers = encoded(issueModel.activityTypeBranch);
  picker->callback = guarded<Page>([](Page& page, const std::vector<base::Value>& chosen) {
    page.issueModel.activityTypeBranch = decoded<VQActivityTypeBranchModel>(chosen);
    std::vector<std::string> ids;
    for (const auto& group : page.issueModel.activityTypeBranch) ids.push_back(group.branchId);
    // Members are filtered by the field the type's `type_flag` names. Choosing no groups leaves
    // every member available.
    page.configScreenMemberArray(ids, page.issueModel.activityType ? page.issueModel.activityType->type_flag : "");
    // Earlier member choices may belong to groups that were just removed, so both lists start
    // over.
    page.cleanDueAndActialMemberData();
    page.reloadRows({kGroupRow, kDueRow, kActualRow});
  });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void Page::openMemberPicker(bool due) {
  auto picker = ui::Storyboard::instantiateAs<VQReleaseMembersViewController>(VQReleaseMembersViewController::kStoryboard,
                                                                              VQReleaseMembersViewController::kIdentifier);
  if (!picker) return;
  picker->type = 0;
  if (due) {
    picker->dataArray = screenedMemberModels();
    picker->selectedMembers = encoded(issueModel.dueMembers);
  } else {
    // Actual members are picked from the due members once those exist, and from the whole screened
    // list before that.
    picker->dataArray = issueModel.dueMembers.empty() ? screenedMemberModels() : encoded(issueModel.dueMembers);
    picker->selectedMembers = encoded(issueModel.actualMembers);
  }
  picker->callback = guarded<Page>([due](Page& page, const std::vector<base::Value>& chosen) {
    auto members = decoded<VQPartyBranchActivityIssueMemberModel>(chosen);
    if (due) {
      page.issueModel.dueMembers = std::move(members);
      // A new due list clears the actual list, since actual members are picked from the due ones.
      page.issueModel.actualMembers.clear();
    } else {
      page.issueModel.actualMembers = std::move(members);
    }
    page.reloadRows(due ? std::set<size_t>{kDueRow, kActualRow} : std::set<size_t>{kActualRow});
  });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}
