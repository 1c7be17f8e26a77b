#pragma once
// Text helpers of the platform's string category "Categories".
#include <string>
#include <string_view>

namespace NSStringCategories {

// The text without leading and trailing white space and line breaks (Unicode spaces such as the
// ideographic space U+3000 included).
std::string stringByTrimingWhitespace(std::string_view text);
// True when the text is blank: nothing is left after trimming.
bool isStringWithWhitespaceAndNewlineCharacter(std::string_view text);

}  // namespace NSStringCategories
