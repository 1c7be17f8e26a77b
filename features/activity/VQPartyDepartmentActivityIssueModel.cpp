/*
 * Turns the department form into its request parameters and fills it back from a draft. The
 * committee and activity form travel as ids and are matched back to entries of the server lists
 * through the key table.
 */
#include "features/activity/VQPartyDepartmentActivityIssueModel.h"

#include "core/login/VQUserHelper.h"

namespace {

using TypeModel = VQPartyDepartmentActivityIssueActivityTypeModel;

base::Value idOrNull(const std::optional<TypeModel>& model) {
  // A committee or form never chosen goes out as null.
  return model ? base::Value(model->vqid) : base::Value(nullptr);
}

// The last element of the list whose "id" reads as the draft's value of `key`; none when no element
// matches (then the caller keeps what it had).
std::optional<TypeModel> matching(const base::Value& list, const base::Value& draft, const char* key) {
  std::optional<TypeModel> found;
  if (!list.is_array() || !base::member(draft, key)) return found;
  const std::string wanted = base::stringValue(draft, key);
  for (const base::Value& element : list) {
    if (element.is_object() && base::stringValue(element, "id") == wanted) found = base::modelFromDictionary<TypeModel>(element);
  }
  return found;
}

}  // namespace

const base::KeyTable<TypeModel>& TypeModel::keyTable() {
  // Used by modelFromDictionary and modelToDictionary: "name" maps to name and "id" to vqid.
  static const base::KeyTable<TypeModel> table{{"name", &TypeModel::name}, {"id", &TypeModel::vqid}};
  return table;
}

base::Value VQPartyDepartmentActivityIssueModel::parameters() const {
  base::Value p = base::Value::object();
  p["token"] = textOrNull(token);
  p["title"] = textOrNull(title);
  p["time"] = textOrNull(time);
  p["abstract"] = textOrNull(abstract);
  p["form"] = idOrNull(activityType);
  p["dept_id"] = idOrNull(branchType);
  const bool hasTask = workTaskArray.is_array() && !workTaskArray.empty();
  const base::Value* taskId = hasTask ? base::member(workTaskArray.front(), "id") : nullptr;
  // There are three cases: no task gives "", a task without "id" gives null, and otherwise the id
  // goes out as text. A draft with neither regimen field lands in the middle case, because
  // applyActivityDetailJSON stores [{}].
  p["regimen_id"] = !hasTask ? base::Value("") : taskId ? base::Value(base::stringValue(*taskId)) : base::Value(nullptr);
  p["content"] = textOrNull(content);
  p["tags"] = textOrNull(isTwoLearnOneDo);
  p["img"] = textOrNull(imagePaths);
  p["video_width"] = video_width;
  p["video_height"] = video_height;
  p["video"] = textOrNull(video);
  p["video_thumb"] = textOrNull(videoThumb);
  p["tid"] = textOrNull(tid);
  p["videoThumbImage"] = textOrNull(videoThumbImage);
  p["draftImageArray"] = draftImageArray;
  return p;
}

void VQPartyDepartmentActivityIssueModel::applyActivityDetailJSON(const base::Value& draft, const base::Value& units,
                                                                  const base::Value& types) {
  // A draft that is not an object leaves every field as it was.
  if (!draft.is_object()) return;
  token = VQUserHelper::sharedInstance().token();
  if (auto unit = matching(units, draft, "dept_id")) branchType = unit;
  title = draftText(draft, "title");
  time = draftText(draft, "time");
  if (auto form = matching(types, draft, "class_id")) activityType = form;
  base::Value task = base::Value::object();
  if (auto id = draftText(draft, "regimen_id")) task["id"] = *id;
  if (auto name = draftText(draft, "regimen_name")) task["name"] = *name;
  // This is always a one-element list, even when the draft has neither "regimen_id" nor
  // "regimen_name".
  workTaskArray = base::Value::array({task});
  abstract = draftText(draft, "abstract");
  content = draftText(draft, "content");
  isTwoLearnOneDo = draftText(draft, "tags");
  draftImageArray = draftPhotos(draft);
  video = draftText(draft, "video");
  videoThumb = draftText(draft, "video_thumb_id");
  videoThumbImage = draftText(draft, "video_thumb_url");
}
