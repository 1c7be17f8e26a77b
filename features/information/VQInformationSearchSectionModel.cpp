/*
 * Maps JSON keys onto a search element's fields. Also builds the list the search screens show,
 * copying each section header's title down to the elements below it.
 */
#include "features/information/VQInformationSearchSectionModel.h"

using Model = VQInformationSearchSectionModel;

const base::KeyTable<Model>& Model::keyTable() {
  // The table is built once, on first call, and is used for decoding, encoding and ==. "header" is
  // bound twice: once into headerTitle and once, through the custom binding, into
  // nextNavigationTitle, so a header row carries its text in both.
  static const base::KeyTable<Model> table{
      {"id", &Model::sID},
      {"ca", &Model::ca},
      {"date", &Model::date},
      {"header", &Model::headerTitle},
      {"more", &Model::footerTitle},
      {"title", &Model::title},
      {"type", &Model::type},
      // The keyword belongs to the search, not to the answer: a "keyword" sent by the server is
      // ignored, but it still takes part in encoding and equality.
      base::Binding<Model>::custom(
          "keyword", [](Model&, const base::Value&) {}, [](const Model& m) { return base::Value(m.keyword); },
          [](const Model& a, const Model& b) { return a.keyword == b.keyword; }),
      base::Binding<Model>::custom(
          "header", [](Model& m, const base::Value& value) { base::FieldCodec<std::string>::decode(m.nextNavigationTitle, value); },
          [](const Model& m) { return base::Value(m.nextNavigationTitle); },
          [](const Model& a, const Model& b) { return a.nextNavigationTitle == b.nextNavigationTitle; }),
      {"outurl", &Model::url},
  };
  return table;
}

std::vector<Model> Model::modelsInheritingTitles(const base::Value& data) {
  std::vector<Model> models = base::modelsFromArray<Model>(data);
  // The loop starts at 1 because the first element has nothing above it. Example: header "A"
  // followed by two results with no header gives all three the nextNavigationTitle "A"; a later
  // header "B" starts a new run.
  for (size_t i = 1; i < models.size(); ++i) {
    if (models[i].nextNavigationTitle.empty()) models[i].nextNavigationTitle = models[i - 1].nextNavigationTitle;
  }
  return models;
}
