/*
 * Turns the branch activity form into request parameters and back. It maps three JSON shapes onto
 * the type, group and member models through static key tables. It writes the form out as one
 * parameter object, then renames the group key for the chosen type, and it checks the required
 * fields. It also fills the form from a saved draft by looking up the draft's ids in the start
 * request's type and member lists.
 */
#include "features/activity/VQPartyBranchActivityIssueModel.h"

#include "core/login/VQUserHelper.h"
#include "platform/base/Strings.h"

namespace {

// Joins the field `id` of each item with "," and no leading separator. For example, ids "3" and
// "7" give "3,7", and an empty list gives "".
template <typename T, typename Id>
std::string joinedIds(const std::vector<T>& items, Id id) {
  std::string joined;
  for (const T& item : items) {
    if (!joined.empty()) joined += ",";
    joined += item.*id;
  }
  return joined;
}

// A missing key or a non-array value gives no ids. String and number entries are kept as text and
// anything else is skipped, so ids 5 and "5" read the same.
std::vector<std::string> idsOf(const base::Value& draft, const char* key) {
  std::vector<std::string> ids;
  const base::Value* list = base::member(draft, key);
  if (!list || !list->is_array()) return ids;
  for (const base::Value& id : *list) {
    if (id.is_string() || id.is_number()) ids.push_back(base::stringValue(id));
  }
  return ids;
}

}  // namespace

// Built once on first use and shared by every mapping of this model.
const base::KeyTable<VQActivityTypeBranchModel>& VQActivityTypeBranchModel::keyTable() {
  static const base::KeyTable<VQActivityTypeBranchModel> table{{"id", &VQActivityTypeBranchModel::branchId},
                                                               {"name", &VQActivityTypeBranchModel::branchName}};
  return table;
}

const base::KeyTable<VQPartyBranchActivityIssueMemberModel>& VQPartyBranchActivityIssueMemberModel::keyTable() {
  using M = VQPartyBranchActivityIssueMemberModel;
  static const base::KeyTable<M> table{{"id", &M::memberId},
                                       {"name", &M::nickname},
                                       {"group_id", &M::group_id},
                                       {"committee_id", &M::committee_id}};
  return table;
}

const base::KeyTable<VQPartyBranchActivityIssueActivityTypeModel>& VQPartyBranchActivityIssueActivityTypeModel::keyTable() {
  using M = VQPartyBranchActivityIssueActivityTypeModel;
  static const base::KeyTable<M> table{{"name", &M::name},
                                       {"id", &M::vqid},
                                       {"list", &M::activityTypeBranchArray},
                                       {"type_flag", &M::type_flag},
                                       {"list_name", &M::list_name}};
  return table;
}

// A dictionary that fails to map still yields a type, with every field empty, so callers always
// get a value.
VQPartyBranchActivityIssueActivityTypeModel branchActivityTypeFrom(const base::Value& dictionary) {
  return base::modelFromDictionary<VQPartyBranchActivityIssueActivityTypeModel>(dictionary).value_or(
      VQPartyBranchActivityIssueActivityTypeModel{});
}

std::vector<VQPartyBranchActivityIssueMemberModel> branchMembersFrom(const base::Value& dictionaries) {
  return base::modelsFromArray<VQPartyBranchActivityIssueMemberModel>(dictionaries);
}

base::Value VQPartyBranchActivityIssueModel::parameters() const {
  using Member = VQPartyBranchActivityIssueMemberModel;
  base::Value p = base::Value::object();
  p["token"] = textOrNull(token);
  p["title"] = textOrNull(title);
  p["time"] = textOrNull(time);
  p["address"] = textOrNull(address);
  p["compere"] = textOrNull(compere);
  // With no type chosen the form is sent as null rather than an empty id.
  p["form"] = activityType ? base::Value(activityType->vqid) : base::Value(nullptr);
  p["branchIdString"] = joinedIds(activityTypeBranch, &VQActivityTypeBranchModel::branchId);
  p["due"] = joinedIds(dueMembers, &Member::memberId);
  p["actual"] = joinedIds(actualMembers, &Member::memberId);
  // Both counts are sent as stored. The page sets them from the member lists only just before
  // publishing, so otherwise they keep their last values.
  p["due_num"] = issueDueCount;
  p["actual_num"] = issueActualCount;
  p["content"] = textOrNull(content);
  p["tags"] = textOrNull(isTwoLearnOneDo);
  p["img"] = textOrNull(imagePaths);
  p["video_width"] = video_width;
  p["video_height"] = video_height;
  p["video"] = textOrNull(video);
  p["video_thumb"] = textOrNull(videoThumb);
  p["id"] = textOrNull(tid);
  p["videoThumbImage"] = textOrNull(videoThumbImage);
  p["draftImageArray"] = draftImageArray;
  return p;
}

// Example: with `type_flag` "group_id" and groups "3,7", the request carries "group_id": "3,7" and
// no "branchIdString". With an empty flag the key stays as it is.
base::Value VQPartyBranchActivityIssueModel::requestParameters() const {
  base::Value p = parameters();
  const std::string key = activityType ? activityType->type_flag : std::string();
  if (!key.empty()) {
    p[key] = p["branchIdString"];
    p.erase("branchIdString");
  }
  return p;
}

std::optional<std::string> VQPartyBranchActivityIssueModel::validIssueInfo() const {
  // The checks run in order and the first failure wins. The length checks come after all the
  // emptiness checks, so they only measure texts that passed them.
  if (isEmptyText(title)) return "标题不能为空";
  if (isEmptyText(time)) return "时间不能为空";
  if (isEmptyText(address)) return "地址不能为空";
  if (isEmptyText(compere)) return "主持人不能为空";
  // Lengths count UTF-16 units, so each Chinese character counts as one toward the limit of 100.
  if (base::utf16Length(*address) > kAddressLimit) return "地址不能超过100字";
  if (base::utf16Length(*compere) > kCompereLimit) return "主持人不能超过50字";
  if (dueMembers.empty()) return "请添加应到人员";
  if (actualMembers.empty()) return "请添加实到人员";
  if (!activityType) return "请添加活动类型";
  return std::nullopt;
}

void VQPartyBranchActivityIssueModel::applyActivityDetailJSON(const base::Value& draft, const base::Value& members,
                                                              const base::Value& types) {
  // A draft that is not an object leaves every field unchanged.
  if (!draft.is_object()) return;
  token = VQUserHelper::sharedInstance().token();
  title = draftText(draft, "title");
  time = draftText(draft, "time");
  address = draftText(draft, "place");
  compere = draftText(draft, "compere");
  const std::string classId = base::stringValue(draft, "class_id");
  // The draft's "class_id" is compared as text with each type's "id". The loop does not stop, so
  // the last match wins. When nothing matches, the type set earlier stays.
  if (types.is_array()) {
    for (const base::Value& type : types) {
      if (type.is_object() && base::member(draft, "class_id") && base::stringValue(type, "id") == classId) {
        activityType = branchActivityTypeFrom(type);
      }
    }
  }
  activityTypeBranch.clear();
  if (activityType) {
    // Groups come out in the type's own order, keeping only those whose id the draft lists in
    // "group_id".
    for (const VQActivityTypeBranchModel& group : activityType->activityTypeBranchArray) {
      for (const std::string& id : idsOf(draft, "group_id")) {
        if (group.branchId == id) activityTypeBranch.push_back(group);
      }
    }
  }
  const auto all = branchMembersFrom(members);
  // Members come out in the draft's id order. Each id takes the first member with that id, unknown
  // ids are dropped, and a repeated id is added again.
  auto membersFor = [&](const char* key) {
    std::vector<VQPartyBranchActivityIssueMemberModel> chosen;
    for (const std::string& id : idsOf(draft, key)) {
      for (const auto& member : all) {
        if (member.memberId == id) {
          chosen.push_back(member);
          break;
        }
      }
    }
    return chosen;
  };
  dueMembers = membersFor("due");
  actualMembers = membersFor("actual");
  content = draftText(draft, "content");
  isTwoLearnOneDo = draftText(draft, "tags");
  draftImageArray = draftPhotos(draft);
  video = draftText(draft, "video");
  videoThumb = draftText(draft, "video_thumb_id");
  videoThumbImage = draftText(draft, "video_thumb_url");
}
