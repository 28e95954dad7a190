// Fuzzes the judgement of a store-link reply and the link templates filled with the data as a game code.
#include "catalog/ZORLinkGrabber.h"
#include "catalog/ZORLinks.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    if (ZORLinkGrabber::acceptLink(body) && (body.size() <= 4 || body.size() > 254))
        __builtin_trap();
    const size_t split = size < 8 ? size : 8;
    const std::string link = ZORLinks::buyLink(body.substr(0, split), size % 2 == 0, body.substr(split));
    if (link.find("/redir/?from=") == std::string::npos)
        __builtin_trap();
    return 0;
}
