/*
 * Maps Note, keyed by noteID, and LogLine, with no key, to store classes through static
 * ObjectClass tables of member pointers. Also builds the store path, a configuration and sample
 * notes. Tests compare the objects they read back using the defaulted operator==, so every field
 * counts toward equality.
 */
#pragma once
// Two small classes and a store of their own in the test's device folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Device.h"
#include "platform/db/ObjectStore.h"

namespace db_test {

struct Note {
  std::string noteID;
  std::optional<std::string> text;
  int64_t likes = 0;
  bool pinned = false;
  double score = 0;
  std::optional<int64_t> rank;

  // Built once, on first call, as a function-local static, so every caller shares one ObjectClass.
  // Its names are the ones that queries, sorts and Object use.
  static const db::ObjectClass<Note>& objectClass() {
    static const db::ObjectClass<Note> cls("Note",
                                           {{"noteID", &Note::noteID},
                                            {"text", &Note::text},
                                            {"likes", &Note::likes},
                                            {"pinned", &Note::pinned},
                                            {"score", &Note::score},
                                            {"rank", &Note::rank}},
                                           "noteID");
    return cls;
  }
  bool operator==(const Note&) const = default;
};

// No primary key: every add is a new object.
struct LogLine {
  std::optional<std::string> owner;
  std::optional<std::string> time;

  static const db::ObjectClass<LogLine>& objectClass() {
    static const db::ObjectClass<LogLine> cls("LogLine", {{"owner", &LogLine::owner}, {"time", &LogLine::time}});
    return cls;
  }
  bool operator==(const LogLine&) const = default;
};

inline std::filesystem::path storePath() { return base::Device::documents() / "notes.sqlite"; }

// Lists both classes, so every store opened with it has both Note and LogLine. The version
// defaults to 0.
inline db::Configuration configuration(uint64_t version = 0) {
  db::Configuration configuration;
  configuration.path = storePath();
  configuration.schemaVersion = version;
  configuration.objectClasses = {Note::objectClass().schema(), LogLine::objectClass().schema()};
  return configuration;
}

// Sets only the key, text and likes; pinned, score and rank keep the struct defaults.
inline Note note(std::string id, std::optional<std::string> text = std::nullopt, int64_t likes = 0) {
  Note n;
  n.noteID = std::move(id);
  n.text = std::move(text);
  n.likes = likes;
  return n;
}

}  // namespace db_test
