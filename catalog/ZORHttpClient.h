// The catalog server's own HTTP/1.0 exchange: one TCP connection to port 80 of the catalog server whatever host the
// URL names, four request lines and the empty line, the reply's head skipped up to CR LF CR LF (at most 16 KB), the
// body read until the server closes (at most 524288 bytes). Reads wait in poll, waking every 100 ms for the abort
// flag; 20 s without a byte end the fetch; a connect attempt lasts at most 5 s.
#pragma once

#include <atomic>
#include <string>
#include <vector>

class ZORHttpClient
{
public:
    enum EResult
    {
        OK,
        FAILED,
        ABORTED
    };

    static const char* const kCatalogHost; //!< "catalog.invalid"
    static const char* const kHostHeader;  //!< "www.invalid"

    //! The request bytes for url.
    static std::string request(const std::string& url);

    //! Fetches url into body. Log lines at level 1 as the exchange goes.
    static EResult fetch(const std::string& url, const std::atomic<bool>& abort, std::vector<unsigned char>& body);

    //! Limits, changeable by tests that must not wait 20 s.
    static int s_idleTimeoutMs;
    static int s_connectTimeoutMs;
};
