// Loads a URL's content over HTTP or HTTPS through libcurl: redirects followed by hand (at most 10, http and https
// only), bodies capped at 524288 bytes, names under ".invalid" resolved as platform/HostLookup.h says.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace platform
{

class CUrlLoader
{
public:
    static constexpr size_t kMaxBody = 524288;
    static constexpr int kMaxRedirects = 10;

    struct SResult
    {
        bool ok = false;      //!< a final reply arrived whole within the limits
        long status = 0;      //!< HTTP status of the final reply
        std::string finalUrl; //!< the URL the last hop asked for
        std::vector<unsigned char> body;
        std::string error; //!< why it failed
    };

    //! Fetches url, waiting at most timeoutSeconds in all; abort (when given) is polled and ends the transfer.
    static SResult load(const std::string& url, double timeoutSeconds, const std::atomic<bool>* abort = nullptr);

    //! The host part of an http or https URL, "" when url is not one.
    static std::string hostOf(const std::string& url);
};

} // namespace platform
