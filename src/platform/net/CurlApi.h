// libcurl, opened with the first request (dlopen): a run that fetches
// nothing never loads it and the TLS and directory libraries it brings.
// Private to the net module.
#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace fw::net {

struct CurlApi {
  bool ok = false;
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// The loaded library (ok false when libcurl.so.4 cannot be opened).
const CurlApi& Curl();
// curl_global_init, once per run; call before the first easy handle.
void CurlGlobalInit();

}  // namespace fw::net
