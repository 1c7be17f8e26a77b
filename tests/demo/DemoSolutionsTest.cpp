// The demo's solutions: a post's list, a solution with its entries and counts, likes and comments
// that are kept and page by the last id, and a solution given with an uploaded picture that is
// listed, served back and reflected in the post.
#include <gtest/gtest.h>

#include "platform/base/FileSystem.h"
#include "tests/demo/DemoFixture.h"
#include "platform/testing/Wait.h"

namespace {

// Shared helpers that read a post's feed row and upload a picture, both with the caller's token.
class DemoSolutionsTest : public demo_test::DemoFixture {
 protected:
  base::Value postOf(const std::string& token, const std::string& mid) {
    // Only the first fifty posts are searched, so a post beyond them is treated as missing.
    const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "50"}});
    for (const auto& p : page["data"]) {
      if (base::stringValue(p, "mid") == mid) return p;
    }
    // A missing post gives an empty Value, so every field read from it comes back empty.
    return base::Value();
  }
  std::string upload(const std::string& token, const std::string& bytes) {
    const auto file = base::Device::caches() / "solution.jpeg";
    EXPECT_TRUE(base::FileSystem::writeAtomically(file, bytes));
    std::optional<base::Value> reply;
    VQNetworking::sharedInstance().uploadWithURL(
        "mobiletools/uploadimg", {"solution.jpeg", file.string(), "file", "image/JPEG"}, {{"token", token}}, nullptr,
        [&](const auto&, const base::Value& r) { reply = r; }, [&](const auto&, const base::Error&) { reply = nullptr; });
    // Either callback fills reply, so the wait also ends on a failed transfer; an empty string is
    // returned when no reply came at all.
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
    return reply ? base::stringValue((*reply)["data"], "value") : std::string();
  }
};

// Every solution listed for post 1007 must open, name the same author as its list row and serve
// each of its pictures.
TEST_F(DemoSolutionsTest, EverySolutionListedOpensWithItsEntriesAndComments) {
  const std::string token = login();
  const base::Value list = post("moments/getSolutionList", {{"token", token}, {"mid", "1007"}});
  ASSERT_EQ(base::intValue(list, "code"), 200) << list.dump();
  ASSERT_GE(list["data"].size(), 2u);
  for (const auto& entry : list["data"]) {
    const std::string sid = base::stringValue(entry, "sid");
    const base::Value info = post("moments/getSolutionInfo", {{"token", token}, {"sid", sid}});
    ASSERT_EQ(base::intValue(info, "code"), 200) << sid;
    EXPECT_FALSE(info["data"].empty());
    EXPECT_EQ(base::stringValue(info["author"], "name"), base::stringValue(entry, "name"));
    for (const auto& e : info["data"]) {
      // Each picture's "sets" address must be fetchable from the server.
      for (const auto& picture : e["img"]) EXPECT_TRUE(get(base::stringValue(picture, "sets"))) << picture.dump();
    }
  }
  // The post's solution count is a string and must equal the number of solutions listed.
  EXPECT_EQ(base::stringValue(postOf(token, "1007"), "solution_num"), std::to_string(list["data"].size()));

  // Twelve comments: a page of ten, then the last two after the tenth's id.
  const std::string sid = base::stringValue(list["data"][0], "sid");
  // last_id "0" starts at the first comment, and size caps the page at ten.
  const base::Value first = post("moments/getMoreComments", {{"token", token}, {"sid", sid}, {"last_id", "0"}, {"size", 10}});
  ASSERT_EQ(first["data"].size(), 10u);
  // Passing the tenth comment's id resumes after it, so of twelve only rows eleven and twelve
  // remain.
  const base::Value rest = post("moments/getMoreComments", {{"token", token}, {"sid", sid},
                                                            {"last_id", base::stringValue(first["data"][9], "id")}, {"size", 10}});
  EXPECT_EQ(rest["data"].size(), 2u);
  // An unknown sid answers 404, and a stale token answers 1003 on the list.
  EXPECT_EQ(base::intValue(post("moments/getSolutionInfo", {{"token", token}, {"sid", "nope"}}), "code"), 404);
  EXPECT_EQ(base::intValue(post("moments/getSolutionList", {{"token", "stale"}, {"mid", "1007"}}), "code"), 1003);
}

TEST_F(DemoSolutionsTest, LikesAndCommentsAreKept) {
  const std::string token = login();
  // The second listed solution starts unliked by the demo user.
  const std::string sid = base::stringValue(post("moments/getSolutionList", {{"token", token}, {"mid", "1007"}})["data"][1], "sid");
  const base::Value before = post("moments/getSolutionInfo", {{"token", token}, {"sid", sid}});
  EXPECT_EQ(base::intValue(before, "is_praise"), 0);
  ASSERT_EQ(base::intValue(post("moments/PraiseSolution", {{"token", token}, {"sid", sid}}), "code"), 200);
  // A second like by the same user is refused with 400, so the count below rises by exactly one.
  EXPECT_EQ(base::intValue(post("moments/PraiseSolution", {{"token", token}, {"sid", sid}}), "code"), 400)
      << "a like counts once";
  const base::Value after = post("moments/getSolutionInfo", {{"token", token}, {"sid", sid}});
  EXPECT_EQ(base::intValue(after, "is_praise"), 1);
  EXPECT_EQ(base::intValue(after["author"], "praises"), base::intValue(before["author"], "praises") + 1);
  const base::Value likes = post("moments/getMorePraises", {{"token", token}, {"sid", sid}, {"last_id", "0"}, {"size", 30}});
  // The new like is appended last in the likes list, under the demo user's name.
  EXPECT_EQ(base::stringValue(likes["data"].back(), "uname"), "演示用户");

  const base::Value plain = post("moments/commentSolution", {{"token", token}, {"sid", sid}, {"content", "学习了"}});
  ASSERT_EQ(base::intValue(plain, "code"), 200) << plain.dump();
  // A comment sent without re_uid comes back with an empty re_uid.
  EXPECT_EQ(base::stringValue(plain["data"], "re_uid"), "");
  const base::Value comments = post("moments/getMoreComments", {{"token", token}, {"sid", sid}, {"last_id", "0"}, {"size", 10}});
  // A new comment lands last on the first page.
  EXPECT_EQ(base::stringValue(comments["data"].back(), "id"), base::stringValue(plain["data"], "id"));
  const base::Value reply =
      post("moments/commentSolution", {{"token", token}, {"sid", sid}, {"content", "同意"}, {"re_uid", "10001"}});
  EXPECT_EQ(base::stringValue(reply["data"], "re_uname"), "演示用户");
  // Content of only a space is refused with 400.
  EXPECT_EQ(base::intValue(post("moments/commentSolution", {{"token", token}, {"sid", sid}, {"content", " "}}), "code"), 400);
}

TEST_F(DemoSolutionsTest, AGivenSolutionIsListedWithItsUploadedPictureAndASupplementJoinsIt) {
  const std::string token = login();
  EXPECT_EQ(base::stringValue(postOf(token, "1004"), "accept"), "0");
  const std::string bytes = "JPEG-BYTES-OF-THE-SOLUTION";
  const std::string stored = upload(token, bytes);
  ASSERT_EQ(stored.rfind("/uploads/", 0), 0u) << stored;
  const base::Value created = post("moments/createSolution", {{"token", token}, {"mid", "1004"}, {"content", "我的方案"},
                                                              {"img_type", "1"}, {"img", stored}});
  ASSERT_EQ(base::intValue(created, "code"), 200) << created.dump();

  const base::Value feedPost = postOf(token, "1004");
  // Creating a solution sets the post's accept to "1", its count to one and my_accept to "1" for
  // this user.
  EXPECT_EQ(base::stringValue(feedPost, "accept"), "1");
  EXPECT_EQ(base::stringValue(feedPost, "solution_num"), "1");
  EXPECT_EQ(base::stringValue(feedPost, "my_accept"), "1") << "the next one is a supplement";

  const base::Value list = post("moments/getSolutionList", {{"token", token}, {"mid", "1004"}});
  ASSERT_EQ(list["data"].size(), 1u);
  EXPECT_EQ(base::stringValue(list["data"][0], "uid"), "10001");
  const std::string sid = base::stringValue(list["data"][0], "sid");
  // A second solution by the same user on the same post joins the existing one as a supplement
  // rather than adding a list row.
  ASSERT_EQ(base::intValue(post("moments/createSolution", {{"token", token}, {"mid", "1004"}, {"content", "补充"}}), "code"), 200);
  EXPECT_EQ(post("moments/getSolutionList", {{"token", token}, {"mid", "1004"}})["data"].size(), 1u);

  const base::Value info = post("moments/getSolutionInfo", {{"token", token}, {"sid", sid}});
  // The solution now holds two entries: the first with the picture, then the supplement.
  ASSERT_EQ(info["data"].size(), 2u);
  EXPECT_EQ(base::stringValue(info["data"][1], "content"), "补充");
  const std::string address = base::stringValue(info["data"][0]["img"][0], "sets");
  // The picture address is the server's base URL followed by the stored path from the upload.
  EXPECT_EQ(address, demo.url() + stored);
  EXPECT_EQ(get(address), bytes) << "the picture comes back byte for byte";
  EXPECT_EQ(base::stringValue(info["author"], "unit"), "演示单位");

  // The supplement composer lists what this user gave; another post lists nothing.
  const base::Value earlier = post("moments/getEarlierSolutions", {{"token", token}, {"mid", "1004"}});
  // getEarlierSolutions must give exactly the entries that getSolutionInfo shows for this user's
  // solution.
  ASSERT_EQ(earlier["data"], info["data"]);
  // Post 1003 holds no solution by this user, so nothing is listed.
  EXPECT_EQ(post("moments/getEarlierSolutions", {{"token", token}, {"mid", "1003"}})["data"].size(), 0u);
}

TEST_F(DemoSolutionsTest, OnlyStoredUploadsArePictures) {
  const std::string token = login();
  // Refused are: an absolute system path, a path climbing out of the uploads, an upload name never
  // stored, and a file the server serves that did not come from an upload.
  for (const char* img : {"/etc/passwd", "/uploads/../users.json", "/uploads/unknown.jpg", "/files/banner-1.jpg"}) {
    SCOPED_TRACE(img);
    const base::Value reply = post("moments/createSolution", {{"token", token}, {"mid", "1004"}, {"content", "x"},
                                                              {"img_type", "1"}, {"img", img}});
    EXPECT_EQ(base::intValue(reply, "code"), 400);
  }
  // No refused attempt created a solution, so post 1004 still lists none.
  EXPECT_TRUE(post("moments/getSolutionList", {{"token", token}, {"mid", "1004"}})["data"].empty());
  // Empty content with no picture is refused with 400 as well.
  EXPECT_EQ(base::intValue(post("moments/createSolution", {{"token", token}, {"mid", "1004"}, {"content", ""}}), "code"), 400);
}

}  // namespace
