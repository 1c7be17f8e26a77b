/*
 * Maps the JSON keys "name" and "comment" onto the two optional fields; the table is built once.
 */
#include "features/shared/VQReplayCommentModel.h"

const base::KeyTable<VQReplayCommentModel>& VQReplayCommentModel::keyTable() {
  static const base::KeyTable<VQReplayCommentModel> table{
      {"name", &VQReplayCommentModel::replayUserName},
      {"comment", &VQReplayCommentModel::replayCommentContent},
  };
  return table;
}
