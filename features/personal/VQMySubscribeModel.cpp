/*
 * Maps a followed-branch record from the reply's keys to its fields. The measured sizes are filled
 * later by the row's configData, not by the key table.
 */
#include "features/personal/VQMySubscribeModel.h"

#include "platform/base/Value.h"

bool VQMySubscribeModel::mine() const { return base::boolValue(base::Value(isMine.value_or(""))); }

const base::KeyTable<VQMySubscribeModel>& VQMySubscribeModel::keyTable() {
  static const base::KeyTable<VQMySubscribeModel> table{
      {"branch_id", &VQMySubscribeModel::sId},
      {"unit", &VQMySubscribeModel::unit},
      {"branch", &VQMySubscribeModel::branch},
      {"is_my", &VQMySubscribeModel::isMine},
  };
  return table;
}
