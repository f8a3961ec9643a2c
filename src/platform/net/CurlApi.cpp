#include "net/CurlApi.h"

#include <dlfcn.h>

#include <mutex>

namespace fw::net {

const CurlApi& Curl() {
  static const CurlApi api = [] {
    CurlApi api;
    void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return api;
    api.global_init = reinterpret_cast<decltype(&::curl_global_init)>(::dlsym(lib, "curl_global_init"));
    api.url = reinterpret_cast<decltype(&::curl_url)>(::dlsym(lib, "curl_url"));
    api.url_set = reinterpret_cast<decltype(&::curl_url_set)>(::dlsym(lib, "curl_url_set"));
    api.url_get = reinterpret_cast<decltype(&::curl_url_get)>(::dlsym(lib, "curl_url_get"));
    api.free = reinterpret_cast<decltype(&::curl_free)>(::dlsym(lib, "curl_free"));
    api.url_cleanup = reinterpret_cast<decltype(&::curl_url_cleanup)>(::dlsym(lib, "curl_url_cleanup"));
    api.easy_init = reinterpret_cast<decltype(&::curl_easy_init)>(::dlsym(lib, "curl_easy_init"));
    api.easy_setopt = reinterpret_cast<decltype(&::curl_easy_setopt)>(::dlsym(lib, "curl_easy_setopt"));
    api.easy_perform = reinterpret_cast<decltype(&::curl_easy_perform)>(::dlsym(lib, "curl_easy_perform"));
    api.easy_getinfo = reinterpret_cast<decltype(&::curl_easy_getinfo)>(::dlsym(lib, "curl_easy_getinfo"));
    api.easy_strerror = reinterpret_cast<decltype(&::curl_easy_strerror)>(::dlsym(lib, "curl_easy_strerror"));
    api.easy_cleanup = reinterpret_cast<decltype(&::curl_easy_cleanup)>(::dlsym(lib, "curl_easy_cleanup"));
    api.slist_append = reinterpret_cast<decltype(&::curl_slist_append)>(::dlsym(lib, "curl_slist_append"));
    api.slist_free_all = reinterpret_cast<decltype(&::curl_slist_free_all)>(::dlsym(lib, "curl_slist_free_all"));
    api.ok = api.slist_append && api.slist_free_all && api.global_init && api.url && api.url_set && api.url_get && api.free && api.url_cleanup &&
             api.easy_init && api.easy_setopt && api.easy_perform && api.easy_getinfo && api.easy_strerror &&
             api.easy_cleanup;
    return api;
  }();
  return api;
}

void CurlGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { Curl().global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace fw::net
