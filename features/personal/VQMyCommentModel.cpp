#include "features/personal/VQMyCommentModel.h"

const base::KeyTable<VQMyCommentModel>& VQMyCommentModel::keyTable() {
  // The source and the comment count have no key: the server does not send them for this list.
  static const base::KeyTable<VQMyCommentModel> table{
      {"id", &VQMyCommentModel::newsID},  {"content", &VQMyCommentModel::comment},
      {"img", &VQMyCommentModel::cover},  {"title", &VQMyCommentModel::title},
      {"date", &VQMyCommentModel::date},  {"type", &VQMyCommentModel::type},
  };
  return table;
}
