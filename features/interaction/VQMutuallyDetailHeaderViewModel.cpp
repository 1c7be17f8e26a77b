/*
 * Maps the keys of the question's "data" object onto the model's fields; "button" feeds
 * isShowSolution, and the layout fields have no key.
 */
#include "features/interaction/VQMutuallyDetailHeaderViewModel.h"

const base::KeyTable<VQMutuallyDetailHeaderViewModel>& VQMutuallyDetailHeaderViewModel::keyTable() {
  using M = VQMutuallyDetailHeaderViewModel;
  static const base::KeyTable<M> table{
      {"id", &M::infoId},     {"title", &M::title},     {"content", &M::content},
      {"tags", &M::tags},     {"time", &M::time},       {"name", &M::name},
      {"favicon", &M::favicon}, {"is_special", &M::is_special}, {"button", &M::isShowSolution},
  };
  return table;
}
