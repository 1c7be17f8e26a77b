/*
 * Tests gfx::AttributedString, whose attributes are kept as runs measured in UTF-16 units. Fixed
 * examples check lookups with their effective range, the splitting and joining of runs on append,
 * replace, setAttributes and addAttributes, and the clamping of ranges past the end. A table of
 * edits compares the resulting runs through describe(). A seeded random test checks every lookup
 * and every run against a model that keeps one set of attributes per unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>

#include "platform/gfx/AttributedString.h"

using gfx::AttributedString;
using gfx::TextAttributes;

TEST(AttributedStringTest, RunsFollowEditsInUtf16Units) {
  TextAttributes red, link;
  red.foregroundColor = gfx::Color::redColor();
  link.link = "https://example.org/a";
  AttributedString text("😀ab", red);
  EXPECT_EQ(text.length(), 4u);  // the emoji is two UTF-16 units
  text.append("中", link);
  EXPECT_EQ(text.string(), "😀ab中");
  gfx::TextRange run;
  // The emoji takes units 0 and 1 and "ab" units 2 and 3, so "中" with other attributes starts at 4
  // as its own run {4, 1}. A lookup inside the emoji reports the whole red run {0, 4}.
  EXPECT_EQ(text.attributesAt(4, &run).link, link.link);
  EXPECT_EQ(run, (gfx::TextRange{4, 1}));
  EXPECT_EQ(text.attributesAt(1, &run).foregroundColor, red.foregroundColor);
  EXPECT_EQ(run, (gfx::TextRange{0, 4}));
  EXPECT_FALSE(text.attributesAt(99).foregroundColor.has_value());

  // Adding attributes over part of a run splits it and keeps the other attributes.
  TextAttributes bold;
  bold.font = gfx::Font::boldSystemFont(15);
  // The range {2, 3} covers "a", "b" and "中", so the red run splits at 2 and the bold font is laid
  // over both old runs. That makes red, red+bold and link+bold, three runs.
  text.addAttributes({2, 3}, bold);
  ASSERT_EQ(text.runs().size(), 3u);
  TextAttributes at3 = text.attributesAt(3);
  EXPECT_EQ(at3.font, bold.font);
  EXPECT_EQ(at3.foregroundColor, red.foregroundColor);
  TextAttributes at4 = text.attributesAt(4);
  EXPECT_EQ(at4.font, bold.font);
  EXPECT_EQ(at4.link, link.link);
  EXPECT_FALSE(text.attributesAt(0).font.has_value());
}

TEST(AttributedStringTest, ReplacingWithAnAttachment) {
  AttributedString text("你好[哈哈]!");
  auto attachment = std::make_shared<gfx::TextAttachment>();
  attachment->imageName = "Expression.bundle/emo_001";
  // The range {2, 4} covers the four units after "你好". The attachment is one U+FFFC unit, so "!"
  // moves to index 3.
  text.replace({2, 4}, AttributedString::attachment(attachment));
  EXPECT_EQ(text.utf16(), u"你好\uFFFC!");
  EXPECT_EQ(text.attributesAt(2).attachment, attachment);
  EXPECT_EQ(text.attributesAt(3).attachment, nullptr);
  // Ranges past the end are clamped rather than trusted.
  text.replace({3, 100}, AttributedString("?"));
  EXPECT_EQ(text.string(), "你好\uFFFC?");
  // The length 50 is cut to the three units left after index 1.
  EXPECT_EQ(text.substring({1, 50}).string(), "好\uFFFC?");
  text.setAttributes({0, 99}, {});
  EXPECT_EQ(text.runs().size(), 1u);
}

namespace {

// Attributes told apart by a short name: the link holds it, a bold font adds "+b".
TextAttributes named(const std::string& name, bool bold = false) {
  TextAttributes a;
  a.link = name;
  if (bold) a.font = gfx::Font::boldSystemFont(15);
  return a;
}

// One run as describe() names it, compared field by field; operator<< lets gtest print a mismatch.
struct ExpectedRun {
  size_t location, length;
  std::string name;
  bool operator==(const ExpectedRun&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ExpectedRun& r) {
  return os << "{" << r.location << "," << r.length << "," << r.name << "}";
}

// The name is the link, or "-" when unset, then "+b" for any font and "@" plus the image name for
// an attachment. So an attachment with no link reads "-@smile".
std::vector<ExpectedRun> describe(const AttributedString& text) {
  std::vector<ExpectedRun> runs;
  for (const auto& run : text.runs()) {
    std::string name = run.attributes.link.value_or("-");
    if (run.attributes.font) name += "+b";
    if (run.attributes.attachment) name += "@" + run.attributes.attachment->imageName;
    runs.push_back({run.range.location, run.range.length, name});
  }
  return runs;
}

// Each piece is appended in turn, so neighbouring pieces with equal names already join here.
AttributedString pieces(std::initializer_list<std::pair<const char*, const char*>> parts) {
  AttributedString text;
  for (const auto& [utf8, name] : parts) text.append(AttributedString(utf8, named(name)));
  return text;
}

// The edit builds the text; text and runs are what it must give, in UTF-8 and as describe() names
// them.
struct EditCase {
  const char* what;
  std::function<AttributedString()> edit;
  std::string text;
  std::vector<ExpectedRun> runs;
};

}  // namespace

TEST(AttributedStringTest, EditsLeaveMaximalRunsInOrder) {
  auto smile = std::make_shared<gfx::TextAttachment>();
  smile->imageName = "smile";
  auto wink = std::make_shared<gfx::TextAttachment>();
  wink->imageName = "wink";
  const std::vector<EditCase> cases = {
      {"appending equal attributes extends the last run; empty pieces add nothing",
       [] {
         AttributedString s("ab", named("A"));
         s.append("cd", named("A"));
         s.append("", named("B"));
         s.append("e", named("B"));
         return s;
       },
       "abcde", {{0, 4, "A"}, {4, 1, "B"}}},
      {"an appended text joins its first run to an equal last run",
       [] {
         AttributedString s("ab", named("A"));
         s.append(pieces({{"c", "A"}, {"d", "B"}}));
         return s;
       },
       "abcd", {{0, 3, "A"}, {3, 1, "B"}}},
      {"a text appended to itself",
       [] {
         AttributedString s = pieces({{"ab", "A"}, {"c", "B"}});
         // The last run B and the first run A differ, so the doubled text keeps all four runs.
         s.append(s);
         return s;
       },
       "abcabc", {{0, 2, "A"}, {2, 1, "B"}, {3, 2, "A"}, {5, 1, "B"}}},
      {"inserting splits the run it lands in",
       [] {
         AttributedString s("abc", named("A"));
         // An empty range at 1 removes nothing and inserts before "b".
         s.replace({1, 0}, AttributedString("X", named("B")));
         return s;
       },
       "aXbc", {{0, 1, "A"}, {1, 1, "B"}, {2, 2, "A"}}},
      {"removing a run joins the equal runs on either side",
       [] {
         AttributedString s = pieces({{"aa", "A"}, {"bb", "B"}, {"cc", "A"}});
         s.replace({2, 2}, AttributedString());
         return s;
       },
       "aacc", {{0, 4, "A"}}},
      {"a replacement across two runs joins the one with its attributes",
       [] {
         AttributedString s = pieces({{"ab", "A"}, {"cd", "B"}});
         // Units 1 and 2 ("bc") go. "XYZ" shares A with "a" and joins it as {0, 4}, and "d" stays
         // B.
         s.replace({1, 2}, AttributedString("XYZ", named("A")));
         return s;
       },
       "aXYZd", {{0, 4, "A"}, {4, 1, "B"}}},
      {"a replacement that starts past the end appends",
       [] {
         AttributedString s("abc", named("A"));
         // Location 50 is clamped to the end 3, so "!" is appended. Then {2, 100} becomes {2, 2}
         // and "c!" is replaced by "Z".
         s.replace({50, 3}, AttributedString("!", named("B")));
         s.replace({2, 100}, AttributedString("Z", named("B")));
         return s;
       },
       "abZ", {{0, 2, "A"}, {2, 1, "B"}}},
      {"setting attributes over overlapping runs",
       [] {
         AttributedString s = pieces({{"aa", "A"}, {"bb", "B"}, {"cc", "C"}});
         // Units 1 to 4 become A and join unit 0; only unit 5 keeps C.
         s.setAttributes({1, 4}, named("A"));
         return s;
       },
       "aabbcc", {{0, 5, "A"}, {5, 1, "C"}}},
      {"setting attributes inside one run splits it in three",
       [] {
         AttributedString s("abcdef", named("A"));
         s.setAttributes({2, 2}, named("B"));
         s.setAttributes({3, 0}, named("C"));  // an empty range changes nothing
         return s;
       },
       "abcdef", {{0, 2, "A"}, {2, 2, "B"}, {4, 2, "A"}}},
      {"added attributes over overlapping ranges keep the others",
       [] {
         AttributedString s("abcd", named("A"));
         s.addAttributes({1, 2}, named("A", true));
         s.addAttributes({2, 2}, named("A", true));
         // Before this, unit 0 is A and units 1 to 3 are A+b.
         s.addAttributes({0, 99}, named("B"));  // the link is replaced, the bold font kept
         return s;
       },
       "abcd", {{0, 1, "B"}, {1, 3, "B+b"}}},
      {"added attributes that make neighbours equal join them",
       [] {
         AttributedString s = pieces({{"ab", "A"}, {"cd", "B"}});
         s.addAttributes({2, 2}, named("A"));
         return s;
       },
       "abcd", {{0, 4, "A"}}},
      {"emoji and CJK count UTF-16 units",
       [] {
         AttributedString s = pieces({{"😀", "A"}, {"中", "B"}, {"é", "A"}});
         // "😀" is two units, while "👍🏽" is two surrogate pairs, four units, and it joins the B of
         // "中" as {0, 5}.
         s.replace({0, 2}, AttributedString("👍🏽", named("B")));
         return s;
       },
       "👍🏽中é", {{0, 5, "B"}, {5, 1, "A"}}},
      {"editing the empty text",
       [] {
         AttributedString s;
         s.append("");
         s.setAttributes({0, 5}, named("A"));
         s.addAttributes({0, 5}, named("A"));
         // On the empty text {3, 3} clamps to {0, 0}, so this inserts "x".
         s.replace({3, 3}, AttributedString("x", named("A")));
         s.append("yz", named("B"));
         s.replace({0, 99}, AttributedString());
         s.append("k", named("C"));
         return s;
       },
       "k", {{0, 1, "C"}}},
      {"attachments are equal only when they are the same picture",
       [smile, wink] {
         // Attachments compare by pointer here: the same smile twice joins into one run, but wink
         // does not.
         AttributedString s = AttributedString::attachment(smile);
         s.append(AttributedString::attachment(smile));
         s.append(AttributedString::attachment(wink));
         return s;
       },
       "\uFFFC\uFFFC\uFFFC", {{0, 2, "-@smile"}, {2, 1, "-@wink"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AttributedString s = c.edit();
    EXPECT_EQ(s.string(), c.text);
    EXPECT_EQ(describe(s), c.runs);
  }
}

// Random edits against a plain model that keeps one set of attributes per UTF-16 unit: every
// lookup, every effective range and the runs themselves must agree with it.
TEST(AttributedStringTest, LookupsAgreeWithAPerUnitModelAfterRandomEdits) {
  const std::vector<std::string> words = {"ab", "", "😀", "中文", "x", "é ", "👍🏽!"};
  // A fixed seed makes every run of the test make the same 600 edits.
  std::mt19937 random(24);
  AttributedString text;
  std::u16string modelText;
  std::vector<TextAttributes> model;
  // Gives a value from 0 to n, both ends included.
  auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n)(random)); };
  for (int step = 0; step < 600; ++step) {
    const TextAttributes a = named(std::string(1, char('A' + pick(3))), pick(1) == 1);
    const std::string& word = words[pick(words.size() - 1)];
    const std::u16string units = base::toUtf16(word);
    // The location may lie up to two past the end and the length up to 6, so many ranges need
    // clamping.
    const gfx::TextRange range{pick(modelText.size() + 2), pick(6)};
    const size_t start = std::min(range.location, modelText.size());
    // The clamping the model applies by hand, for example size 3 and {5, 4} give start 3, end 3,
    // an empty range.
    const size_t end = start + std::min(range.length, modelText.size() - start);
    // pick(3) gives 0 to 3, and 3 falls to the default, addAttributes.
    switch (pick(3)) {
      case 0:
        text.append(word, a);
        modelText += units;
        model.insert(model.end(), units.size(), a);
        break;
      case 1:
        text.replace(range, AttributedString(word, a));
        modelText.replace(start, end - start, units);
        model.erase(model.begin() + start, model.begin() + end);
        model.insert(model.begin() + start, units.size(), a);
        break;
      case 2:
        text.setAttributes(range, a);
        std::fill(model.begin() + start, model.begin() + end, a);
        break;
      default:
        text.addAttributes(range, a);
        for (size_t i = start; i < end; ++i) model[i] = model[i].mergedWith(a);
        break;
    }
    ASSERT_EQ(text.utf16(), modelText) << "step " << step;
    size_t covered = 0;
    // Runs must tile the text from 0 without gaps, each non-empty, with no two neighbours equal,
    // so every run is maximal.
    for (size_t r = 0; r < text.runs().size(); ++r) {
      const auto& run = text.runs()[r];
      ASSERT_EQ(run.range.location, covered) << "step " << step;
      ASSERT_GT(run.range.length, 0u);
      if (r > 0) {
        ASSERT_FALSE(run.attributes == text.runs()[r - 1].attributes) << "step " << step;
      }
      covered = run.range.end();
    }
    // This also holds for an empty text, which has no runs and covers 0.
    ASSERT_EQ(covered, modelText.size());
    for (size_t i = 0; i < model.size(); ++i) {
      gfx::TextRange effective;
      ASSERT_TRUE(text.attributesAt(i, &effective) == model[i]) << "step " << step << " index " << i;
      ASSERT_TRUE(effective.location <= i && i < effective.end());
      // The effective range must be maximal in the model: the unit before it is the start or
      // differs, and likewise the unit after it.
      const bool startsRun = effective.location == 0 || !(model[effective.location - 1] == model[i]);
      const bool endsRun = effective.end() == model.size() || !(model[effective.end()] == model[i]);
      ASSERT_TRUE(startsRun && endsRun) << "step " << step << " index " << i;
    }
  }
}
