// "Moments/Create": a member's new post joins the top of the friend circle, with the pictures or the
// video the file server stored for it, the place and the tags. Only files this server stored are
// accepted as media: a path the client made up is refused, never read.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "demo/DemoFriendCircle.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

constexpr size_t kMaxPictures = 9;
constexpr size_t kMaxContent = 5000;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// An upload of this server ("/uploads/<stored name>"), as it answered it.
bool isStoredUpload(const DemoState& state, const std::string& path) {
  constexpr std::string_view prefix = "/uploads/";
  if (path.rfind(prefix, 0) != 0) return false;
  const std::string name = path.substr(prefix.size());
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return false;
  return state.uploadName(name).has_value();
}

// A coordinate as it was sent when it is a decimal number within `limit` degrees, else "0".
std::string degrees(const std::string& text, double limit) {
  if (text.empty() || text.size() > 32) return "0";
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || std::abs(value) > limit) return "0";
  return text;
}

std::string categoryName(const std::string& id) {
  for (const auto& [key, name] : kCategories)
    if (key == id) return name;
  return {};
}

}  // namespace

void installFriendCirclePublishRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circleRef) {
  DemoFriendCircle* circle = &circleRef;
  server.on(demo::api("Moments/Create"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string content = demo::field(r, "content");
    const std::string imgType = demo::field(r, "img_type");
    if (content.size() > kMaxContent) return demo::envelope(400, "内容过长");

    std::vector<std::string> tagIds;
    for (const auto& id : split(demo::field(r, "tags"), ',')) {
      if (id.empty()) continue;
      if (categoryName(id).empty()) return demo::envelope(400, "标签不存在");
      if (std::find(tagIds.begin(), tagIds.end(), id) == tagIds.end()) tagIds.push_back(id);
    }
    if (tagIds.empty()) return demo::envelope(400, "请选择标签");

    Post post;
    if (imgType == "1") {
      for (const auto& path : split(demo::field(r, "img"), ';')) {
        if (!isStoredUpload(state, path)) return demo::envelope(400, "图片不存在");
        post.pictures.push_back(path);
      }
      if (post.pictures.size() > kMaxPictures) return demo::envelope(400, "图片最多9张");
    } else if (imgType == "2" || imgType == "3") {
      post.video = demo::field(r, "video");
      post.videoThumb = demo::field(r, "video_thumb");
      if (!isStoredUpload(state, post.video) || !isStoredUpload(state, post.videoThumb)) {
        return demo::envelope(400, "视频不存在");
      }
      post.longVideo = imgType == "3";
    } else if (!imgType.empty()) {
      return demo::envelope(400, "发布类型不正确");
    }
    if (content.empty() && post.pictures.empty() && post.video.empty()) return demo::envelope(400, "请添加发布内容");

    post.uid = profile(*user, "id");
    post.name = profile(*user, "name");
    post.content = content;
    post.location = demo::field(r, "location");
    // The place's own coordinate; a city chosen alone comes with 0, 0.
    post.longitude = degrees(demo::field(r, "longitude"), 180);
    post.latitude = degrees(demo::field(r, "latitude"), 90);
    post.type = tagIds.front();
    for (const auto& id : tagIds) post.tags.push_back(categoryName(id));

    std::lock_guard lock(circle->mutex);
    long newest = 0;
    for (const auto& existing : circle->posts) newest = std::max(newest, std::strtol(existing.mid.c_str(), nullptr, 10));
    post.mid = std::to_string(newest + 1);
    circle->posts.insert(circle->posts.begin(), std::move(post));
    return demo::envelope(200, "发布成功");
  });
}

}  // namespace testing_support
