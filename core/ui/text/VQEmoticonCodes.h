#pragma once
// The 32 built-in emoticon codes in the order of their pictures: the code at index i is shown by
// "Expression.bundle/emo_%03d" with i + 1. The emoji keyboard offers them in this order and the
// emoji decoding turns them into pictures; the bundle's table "QNV_Expression" maps the same codes.
#include <array>
#include <string>
#include <string_view>

namespace VQEmoticonCodes {

inline constexpr std::array<std::string_view, 32> kCodes = {
    "[哈哈]", "[高兴]", "[微笑]", "[害羞]", "[眨眼]", "[喜欢]", "[飞吻]", "[亲吻]",
    "[脸红]", "[得意]", "[呲牙]", "[鬼脸]", "[闭眼]", "[鄙视]", "[假笑]", "[冷汗]",
    "[无奈]", "[失望]", "[困惑]", "[抱歉]", "[糟糕]", "[害怕]", "[愧疚]", "[哭泣]",
    "[大哭]", "[笑哭]", "[吃惊]", "[恐怖]", "[不高兴]", "[愤怒]", "[睡觉]", "[生病]",
};

// The picture of the code at index i (0 to 31), without extension: "Expression.bundle/emo_001"...
inline std::string imageName(size_t index) {
  const std::string number = std::to_string(index + 1);
  return "Expression.bundle/emo_" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;
}

}  // namespace VQEmoticonCodes
