/*
 * Maps the reply keys of a list row onto the model's fields; the same table also drives the
 * model's equality check.
 */
#include "features/interaction/VQMutuallyCellModel.h"

const base::KeyTable<VQMutuallyCellModel>& VQMutuallyCellModel::keyTable() {
  using M = VQMutuallyCellModel;
  static const base::KeyTable<M> table{
      {"title", &M::title},     {"tags", &M::isSolve}, {"cmt", &M::numberOfComments}, {"updatedt", &M::timeStamp},
      {"id", &M::mID},          {"content", &M::content}, {"stick", &M::isTop},
  };
  return table;
}
