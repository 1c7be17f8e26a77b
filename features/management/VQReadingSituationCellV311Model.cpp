/*
 * Binds a menu-driven reader's reply keys, with "id" and "name" filling uid and uname; the layout
 * heights have no key.
 */
#include "features/management/VQReadingSituationCellV311Model.h"

const base::KeyTable<VQReadingSituationCellV311Model>& VQReadingSituationCellV311Model::keyTable() {
  using M = VQReadingSituationCellV311Model;
  static const base::KeyTable<M> table{{"id", &M::uid}, {"name", &M::uname}, {"unit", &M::unit}, {"is_read", &M::isRead}};
  return table;
}
