#pragma once
// What the areas' reply feeders share (fuzz/<Area>Replies.cpp): the reply as the road hands it over,
// and mapping it into value models the way screens do.
#include "platform/base/ModelMapping.h"
#include "platform/base/Value.h"

namespace fuzz {

// A reply that passed the envelope: the whole dictionary and its "data" (absent when it has none).
struct Reply {
  const base::Value& body;
  const base::Value* data;
};

// What a screen does with a model: map it, write it back and compare it with itself; and read a
// list of them.
template <base::KeyedModel M>
void mapEveryWay(const base::Value& value) {
  if (auto model = base::modelFromDictionary<M>(value)) {
    const base::Value written = base::modelToDictionary(*model);
    (void)base::modelsEqual(*model, *model);
    (void)base::modelFromDictionary<M>(written);
  }
  const auto models = base::modelsFromArray<M>(value);
  (void)base::modelsToArray(models);
}

// Every model of the pack over the reply, its "data", and each member of a "data" dictionary (a
// dictionary holding lists, as many pages get).
template <base::KeyedModel... Models>
void mapIntoModels(const Reply& reply) {
  (mapEveryWay<Models>(reply.body), ...);
  if (!reply.data) return;
  (mapEveryWay<Models>(*reply.data), ...);
  if (!reply.data->is_object()) return;
  for (const auto& member : *reply.data) (mapEveryWay<Models>(member), ...);
}

// Each model of type M the screens would read from the reply, in the same places, handed to `use`
// (for the readers that go on from a model: a badge name, a count, a stored record).
template <base::KeyedModel M, class Use>
void forEachModel(const Reply& reply, Use&& use) {
  const auto readFrom = [&use](const base::Value& value) {
    if (auto model = base::modelFromDictionary<M>(value)) use(*model);
    for (const M& model : base::modelsFromArray<M>(value)) use(model);
  };
  readFrom(reply.body);
  if (!reply.data) return;
  readFrom(*reply.data);
  if (!reply.data->is_object()) return;
  for (const auto& member : *reply.data) readFrom(member);
}

// The value, or null for none (what screens read a missing list as).
const base::Value& orNull(const base::Value* value);
// A member of a dictionary, or null.
inline const base::Value& memberOrNull(const base::Value& value, const char* key) {
  return orNull(base::member(value, key));
}

void feedLoginReply(const Reply& reply);
void feedSharedReply(const Reply& reply);
void feedInformationReply(const Reply& reply);
void feedInteractionReply(const Reply& reply);
void feedManagementReply(const Reply& reply);
void feedOrganizationReply(const Reply& reply);
void feedPersonalReply(const Reply& reply);
void feedActivityReply(const Reply& reply);
void feedStudyReply(const Reply& reply);

}  // namespace fuzz
