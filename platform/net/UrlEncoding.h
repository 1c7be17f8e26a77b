#pragma once
// Building addresses safely: percent-encoding (RFC 3986, UTF-8), query strings from a parameter
// dictionary, escaping of whole addresses typed or sent by someone else, and a strict check that a
// text is a usable http(s) address.
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace net {

// Every byte except the unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex).
std::string percentEncode(std::string_view text);
// %XX sequences decoded; with plusAsSpace, '+' too. Malformed sequences stay as they are.
std::string percentDecode(std::string_view text, bool plusAsSpace = false);

// The text form of one parameter value: a text as it is, a number as its decimal text, a bool as
// "1" or "0"; null and containers as "".
std::string parameterText(const base::Value& value);

// "k1=v1&k2=v2" in the dictionary's own key order, keys and values percent-encoded. Array values give
// "k[]=v" pairs and nested dictionaries "k[sub]=v" pairs; a null value gives the key alone. A value
// that is not a dictionary gives "".
std::string queryString(const base::Value& parameters);

// An address with every character that may not stand in a URL escaped (spaces, controls, non-ASCII
// bytes, a '%' not starting an escape); reserved characters and existing escapes stay as they are.
std::string escapeURL(std::string_view text);

// Whether the text is an absolute http or https address with a host, made only of characters a URL
// may hold (so nothing that escapeURL would change).
bool isValidHttpURL(std::string_view text);

// The host part of an http(s) address in lower case ("" when there is none), and its port text.
std::string hostOfURL(std::string_view url);

}  // namespace net
