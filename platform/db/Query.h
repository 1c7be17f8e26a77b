#pragma once
// Typed queries: equality of properties with values, several joined by AND. Values are always bound
// as parameters and property names are checked against the class's declared schema, so nothing a
// user typed or a server sent can change the statement.
//
//   auto mine = store.objects<Message>(db::Query::equal("user_identifier", userID),
//                                      db::SortDescriptor{"cmt_time", false});
#include <string>
#include <utility>
#include <vector>

#include "platform/db/FieldValue.h"

namespace db {

class Query {
 public:
  struct Term {
    std::string property;
    FieldValue value;  // null matches objects whose property has no value
  };

  // Matches every object.
  Query() = default;
  static Query equal(std::string property, FieldValue value) {
    Query query;
    query.terms_.push_back({std::move(property), std::move(value)});
    return query;
  }

  // Both conditions.
  Query operator&&(const Query& other) const {
    Query joined = *this;
    joined.terms_.insert(joined.terms_.end(), other.terms_.begin(), other.terms_.end());
    return joined;
  }

  const std::vector<Term>& terms() const { return terms_; }
  bool matchesAll() const { return terms_.empty(); }

 private:
  std::vector<Term> terms_;
};

struct SortDescriptor {
  std::string property;
  bool ascending = true;
};

}  // namespace db
