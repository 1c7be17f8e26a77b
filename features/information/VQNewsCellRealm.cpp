#include "features/information/VQNewsCellRealm.h"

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
