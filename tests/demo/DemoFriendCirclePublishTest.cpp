// The demo's "Moments/Create": a post with uploaded pictures, a place and tags heads the feed with
// its pictures served back byte for byte; media the server did not store are refused and change
// nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/base/FileSystem.h"
#include "tests/demo/DemoFixture.h"
#include "platform/testing/Wait.h"

namespace {

class DemoFriendCirclePublishTest : public demo_test::DemoFixture {
 protected:
  // The stored path of the bytes uploaded as a picture.
  std::string upload(const std::string& token, const std::string& name, const std::string& bytes) {
    // The bytes are written to a file in the caches directory first, because the upload call takes
    // a file path rather than a buffer.
    const auto file = base::Device::caches() / name;
    EXPECT_TRUE(base::FileSystem::writeAtomically(file, bytes));
    // reply stays empty until one of the callbacks runs. A success stores the server's answer and
    // a failure stores a null Value, so either one ends the wait.
    std::optional<base::Value> reply;
    VQNetworking::sharedInstance().uploadWithURL(
        "mobiletools/UploadImg", {name, file.string(), "file", "image/JPEG"}, {{"token", token}}, nullptr,
        [&](const auto&, const base::Value& r) { reply = r; }, [&](const auto&, const base::Error&) { reply = nullptr; });
    // If the wait gives up, reply is still empty and the function returns "". The callers'
    // ASSERT_FALSE(empty) then stops the test.
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
    // The stored path is taken from data.value only when the reply is an object. A null reply from
    // the failure callback yields "".
    return reply && reply->is_object() ? base::stringValue((*reply)["data"], "value") : "";
  }
  // With page_size 1 the feed returns only its newest post. An empty feed gives a null Value.
  base::Value firstPost(const std::string& token) {
    const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "1"}});
    return page["data"].empty() ? base::Value() : page["data"][0];
  }
};

TEST_F(DemoFriendCirclePublishTest, ANewPostHeadsTheFeedWithItsPicturesPlaceAndTags) {
  const std::string token = login();
  const std::string a = upload(token, "Friend_Circle_Image_1_0.jpeg", "FIRST-PICTURE");
  const std::string b = upload(token, "Friend_Circle_Image_1_1.jpeg", "SECOND-PICTURE");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());

  // Both stored paths are joined with ';' into img. tags lists 5 before 3, and type is sent as an
  // explicit null.
  const base::Value reply = post("Moments/Create", {{"token", token}, {"content", "演示新帖"}, {"img_type", "1"},
                                                    {"img", a + ";" + b}, {"location", "北京市-天安门"},
                                                    {"longitude", "116.397"}, {"latitude", "39.908"},
                                                    {"anon", "0"}, {"tags", "5,3"}, {"type", nullptr}});
  ASSERT_EQ(base::intValue(reply, "code"), 200) << reply.dump();

  const base::Value first = firstPost(token);
  EXPECT_EQ(base::stringValue(first, "content"), "演示新帖");
  EXPECT_EQ(base::stringValue(first, "location"), "北京市-天安门");
  // type_id comes out as "5", the first id in tags. The tag names below come back in the order the
  // ids were given.
  EXPECT_EQ(base::stringValue(first, "type_id"), "5");
  ASSERT_EQ(first["tags"].size(), 2u);
  EXPECT_EQ(base::stringValue(first["tags"][0], "name"), "支部风采");
  EXPECT_EQ(base::stringValue(first["tags"][1], "name"), "学习心得");
  ASSERT_EQ(first["img"].size(), 2u);
  // The first picture is fetched through its sets URL and the second through its img URL; each
  // must return exactly the bytes uploaded.
  EXPECT_EQ(get(base::stringValue(first["img"][0], "sets")), "FIRST-PICTURE");
  EXPECT_EQ(get(base::stringValue(first["img"][1], "img")), "SECOND-PICTURE");
}

TEST_F(DemoFriendCirclePublishTest, EachPostComesBackAtItsOwnPlacesCoordinate) {
  const std::string token = login();
  // what is both the post's content and the trace label. The shown fields are what the feed must
  // echo for the sent coordinate.
  struct Case {
    const char* what;
    std::string location, longitude, latitude;
    std::string shownLongitude, shownLatitude;
  };
  // Valid coordinates come back exactly as sent, including a city given as 0.000000. With no
  // place, a non-number, or a value beyond ±180 longitude or ±90 latitude (181 and -91 here), the
  // feed shows plain "0".
  const std::vector<Case> cases = {
      {"a place", "北京市-天安门", "116.397500", "39.908700", "116.397500", "39.908700"},
      {"another place", "上海市-人民广场", "121.475400", "31.232800", "121.475400", "31.232800"},
      {"a city alone", "北京市", "0.000000", "0.000000", "0.000000", "0.000000"},
      {"no place", "", "0.000000", "0.000000", "0", "0"},
      {"no number", "北京市-天安门", "east", "39.9x", "0", "0"},
      {"off the globe", "北京市-天安门", "181", "-91", "0", "0"},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE attaches the case name to every failure inside this loop iteration.
    SCOPED_TRACE(c.what);
    const base::Value reply = post("Moments/Create", {{"token", token}, {"content", c.what}, {"location", c.location},
                                                      {"longitude", c.longitude}, {"latitude", c.latitude},
                                                      {"anon", "0"}, {"tags", "3"}});
    ASSERT_EQ(base::intValue(reply, "code"), 200) << reply.dump();
    const base::Value first = firstPost(token);
    EXPECT_EQ(base::stringValue(first, "content"), c.what);
    EXPECT_EQ(base::stringValue(first, "longitude"), c.shownLongitude);
    EXPECT_EQ(base::stringValue(first, "latitude"), c.shownLatitude);
  }
  // The posts that came with the demo lie at their own places too: the library, the activity room,
  // the two places above and the city.
  const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "20"}});
  // A set of coordinate pairs, so posts at the same spot count once. The city, unparseable and
  // out-of-range cases above all read back as (0, 0) and count as one pair.
  std::set<std::pair<double, double>> coordinates;
  for (const auto& shown : page["data"]) {
    // Posts without a location are skipped, which keeps the "no place" case out of the count.
    if (base::stringValue(shown, "location").empty()) continue;
    coordinates.insert({std::stod(base::stringValue(shown, "longitude")), std::stod(base::stringValue(shown, "latitude"))});
  }
  EXPECT_EQ(coordinates.size(), 5u) << "every place at its own coordinate";
}

TEST_F(DemoFriendCirclePublishTest, MediaTheServerDidNotStoreAndMissingTagsAreRefused) {
  const std::string token = login();
  // One picture really stored on the server, used to build the mixed cases below.
  const std::string stored = upload(token, "a.jpeg", "A");
  // The newest post's mid before the refused requests; the check after the loop compares against
  // it.
  const std::string before = base::stringValue(firstPost(token), "mid");
  struct Case {
    const char* name;
    base::Value fields;
  };
  // Each case must get 400. It covers paths outside the uploads directory, a '..' escape, a list
  // with one stored and one made-up picture, a video whose thumbnail was never stored, missing or
  // unknown tags, and nothing to publish.
  const std::vector<Case> cases = {
      {"a path outside the uploads", {{"img_type", "1"}, {"img", "/etc/passwd"}, {"tags", "3"}}},
      {"a path climbing out", {{"img_type", "1"}, {"img", "/uploads/../DemoState.json"}, {"tags", "3"}}},
      {"one stored, one made up", {{"img_type", "1"}, {"img", stored + ";/uploads/nothere.jpg"}, {"tags", "3"}}},
      {"a video without a stored thumbnail", {{"img_type", "2"}, {"video", stored}, {"video_thumb", "x"}, {"tags", "3"}}},
      {"no tag", {{"content", "文字"}, {"tags", ""}}},
      {"an unknown tag", {{"content", "文字"}, {"tags", "3,99"}}},
      {"nothing to publish", {{"content", ""}, {"tags", "3"}}},
  };
  for (const auto& c : cases) {
    // c.fields is copied because the cases are const; the token is added only to the copy.
    base::Value fields = c.fields;
    fields["token"] = token;
    EXPECT_EQ(base::intValue(post("Moments/Create", fields), "code"), 400) << c.name;
  }
  // The newest post is unchanged, so no refused request created a post, including the half-valid
  // picture list.
  EXPECT_EQ(base::stringValue(firstPost(token), "mid"), before);
  // A forged token gets 1003 even though its content and tag would be accepted.
  EXPECT_EQ(base::intValue(post("Moments/Create", {{"token", "forged"}, {"content", "x"}, {"tags", "3"}}), "code"), 1003);
}

}  // namespace
