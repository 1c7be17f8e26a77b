/*
 * Implements the shared reply path: the bytes are parsed as a 200 JSON response, checked by the
 * server-code manager, and the checked reply with its "data" is handed to one area's feeder. Areas
 * are turned into names and feeders by indexing two tables laid out in the order of `kAreas`.
 */
#include "fuzz/ReplyRoad.h"

#include <string>

#include "core/net/VQServerCodeManager.h"
#include "fuzz/AreaReplies.h"
#include "platform/net/JsonResponseSerializer.h"

namespace fuzz {

namespace {

// Indexed by the enum's value, so the entries must stay in the order of `Area`; the size is tied
// to `kAreas`.
constexpr std::array<std::string_view, kAreas.size()> kAreaNames{
    "login", "shared", "information", "interaction", "management", "organization", "personal", "activity", "study"};

using Feeder = void (*)(const Reply&);
constexpr std::array<Feeder, kAreas.size()> kFeeders{
    feedLoginReply,        feedSharedReply,        feedInformationReply,
    feedInteractionReply,  feedManagementReply,    feedOrganizationReply,
    feedPersonalReply,     feedActivityReply,      feedStudyReply};

}  // namespace

std::string_view areaName(Area area) { return kAreaNames[static_cast<size_t>(area)]; }

// A linear search over all areas; an unknown name gives none.
std::optional<Area> areaNamed(std::string_view name) {
  for (Area area : kAreas) {
    if (areaName(area) == name) return area;
  }
  return std::nullopt;
}

// One static null serves every missing value, so the reference stays valid after the call.
const base::Value& orNull(const base::Value* value) {
  static const base::Value null;
  return value ? *value : null;
}

void feedReply(Area area, std::string_view bytes) {
  net::HttpResponse response;
  response.url = "http://fuzz.invalid/v3_1/any";
  response.statusCode = 200;
  response.headers.emplace_back("content-type", "application/json");
  base::Value body;
  // When the parse reports true, nothing reaches the server-code manager or any feeder.
  if (net::JsonResponseSerializer().parse(response, std::string(bytes), body)) return;
  const base::Value& reply = VQServerCodeManager::sharedInstance().validSuccess(body);
  (void)VQServerCodeManager::sharedInstance().formatJSONRespone(body);
  (void)base::intValue(reply, "code");
  (void)base::stringValue(reply, "msg");
  // Without a "data" member the Reply carries no pointer, and the feeders read it through orNull.
  kFeeders[static_cast<size_t>(area)](Reply{reply, base::member(reply, "data")});
}

}  // namespace fuzz
