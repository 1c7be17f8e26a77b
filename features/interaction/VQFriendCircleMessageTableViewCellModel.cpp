/*
 * Maps each of the nine reply field names onto the model's matching text field; the layout fields
 * have no entry, so reading a reply never sets them.
 */
#include "features/interaction/VQFriendCircleMessageTableViewCellModel.h"

const base::KeyTable<VQFriendCircleMessageTableViewCellModel>& VQFriendCircleMessageTableViewCellModel::keyTable() {
  using Model = VQFriendCircleMessageTableViewCellModel;
  static const base::KeyTable<Model> table{
      {"mid", &Model::mid},         {"uid", &Model::uid},         {"cmt_id", &Model::cmt_id},
      {"cmt_content", &Model::cmt_content}, {"cmt_time", &Model::cmt_time}, {"favicon", &Model::favicon},
      {"uname", &Model::uname},     {"img", &Model::img},         {"content", &Model::content},
  };
  return table;
}
