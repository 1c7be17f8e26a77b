/*
 * Turns a composed post into the form body of the create call. A table maps property names to wire
 * names, and parameters() looks each field up through it. The tags are joined into one id string.
 */
#include "features/interaction/VQFriendCirclePublishModel.h"

const std::vector<std::pair<const char*, const char*>>& VQFriendCirclePublishModel::keyPaths() {
  // A function-local static: built on the first call and shared after that. Only videoThumb and
  // tagArray change name on the wire.
  static const std::vector<std::pair<const char*, const char*>> table = {
      {"type", "type"},         {"content", "content"},         {"img_type", "img_type"}, {"img", "img"},
      {"video", "video"},       {"videoThumb", "video_thumb"},  {"location", "location"}, {"longitude", "longitude"},
      {"latitude", "latitude"}, {"tagArray", "tags"},
  };
  return table;
}

std::string VQFriendCirclePublishModel::tagsText(const std::vector<VQChannelCompactGridModel>& tags) {
  std::string text;
  // Each id is followed by a comma, and the last comma is dropped: "3" and "7" give "3,7,", then
  // "3,7". A tag with no id still adds an empty entry, as in "3,,7".
  for (const auto& tag : tags) text += tag.gridId.value_or("") + ",";
  if (!text.empty()) text.pop_back();
  return text;
}

base::Value VQFriendCirclePublishModel::parameters() const {
  // A linear search of the table. "token" and "anon" are not listed, so they go out under their
  // own names.
  auto wireName = [](const char* property) -> std::string {
    for (const auto& [name, key] : keyPaths())
      if (std::string(name) == property) return key;
    return property;
  };
  // An absent value becomes a null entry, not an empty string.
  auto text = [](const std::optional<std::string>& value) { return value ? base::Value(*value) : base::Value(nullptr); };
  base::Value body = base::Value::object();
  body[wireName("token")] = text(token);
  body[wireName("type")] = text(type);
  body[wireName("content")] = text(content);
  body[wireName("img_type")] = text(img_type);
  body[wireName("img")] = text(img);
  body[wireName("video")] = text(video);
  body[wireName("videoThumb")] = text(videoThumb);
  body[wireName("location")] = text(location);
  body[wireName("longitude")] = text(longitude);
  body[wireName("latitude")] = text(latitude);
  body[wireName("anon")] = text(anon);
  // The tags are always a string, "" when there are none, never null.
  body[wireName("tagArray")] = tagsText(tagArray);
  return body;
}
