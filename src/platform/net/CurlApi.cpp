/*
 * Loads libcurl at run time and hands out one shared table of its functions, through which the
 * HTTP and POP3 clients make their calls.
 */
#include "net/CurlApi.h"

#include "core/LateLibrary_p.h"


#include <mutex>

namespace fw::net {

const CurlApi& Curl() {
  // Built once, even when several threads race for the first call.
  static const CurlApi api = [] {
    CurlApi api;
    detail::LateLibrary lib("libcurl.so.4");
    lib.Bind(api.global_init, "curl_global_init");
    lib.Bind(api.url, "curl_url");
    lib.Bind(api.url_set, "curl_url_set");
    lib.Bind(api.url_get, "curl_url_get");
    lib.Bind(api.free, "curl_free");
    lib.Bind(api.url_cleanup, "curl_url_cleanup");
    lib.Bind(api.easy_init, "curl_easy_init");
    lib.Bind(api.easy_setopt, "curl_easy_setopt");
    lib.Bind(api.easy_perform, "curl_easy_perform");
    lib.Bind(api.easy_getinfo, "curl_easy_getinfo");
    lib.Bind(api.easy_strerror, "curl_easy_strerror");
    lib.Bind(api.easy_cleanup, "curl_easy_cleanup");
    lib.Bind(api.slist_append, "curl_slist_append");
    lib.Bind(api.slist_free_all, "curl_slist_free_all");
    api.ok = lib.Complete();
    return api;
  }();
  return api;
}

// Uses the table unchecked, so callers test Curl().ok first: global_init may be null when loading
// failed.
void CurlGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { Curl().global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace fw::net
