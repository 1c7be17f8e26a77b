/*
 * Helpers for the shared activity model: the tag switch, tests for absent, empty or blank texts,
 * and readers that turn a draft's fields and photo list into texts and [{"id", "url"}] entries.
 */
#include "features/activity/VQActivityIssueModelBase.h"

#include "platform/base/Strings.h"

void VQActivityIssueModelBase::toggleTag() {
  // The tag is read through textOrNull, so an absent tag reaches boolValue as a null value, not as
  // text.
  isTwoLearnOneDo = base::boolValue(textOrNull(isTwoLearnOneDo)) ? "0" : "1";
}

bool isEmptyText(const std::optional<std::string>& text) { return !text || text->empty(); }

bool isBlankText(const std::optional<std::string>& text) { return !text || base::trimming(*text).empty(); }

bool isSpacesOnly(const std::optional<std::string>& text) {
  return !text || base::trimming(*text, base::CharacterSet::Whitespace).empty();
}

base::Value textOrNull(const std::optional<std::string>& text) { return text ? base::Value(*text) : base::Value(nullptr); }

std::optional<std::string> draftText(const base::Value& draft, const char* key) {
  const base::Value* value = base::member(draft, key);
  // Objects and arrays are refused as well as null, so only scalar values reach stringValue.
  if (!value || value->is_null() || value->is_object() || value->is_array()) return std::nullopt;
  return base::stringValue(*value);
}

base::Value draftPhotos(const base::Value& draft) {
  const base::Value* list = base::member(draft, "img_arr");
  // A missing or non-array img_arr gives null, not an empty list, so a draft without photos
  // differs from one whose entries were all skipped.
  if (!list || !list->is_array()) return nullptr;
  base::Value photos = base::Value::array();
  for (const base::Value& photo : *list) {
    const auto id = draftText(photo, "id");
    // An entry that is not an object, or whose id is missing or empty, is skipped; a missing url
    // becomes an empty text, so each kept photo has both keys.
    if (!photo.is_object() || isEmptyText(id)) continue;
    photos.push_back({{"id", *id}, {"url", draftText(photo, "url").value_or("")}});
  }
  return photos;
}
