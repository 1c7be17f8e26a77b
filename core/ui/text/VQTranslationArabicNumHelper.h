#pragma once
// Whole numbers in Chinese numerals, for labels such as the current month ("十二").
#include <cstdint>
#include <string>

class VQTranslationArabicNumHelper {
 public:
  // 0 gives the empty text, 10 "十", 12 "十二", 101 "一百零一", 100000 "一十万". Negative numbers
  // are the numeral of their size after "负". Units follow the myriad scheme (万 10^4, 亿 10^8,
  // 兆 10^12, 京 10^16), so every 64-bit integer has a numeral.
  static std::string translationArabicNum(int64_t number);
};
