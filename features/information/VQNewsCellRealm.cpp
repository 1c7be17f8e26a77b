#include "features/information/VQNewsCellRealm.h"

#include "features/information/VQNewsCellModel.h"
#include "platform/db/SchemaRegistry.h"

const db::ObjectClass<VQNewsCellRealm>& VQNewsCellRealm::objectClass() {
  static const db::ObjectClass<VQNewsCellRealm> cls("VQNewsCellRealm",
                                                    {
                                                        {"newsID", &VQNewsCellRealm::newsID},
                                                        {"cover", &VQNewsCellRealm::cover},
                                                        {"title", &VQNewsCellRealm::title},
                                                        {"date", &VQNewsCellRealm::date},
                                                        {"origin", &VQNewsCellRealm::origin},
                                                        {"url", &VQNewsCellRealm::url},
                                                        {"isRead", &VQNewsCellRealm::isRead},
                                                        {"isTop", &VQNewsCellRealm::isTop},
                                                        {"numberOfComments", &VQNewsCellRealm::numberOfComments},
                                                        {"checkStatus", &VQNewsCellRealm::checkStatus},
                                                        {"type", &VQNewsCellRealm::type},
                                                        {"branch", &VQNewsCellRealm::branch},
                                                        {"branchColor", &VQNewsCellRealm::branchColor},
                                                    },
                                                    primaryKey());
  return cls;
}

void VQNewsCellRealm::registerSchema() { db::SchemaRegistry::shared().registerClass<VQNewsCellRealm>(); }

VQNewsCellRealm VQNewsCellRealm::withJSONModel(const VQNewsCellModel& model) {
  VQNewsCellRealm record;
  record.newsID = model.newsID;
  record.cover = model.cover;
  record.title = model.title;
  record.date = model.date;
  record.origin = model.origin;
  record.isRead = model.isRead;
  record.isTop = model.isTop;
  record.numberOfComments = model.numberOfComments;
  record.checkStatus = model.checkStatus;
  record.type = model.type;
  record.url = model.url;
  record.branch = model.branch;
  record.branchColor = model.branchColor;
  return record;
}
