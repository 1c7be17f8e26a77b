#pragma once
// One row of an activity form, each in a section of its own: what its header says, how its growing
// text row looks, where typed text goes or what a tap chooses, and whether it shows now. The forms
// describe their rows in one table (VQActivityIssueForm::makeRows); the form's table is run from it.
#include <functional>
#include <optional>
#include <string>

struct VQActivityFormRow {
  enum class Kind {
    Text,     // a growing text row
    Time,     // the text row whose keyboard is the date picker
    Content,  // the text row with the dictation bar
    Tag,      // the tag's radio mark; a tap toggles it
    Images,   // the eight photo tiles
    Video,    // the video button
  };
  static constexpr double kHeaderHeight = 50;

  Kind kind = Kind::Text;
  std::function<std::string()> header = {};
  // A header taller than one line: its title wraps within it.
  double headerHeight = kHeaderHeight;
  bool wrapsHeader = false;
  // The text rows' icon, placeholder and the name a screen reader (and the console) knows them by.
  const char* icon = nullptr;
  const char* placeholder = "必填";
  const char* label = "";
  // A typed row: the model's text it shows and writes.
  std::optional<std::string>* field = nullptr;
  // A chosen row (read-only): the text of the choice, and what a tap on it opens.
  std::function<std::string()> chosen = {};
  std::function<void()> choose = {};
  // A row that comes and goes: hidden, its header says nothing and it is (almost) no height.
  std::function<bool()> shown = {};

  bool isText() const { return kind == Kind::Text || kind == Kind::Time || kind == Kind::Content; }
  bool isShown() const { return !shown || shown(); }
  // The header as a fixed text.
  static std::function<std::string()> titled(std::string title) {
    return [title = std::move(title)] { return title; };
  }
};
