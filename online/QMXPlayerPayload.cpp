// Reply and request text helpers of the web-service components.
#include "online/QMXPlayerPayload.h"

#include "online/XPAPI.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qmlive
{

void AppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // writing pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0)
    {
        // The extra byte takes the terminating zero, which is not appended: "ab" needs three bytes
        // and adds two. An empty result or a format error leaves out unchanged.
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.append(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
}

std::string PayloadField(const char* src, int n, char sep, int width)
{
    // Starts filled with zeros, so the result is an empty string if nothing is written into it.
    std::vector<char> buffer(static_cast<size_t>(width) + 1);
    XP_API_PARSE_DATA(src, buffer.data(), width + 1, n, sep);
    return buffer.data();
}

int PayloadInt(const char* src, int n, char sep)
{
    // 31 characters hold any int with its sign.
    return XP_API_ATOI(PayloadField(src, n, sep, 31).c_str());
}

// Counts separators plus one, so "a|b|" has three fields, the last one empty. Null counts as one
// too.
int PayloadFieldCount(const char* src, char sep)
{
    int count = 1;
    for (const char* p = src; p && *p; ++p)
        count += *p == sep;
    return count;
}

// Announced 900 with 5 fields gives 5, and -1 gives 0.
int BoundedCount(int announced, int fieldsPresent)
{
    if (announced < 0)
        return 0;
    return announced < fieldsPresent ? announced : fieldsPresent;
}

// Id "s12" with stamp "10:30" becomes "s12-10@30"; other ids ignore the stamp. The cut comes last
// and can shorten the stamp part.
std::string ComposeAvatarId(const std::string& id, const std::string& stamp, int width)
{
    std::string composed = id;
    if (!id.empty() && id[0] == 's')
    {
        composed += '-';
        for (char c : stamp)
            composed += c == ':' ? '@' : c;
    }
    if (composed.size() > static_cast<size_t>(width))
        composed.resize(static_cast<size_t>(width));
    return composed;
}

// Takes off what ComposeAvatarId added: "s12-10@30" becomes "s12". An id such as "a-b" keeps its
// dash, and null gives an empty text.
std::string RequestAvatarId(const char* id)
{
    std::string out = id ? id : "";
    if (!out.empty() && out[0] == 's')
    {
        const size_t dash = out.find('-');
        if (dash != std::string::npos)
            out.resize(dash);
    }
    if (out.size() > 63)
        out.resize(63);
    return out;
}

} // namespace qmlive
