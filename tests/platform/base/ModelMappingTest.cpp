/*
 * Tests a table-driven mapping between structs and JSON-like Value dictionaries. Each model
 * declares a static KeyTable that binds JSON keys to members, or to a custom decode/encode pair.
 * mapModel, modelFromDictionary, modelsFromArray, modelToDictionary and modelsToArray all use that
 * table, and so does its equality. Tag and Item are fixtures, with Item holding Tags singly and in
 * arrays. mapped() runs mapModel on a copy of a starting item, so each case shows which members a
 * value changes and which it leaves alone.
 */
#include "platform/base/ModelMapping.h"

#include <gtest/gtest.h>

using base::Value;

namespace {

struct Tag {
  std::string name;
  int64_t weight = 0;

  static const base::KeyTable<Tag>& keyTable() {
    // A function-local static, built once on first use, that binds key names to member pointers.
    static const base::KeyTable<Tag> table{{"name", &Tag::name}, {"weight", &Tag::weight}};
    return table;
  }
};

// Colours come as "#rrggbb" and are kept without the '#'.
void decodeColor(struct Item& item, const Value& value);
Value encodeColor(const struct Item& item);

// Several JSON keys differ from the member names: "id" is itemID, "comments_count" is count, and
// "stick" is pinned.
struct Item {
  std::optional<std::string> itemID;
  std::string title;
  int64_t count = 0;
  std::optional<int64_t> rank;
  bool pinned = false;
  double score = 0;
  std::optional<Tag> owner;
  std::vector<Tag> tags;
  std::vector<std::string> labels;
  std::string color;

  static const base::KeyTable<Item>& keyTable() {
    static const base::KeyTable<Item> table{
        {"id", &Item::itemID},
        {"title", &Item::title},
        {"comments_count", &Item::count},
        {"rank", &Item::rank},
        {"stick", &Item::pinned},
        {"score", &Item::score},
        {"owner", &Item::owner},
        {"tags", &Item::tags},
        {"labels", &Item::labels},
        base::Binding<Item>::custom("color", decodeColor, encodeColor),
    };
    return table;
  }
  // Equality goes through the key table and compares bound members.
  bool operator==(const Item& other) const { return keyTable().equal(*this, other); }
};

void decodeColor(Item& item, const Value& value) {
  std::string text = base::stringValue(value);
  // Only one leading '#' is removed: "#fff" becomes "fff", while "fff" and "" are kept whole.
  item.color = !text.empty() && text.front() == '#' ? text.substr(1) : text;
}
Value encodeColor(const Item& item) { return "#" + item.color; }

// The starting item is taken by value, so the caller's copy stays unchanged for comparison. The
// check requires the mapping to report success.
Item mapped(const Value& dictionary, Item start = {}) {
  EXPECT_TRUE(base::mapModel(start, dictionary));
  return start;
}

}  // namespace

TEST(ModelMapping, IntegerMembersReadNumbersAndNumericTextAndKeepUnreadableValues) {
  struct Case {
    Value json;
    int64_t expected;
  };
  // Leading digits are read (" 7 comments" gives 7), text without them gives 0, 3.9 is truncated
  // to 3, true gives 1 and null gives 0. An array or an object leaves the starting 99.
  const Case cases[] = {
      {5, 5},           {"12", 12},        {" 7 comments", 7}, {"abc", 0},       {3.9, 3},
      {true, 1},        {nullptr, 0},      {Value::array({1}), 99}, {Value::object(), 99}, {"-4", -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.dump());
    Item start;
    // Starting from 99 tells an untouched member apart from one set to 0.
    start.count = 99;
    EXPECT_EQ(mapped({{"comments_count", c.json}}, start).count, c.expected);
  }
}

TEST(ModelMapping, TextMembersReadNumbersAsTextAndNullAsEmptyOrAbsent) {
  struct Case {
    Value json;
    std::string title;
    std::optional<std::string> itemID;
  };
  const Case cases[] = {
      {"news", "news", "news"},
      {1024, "1024", "1024"},
      {1.5, "1.5", "1.5"},
      {true, "1", "1"},
      {nullptr, "", std::nullopt},
      {Value::array({"a"}), "before", "before"},  // unreadable: left as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.dump());
    Item start;
    start.title = "before";
    start.itemID = "before";
    Item item = mapped({{"title", c.json}, {"id", c.json}}, start);
    EXPECT_EQ(item.title, c.title);
    EXPECT_EQ(item.itemID, c.itemID);
  }
}

TEST(ModelMapping, BoolDoubleAndOptionalIntegerTransformers) {
  struct Case {
    Value json;
    bool pinned;
    double score;
    std::optional<int64_t> rank;
  };
  const Case cases[] = {
      {"1", true, 1.0, 1},   {"0", false, 0.0, 0},  {2, true, 2.0, 2},
      {"2.75", true, 2.75, 2}, {nullptr, false, 0.0, std::nullopt}, {false, false, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.dump());
    Item start;
    // Starting rank at 42 shows that null clears it rather than leaving it alone.
    start.rank = 42;
    Item item = mapped({{"stick", c.json}, {"score", c.json}, {"rank", c.json}}, start);
    EXPECT_EQ(item.pinned, c.pinned);
    EXPECT_DOUBLE_EQ(item.score, c.score);
    EXPECT_EQ(item.rank, c.rank);
  }
}

TEST(ModelMapping, MissingKeysLeaveMembersUntouchedAndNonDictionariesChangeNothing) {
  Item start;
  start.itemID = "7";
  start.title = "kept";
  start.count = 3;
  start.tags = {{"a", 1}};
  start.owner = Tag{"me", 1};
  start.color = "ff0000";

  // A key that no table entry binds is ignored.
  Item item = mapped({{"unrelated", 1}}, start);
  EXPECT_EQ(item, start);

  for (const Value& notADictionary : {Value::array({1}), Value("text"), Value(nullptr)}) {
    Item untouched = start;
    // A non-dictionary is rejected with false and changes nothing; modelFromDictionary returns an
    // empty optional for it.
    EXPECT_FALSE(base::mapModel(untouched, notADictionary));
    EXPECT_EQ(untouched, start);
    EXPECT_FALSE(base::modelFromDictionary<Item>(notADictionary).has_value());
  }
}

TEST(ModelMapping, NullEmptiesNestedModelsAndArrays) {
  Item start;
  start.owner = Tag{"me", 1};
  start.tags = {{"a", 1}};
  start.labels = {"x"};
  // Null clears the optional owner and empties both arrays.
  Item item = mapped({{"owner", nullptr}, {"tags", nullptr}, {"labels", nullptr}}, start);
  EXPECT_FALSE(item.owner.has_value());
  EXPECT_TRUE(item.tags.empty());
  EXPECT_TRUE(item.labels.empty());
}

TEST(ModelMapping, NestedModelsAndArraysOfModels) {
  Value json = Value::parse(R"({
    "owner": {"name": "branch", "weight": "3"},
    "tags": [{"name": "a", "weight": 1}, "not a tag", {"name": "b"}, 7],
    "labels": ["x", 2, {"no": 1}]
  })");
  // Tag entries that are not objects ("not a tag", 7) are dropped, and tag b keeps weight 0.
  // Labels turn 2 into "2" and drop the object.
  Item item = *base::modelFromDictionary<Item>(json);
  ASSERT_TRUE(item.owner.has_value());
  EXPECT_EQ(item.owner->name, "branch");
  EXPECT_EQ(item.owner->weight, 3);
  ASSERT_EQ(item.tags.size(), 2u);
  EXPECT_EQ(item.tags[0].name, "a");
  EXPECT_EQ(item.tags[1].name, "b");
  EXPECT_EQ(item.tags[1].weight, 0);
  EXPECT_EQ(item.labels, (std::vector<std::string>{"x", "2"}));

  // A null entry is skipped, and the text "10" is read as weight 10.
  auto page = base::modelsFromArray<Tag>(Value::parse(R"([{"name": "p", "weight": "10"}, null, {"name": "q"}])"));
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].weight, 10);
  EXPECT_EQ(page[1].name, "q");
  // An object where an array is expected yields no models.
  EXPECT_TRUE(base::modelsFromArray<Tag>(Value::object({{"name", "p"}})).empty());
}

TEST(ModelMapping, EncodingWritesEveryKeyInTableOrderAndDecodesToAnEqualModel) {
  Item item;
  item.itemID = "12";
  item.title = "标题 \"quoted\"";
  item.count = 5;
  item.pinned = true;
  item.score = 0.25;
  item.owner = Tag{"me", 2};
  item.tags = {{"a", 1}, {"b", 2}};
  item.labels = {"x"};
  item.color = "d81e06";

  Value encoded = base::modelToDictionary(item);
  // Keys come out in table order. The absent rank is written as null, and color gets its '#' back.
  EXPECT_EQ(encoded.dump(),
            R"({"id":"12","title":"标题 \"quoted\"","comments_count":5,"rank":null,"stick":true,"score":0.25,)"
            R"("owner":{"name":"me","weight":2},"tags":[{"name":"a","weight":1},{"name":"b","weight":2}],)"
            R"("labels":["x"],"color":"#d81e06"})");
  EXPECT_EQ(*base::modelFromDictionary<Item>(encoded), item);
  // Decoding after a round trip through text must also give an equal item.
  EXPECT_EQ(*base::modelFromDictionary<Item>(Value::parse(encoded.dump())), item);

  std::vector<Tag> tags = item.tags;
  auto decodedTags = base::modelsFromArray<Tag>(base::modelsToArray(tags));
  ASSERT_EQ(decodedTags.size(), 2u);
  EXPECT_TRUE(base::modelsEqual(decodedTags[1], tags[1]));
}

TEST(ModelMapping, EqualityComparesEveryBoundMemberAndOnlyThose) {
  Item base;
  base.itemID = "1";
  base.owner = Tag{"me", 1};
  base.tags = {{"a", 1}};
  // Each change touches exactly one bound member. Resetting itemID and setting it to "" are
  // separate cases, so an absent id and an empty one must compare differently.
  const std::function<void(Item&)> changes[] = {
      [](Item& i) { i.itemID.reset(); },       [](Item& i) { i.itemID = ""; },
      [](Item& i) { i.title = "t"; },          [](Item& i) { i.count = 1; },
      [](Item& i) { i.rank = 0; },             [](Item& i) { i.pinned = true; },
      [](Item& i) { i.score = 0.5; },          [](Item& i) { i.owner->weight = 2; },
      [](Item& i) { i.owner.reset(); },        [](Item& i) { i.tags[0].name = "b"; },
      [](Item& i) { i.tags.push_back({}); },   [](Item& i) { i.labels = {"x"}; },
      [](Item& i) { i.color = "fff"; },
  };
  EXPECT_EQ(base, base);
  for (size_t n = 0; n < std::size(changes); ++n) {
    SCOPED_TRACE(n);
    Item other = base;
    changes[n](other);
    EXPECT_FALSE(other == base);
  }
}
