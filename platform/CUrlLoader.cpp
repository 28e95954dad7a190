// Synchronous URL loading over libcurl, one easy handle a hop.
#include "platform/CUrlLoader.h"

#include "platform/HostLookup.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

namespace platform
{

namespace
{
struct SSink
{
    std::vector<unsigned char>* body;
    bool overflow = false;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    SSink* sink = static_cast<SSink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > CUrlLoader::kMaxBody)
    {
        sink->overflow = true;
        return 0;
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const std::atomic<bool>* abort = static_cast<const std::atomic<bool>*>(user);
    return abort && abort->load() ? 1 : 0;
}

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string schemeOf(const std::string& url)
{
    const size_t colon = url.find("://");
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return scheme;
}
} // namespace

std::string CUrlLoader::hostOf(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https")
        return std::string();
    initOnce();
    CURLU* handle = curl_url();
    std::string host;
    char* part = nullptr;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK)
        host = part;
    curl_free(part);
    curl_url_cleanup(handle);
    return host;
}

CUrlLoader::SResult CUrlLoader::load(const std::string& url, double timeoutSeconds, const std::atomic<bool>* abort)
{
    initOnce();
    SResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(timeoutSeconds * 1000));
    std::string next = url;
    for (int hop = 0; hop <= kMaxRedirects; ++hop)
    {
        result.finalUrl = next;
        result.body.clear();
        const std::string host = hostOf(next);
        if (host.empty())
        {
            result.error = "not an http or https link";
            return result;
        }
        curl_slist* resolve = nullptr;
        if (IsReservedTestHost(host))
        {
            const std::string address = TestServerAddress();
            if (address.empty())
            {
                result.error = "host not found: " + host;
                return result;
            }
            const std::string entry = host + ":" + (schemeOf(next) == "https" ? "443" : "80") + ":" + address;
            resolve = curl_slist_append(resolve, entry.c_str());
        }
        const long remainingMs = long(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (remainingMs <= 0)
        {
            curl_slist_free_all(resolve);
            result.error = "timed out";
            return result;
        }
        SSink sink{&result.body};
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, next.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, remainingMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
        if (resolve)
            curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
        const CURLcode code = curl_easy_perform(curl);
        char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        const std::string redirect = location ? location : "";
        curl_easy_cleanup(curl);
        curl_slist_free_all(resolve);
        if (sink.overflow)
        {
            result.error = "reply over 524288 bytes";
            result.body.clear();
            return result;
        }
        if (code != CURLE_OK)
        {
            result.error = curl_easy_strerror(code);
            result.body.clear();
            return result;
        }
        if (result.status >= 300 && result.status < 400 && !redirect.empty())
        {
            next = redirect;
            continue;
        }
        result.ok = true;
        return result;
    }
    result.error = "too many redirects";
    result.body.clear();
    return result;
}

} // namespace platform
