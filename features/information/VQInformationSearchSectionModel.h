#pragma once
// One element of a search answer: a section header ("header"), a result, or a section's "more" row
// ("more"); which texts are set tells them apart. Results carry the id and kind of what they open.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

struct VQInformationSearchSectionModel {
  std::string sID;                  // "id": news item, activity or branch a result points to
  std::string ca;                   // "ca": request path of the section's "more" list
  std::string date;                 // "date": shown as sent
  std::string headerTitle;          // "header"
  std::string footerTitle;          // "more"
  std::string title;                // "title"
  int64_t type = 0;                 // "type": 1 news, 2 activity, 3 branch (number or numeric text)
  std::string keyword;              // never read from JSON: the search's keyword, set on a "more" row
  std::string nextNavigationTitle;  // "header": the title the next screen gets
  std::string url;                  // "outurl": an outside web page for kinds 1 and 2

  static const base::KeyTable<VQInformationSearchSectionModel>& keyTable();
  bool operator==(const VQInformationSearchSectionModel& other) const { return keyTable().equal(*this, other); }

  // Each element of the answer's array in order (elements that are not objects are skipped). An
  // element without a title of its own inherits the one before it, so every result and "more" row
  // carries the title of the section header above it.
  static std::vector<VQInformationSearchSectionModel> modelsInheritingTitles(const base::Value& data);
};
