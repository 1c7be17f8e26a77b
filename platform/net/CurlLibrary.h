#pragma once
// libcurl, loaded when the network is first used rather than at start: named at link time, it
// would be mapped before main() with the two dozen libraries it brings (TLS, HTTP/2, IDN, Kerberos,
// LDAP, SSH, ...), whether or not the run ever made a request. No code calls libcurl's functions by their
// own names; they are called through the table of the library loaded here, each entry typed by
// libcurl's own declaration so that every call stays checked.
//
// The easy handle's options and infos go through setopt<>() and getinfo<>(), which check the value
// against the kind the option's number gives (C++ gets none of the checks libcurl's header makes
// under a C compiler): a long option takes exactly a long (an int would reach libcurl's variadic
// reader as half a value), an offset option a curl_off_t, a list option a curl_slist*, a callback
// option the callback's own type.
#include <curl/curl.h>

#include <concepts>
#include <string>
#include <type_traits>

namespace net {

namespace curl_checks {

// The callback type of each function option the client sets; an option missing here is refused
// until its type is added.
template <CURLoption option>
struct Callback;
template <>
struct Callback<CURLOPT_WRITEFUNCTION> {
  using type = curl_write_callback;
};
template <>
struct Callback<CURLOPT_HEADERFUNCTION> {
  using type = curl_write_callback;
};
template <>
struct Callback<CURLOPT_READFUNCTION> {
  using type = curl_read_callback;
};
template <>
struct Callback<CURLOPT_XFERINFOFUNCTION> {
  using type = curl_xferinfo_callback;
};
template <>
struct Callback<CURLOPT_PREREQFUNCTION> {
  using type = curl_prereq_callback;
};
template <>
struct Callback<CURLOPT_CLOSESOCKETFUNCTION> {
  using type = curl_closesocket_callback;
};
template <>
struct Callback<CURLOPT_SOCKOPTFUNCTION> {
  using type = curl_sockopt_callback;
};

constexpr bool isListOption(CURLoption option) {
  switch (option) {
    case CURLOPT_HTTP200ALIASES:
    case CURLOPT_HTTPHEADER:
    case CURLOPT_MAIL_RCPT:
    case CURLOPT_POSTQUOTE:
    case CURLOPT_PREQUOTE:
    case CURLOPT_PROXYHEADER:
    case CURLOPT_QUOTE:
    case CURLOPT_RESOLVE:
    case CURLOPT_TELNETOPTIONS:
    case CURLOPT_CONNECT_TO: return true;
    default: return false;
  }
}

template <typename Value>
concept ObjectPointer = std::same_as<Value, std::nullptr_t> ||
                        (std::is_pointer_v<Value> && !std::is_function_v<std::remove_pointer_t<Value>>);

template <CURLoption option, typename Value>
concept ObjectOptionValue =
    (isListOption(option)         ? std::same_as<Value, curl_slist*> || std::same_as<Value, std::nullptr_t>
     : option == CURLOPT_MIMEPOST ? std::same_as<Value, curl_mime*> || std::same_as<Value, std::nullptr_t>
     : option == CURLOPT_SHARE    ? std::same_as<Value, CURLSH*> || std::same_as<Value, std::nullptr_t>
                                  : ObjectPointer<Value>);

template <CURLoption option, typename Value>
concept CallbackOptionValue = std::same_as<Value, std::nullptr_t> || requires {
  requires std::same_as<Value, typename Callback<option>::type>;
};

}  // namespace curl_checks

// What a value of `Value` may be given to the easy handle's `option` (by the option's number, which
// tells its kind).
template <CURLoption option, typename Value>
concept CurlOptionValue =
    (option < CURLOPTTYPE_OBJECTPOINT && std::same_as<Value, long>) ||
    (option >= CURLOPTTYPE_OBJECTPOINT && option < CURLOPTTYPE_FUNCTIONPOINT &&
     curl_checks::ObjectOptionValue<option, Value>) ||
    (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T &&
     curl_checks::CallbackOptionValue<option, Value>) ||
    (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB && std::same_as<Value, curl_off_t>) ||
    (option >= CURLOPTTYPE_BLOB && std::same_as<Value, curl_blob*>);

// What `info` may be read into (a pointer to `Out`). The transfer's private pointer comes back as
// whatever object pointer was set.
template <CURLINFO info, typename Out>
concept CurlInfoOut =
    (info == CURLINFO_PRIVATE ? curl_checks::ObjectPointer<Out> && !std::same_as<Out, std::nullptr_t>
     : (info & CURLINFO_TYPEMASK) == CURLINFO_STRING ? std::same_as<Out, char*> || std::same_as<Out, const char*>
     : (info & CURLINFO_TYPEMASK) == CURLINFO_LONG   ? std::same_as<Out, long>
     : (info & CURLINFO_TYPEMASK) == CURLINFO_DOUBLE ? std::same_as<Out, double>
     : (info & CURLINFO_TYPEMASK) == CURLINFO_PTR    ? curl_checks::ObjectPointer<Out>
     : (info & CURLINFO_TYPEMASK) == CURLINFO_SOCKET ? std::same_as<Out, curl_socket_t>
     : (info & CURLINFO_TYPEMASK) == CURLINFO_OFF_T  ? std::same_as<Out, curl_off_t>
                                                     : false);

class CurlLibrary {
 public:
  // The environment variable naming another file to load instead of libcurl's soname (read once).
  static constexpr const char* kFileVariable = "LUMORA_CURL_LIBRARY";

  // The file the process loads: the variable's value when set, else "libcurl.so.4".
  static const std::string& defaultFile();

  // The library's functions, bound from `file` the first time any thread asks; none, with why in
  // `reason` (the loader's words, or the function the file lacks), when it cannot be used. Neither
  // the library nor the answer changes for the life of the process.
  static const CurlLibrary* load(const std::string& file, std::string* reason = nullptr);
  static const CurlLibrary* load(std::string* reason = nullptr) { return load(defaultFile(), reason); }

  // The easy handle's option, checked against the option's kind.
  template <CURLoption option, typename Value>
    requires CurlOptionValue<option, Value>
  CURLcode setopt(CURL* easy, Value value) const {
    return easy_setopt(easy, option, value);
  }
  // The easy handle's information, into a variable of the info's kind.
  template <CURLINFO info, typename Out>
    requires CurlInfoOut<info, Out>
  CURLcode getinfo(CURL* easy, Out* out) const {
    return easy_getinfo(easy, info, out);
  }

  decltype(&::curl_global_init) global_init = nullptr;

  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_reset) easy_reset = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;

  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;

  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;

  decltype(&::curl_mime_init) mime_init = nullptr;
  decltype(&::curl_mime_addpart) mime_addpart = nullptr;
  decltype(&::curl_mime_name) mime_name = nullptr;
  decltype(&::curl_mime_filedata) mime_filedata = nullptr;
  decltype(&::curl_mime_filename) mime_filename = nullptr;
  decltype(&::curl_mime_type) mime_type = nullptr;
  decltype(&::curl_mime_free) mime_free = nullptr;

  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_free) free = nullptr;

 private:
  // Called through setopt<>() and getinfo<>() only.
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
};

}  // namespace net
