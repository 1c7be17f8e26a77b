// The login screens' replies: the token, the user's record under "data", and the upload answers the
// publishing steps read a stored path from.
#include <string>

#include "core/login/VQPublishSteps.h"
#include "core/login/VQUserModel.h"
#include "core/net/VQUploadFileModel.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedLoginReply(const Reply& reply) {
  mapIntoModels<VQUserModel, VQUploadFileModel>(reply);
  (void)base::stringValue(reply.body, "token");
  if (reply.data) {
    if (auto user = VQUserModel::fromDictionary(*reply.data)) (void)VQUserModel::fromDictionary(user->toDictionary());
  }
  std::string path, failure;
  (void)VQPublishSteps::storedPath(reply.body, path, failure);
}

}  // namespace fuzz
