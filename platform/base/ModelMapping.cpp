/*
 * Decoders for text and bool members: null clears the member to "" or false, an accepted scalar
 * replaces it, and any other value leaves it as it was.
 */
#include "platform/base/ModelMapping.h"

namespace base {

void FieldCodec<std::string>::decode(std::string& member, const Value& value) {
  if (value.is_null()) {
    member.clear();
  } else if (accepts(value)) {
    member = stringValue(value);
  }
}

void FieldCodec<bool>::decode(bool& member, const Value& value) {
  if (value.is_null()) {
    member = false;
  } else if (accepts(value)) {
    member = boolValue(value);
  }
}

}  // namespace base
