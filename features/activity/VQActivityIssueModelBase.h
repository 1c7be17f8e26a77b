#pragma once
// What the branch and the department activity forms keep alike: the texts both send, and the media
// the upload chain fills in (server ids of the photos, the video and its thumbnail, the staged files,
// a draft's photos and thumbnail address). A text never entered stays absent and goes out as a
// bare field name.
#include <optional>
#include <string>

#include "core/net/VQUploadFileModel.h"
#include "platform/base/Value.h"

struct VQActivityIssueModelBase {
  std::optional<std::string> token;
  std::optional<std::string> title;
  std::optional<std::string> time;
  std::optional<std::string> content;
  std::optional<std::string> isTwoLearnOneDo;  // "1" chosen, "0" not, absent before the first tap
  std::optional<std::string> imagePaths;       // server ids joined by ";" in upload order
  double video_width = 0;
  double video_height = 0;
  std::optional<std::string> video;
  std::optional<std::string> videoThumb;
  std::optional<VQUploadFileModel> videoFileModel;   // the staged video, never sent as a field
  std::optional<VQUploadFileModel> videoThumbModel;  // the staged thumbnail, never sent as a field
  std::optional<std::string> tid;
  std::optional<std::string> videoThumbImage;  // address of a draft video's thumbnail
  base::Value draftImageArray;                 // a draft's photos [{"id", "url"}], or null

  // The tag switched: "0" when it reads true, "1" otherwise.
  void toggleTag();
};

// No text, or a text of length 0.
bool isEmptyText(const std::optional<std::string>& text);
// Absent, or only white space and line breaks.
bool isBlankText(const std::optional<std::string>& text);
// Absent, or only white space (spaces and tabs): a line break is content here.
bool isSpacesOnly(const std::optional<std::string>& text);
// The text as a request value: the text, or null when absent.
base::Value textOrNull(const std::optional<std::string>& text);
// A draft field as a text: absent when missing or null, else its text (numbers as decimal text).
std::optional<std::string> draftText(const base::Value& draft, const char* key);
// A draft's photos ("img_arr") as [{"id", "url"}] with texts, entries that are no photo left out;
// null when the draft has none.
base::Value draftPhotos(const base::Value& draft);
