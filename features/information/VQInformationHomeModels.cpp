/*
 * Maps the JSON keys of a channel list's header content onto the fields of its banner, button and
 * channel models. Each model builds its key table once, on first use, as a function-local static,
 * and its operator== compares two models through that same table.
 */
#include "features/information/VQInformationHomeModels.h"

const base::KeyTable<VQInformationHomeBannerModel>& VQInformationHomeBannerModel::keyTable() {
  static const base::KeyTable<VQInformationHomeBannerModel> table{
      {"id", &VQInformationHomeBannerModel::bannerID},
      {"img", &VQInformationHomeBannerModel::image},
      {"title", &VQInformationHomeBannerModel::title},
      {"type", &VQInformationHomeBannerModel::type},
      {"outurl", &VQInformationHomeBannerModel::url},
  };
  return table;
}

const base::KeyTable<VQInformationHomeButtonModel>& VQInformationHomeButtonModel::keyTable() {
  // The button reads its type from "type_id", where the banner and the channel read "type".
  static const base::KeyTable<VQInformationHomeButtonModel> table{
      {"ca", &VQInformationHomeButtonModel::ca},
      {"img", &VQInformationHomeButtonModel::image},
      {"title", &VQInformationHomeButtonModel::title},
      {"type_id", &VQInformationHomeButtonModel::type},
  };
  return table;
}

const base::KeyTable<VQInformationTagModel>& VQInformationTagModel::keyTable() {
  static const base::KeyTable<VQInformationTagModel> table{
      {"ca", &VQInformationTagModel::ca},
      {"type", &VQInformationTagModel::type},
      {"id", &VQInformationTagModel::tagID},
      {"name", &VQInformationTagModel::title},
  };
  return table;
}
