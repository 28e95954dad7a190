// The online library's porting layer.
#include "online/XPAPI.h"

#include "online/QMLPlatform.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace qmlive
{

// "EN" stands at 0 and 1, so a search by code answers 0 for it and never 1. Index 5 is "ES" here,
// while the string table's record is named "SP".
const char* const LANG_FOR_SERVER[6] = {"EN", "EN", "DE", "FR", "IT", "ES"};

namespace
{
// A handle is the slot's index plus one, which leaves 0 free to mean failure.
FILE* l_file_list[8] = {};
// The shared result buffer of convertTime.
char ret[128];

FILE* fileOf(int handle)
{
    return handle >= 1 && handle <= 8 ? l_file_list[handle - 1] : nullptr;
}
} // namespace

int getLangIndexFromServer(const char* code)
{
    if (!code)
        return 0;
    for (int i = 0; i < 6; ++i)
        if (std::strcmp(LANG_FOR_SERVER[i], code) == 0)
            return i;
    return 0;
}

int XP_API_STRICMP(const char* a, const char* b, int n)
{
    if (!a || !b)
        return -1;
    return n < 0 ? strcasecmp(a, b) : strncasecmp(a, b, static_cast<size_t>(n));
}

char* XP_API_STRCHR(const char* s, int c, int mode)
{
    if (!s)
        return nullptr;
    return const_cast<char*>(mode == 1 ? std::strchr(s, c) : std::strrchr(s, c));
}

char* XP_API_STRNEW(const char* s)
{
    if (!s)
        return nullptr;
    const size_t n = std::strlen(s);
    char* copy = new char[n + 1];
    std::memcpy(copy, s, n + 1);
    return copy;
}

void XP_API_STRTRIM(char* s)
{
    if (!s)
        return;
    size_t lead = 0;
    while (s[lead] == ' ')
        ++lead;
    // The regions overlap, hence memmove; the extra 1 carries the terminating zero along.
    if (lead)
        std::memmove(s, s + lead, std::strlen(s + lead) + 1);
}

void XP_API_STRNSET(char* s, int c, int n)
{
    if (!s)
        return;
    // The test of s[i] ends the fill at the terminator when n is larger than the text.
    for (int i = 0; i < n && s[i]; ++i)
        s[i] = static_cast<char>(c);
}

void XP_API_STRSET(char* s, int c)
{
    if (s)
        XP_API_STRNSET(s, c, static_cast<int>(std::strlen(s)));
}

int XP_API_ATOI(const char* s)
{
    if (!s)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // end stays at s when no digits were read. The comparison with the int limits matters where
    // long is wider than int, since strtol then accepts values that the cast would change. "12ab"
    // still gives 12.
    if (end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return 0;
    return static_cast<int>(v);
}

double XP_API_ATOF(const char* s)
{
    return s ? std::atof(s) : 0.0;
}

int XP_API_PARSE_DATA(const char* src, char* dst, int dstSize, int n, char sep)
{
    int written = 0;
    int position = -1;
    if (src && n >= 0)
    {
        // counter is the number of separators still to pass, and characters are copied only while
        // it is 0. For "a|b|c" and n = 1, the first '|' brings it to 0, 'b' is copied with
        // position 2, and the second '|' makes it -1 and ends the scan.
        int counter = n;
        for (int i = 0; src[i]; ++i)
        {
            if (src[i] == sep)
            {
                if (--counter < 0)
                    break;
                continue;
            }
            if (counter != 0)
                continue;
            // Set by the field's first character only, so an empty field, such as field 1 of
            // "a||c", leaves -1.
            if (position < 0)
                position = i;
            // One byte is kept back for the terminator. A full or null dst stops the copying but
            // not the search, so the position is still found.
            if (dst && written < dstSize - 1)
                dst[written++] = src[i];
        }
    }
    if (dst && dstSize > 0)
        dst[written] = 0;
    return position;
}

int getValue(const char* src, char* dst, int dstSize, int n, char sep)
{
    XP_API_PARSE_DATA(src, dst, dstSize, n, sep);
    return 0;
}

int XP_API_PARSE_DATA_NEW(const char* src, char** out, int n, char sep)
{
    // The field is never longer than its source.
    const int size = src ? static_cast<int>(std::strlen(src)) + 1 : 1;
    // With room for the whole source and its zero, the copy below is never cut.
    char* field = new char[static_cast<size_t>(size)];
    const int position = XP_API_PARSE_DATA(src, field, size, n, sep);
    // The caller owns the array once it is stored in *out; without out it is freed here and only
    // the position is of use.
    if (out)
        *out = field;
    else
        delete[] field;
    return position;
}

unsigned XP_API_GET_TIME()
{
    return QMLGetMSTime();
}

int XP_API_FILE_OPEN(const char* path, const char* mode)
{
    if (!path || !mode)
        return 0;
    for (int i = 0; i < 8; ++i)
    {
        if (l_file_list[i])
            continue;
        l_file_list[i] = std::fopen(path, mode);
        // The first free slot decides: when fopen fails, no other slot is tried, and the entry
        // stays null and therefore free.
        return l_file_list[i] ? i + 1 : 0;
    }
    return 0;
}

size_t XP_API_FILE_READ(void* buffer, size_t size, size_t count, int handle)
{
    FILE* f = fileOf(handle);
    return f ? std::fread(buffer, size, count, f) : 0;
}

size_t XP_API_FILE_WRITE(const void* buffer, size_t size, size_t count, int handle)
{
    FILE* f = fileOf(handle);
    return f ? std::fwrite(buffer, size, count, f) : 0;
}

void XP_API_FILE_CLOSE(int handle)
{
    if (FILE* f = fileOf(handle))
    {
        std::fclose(f);
        // Clearing the entry frees the slot and turns a second close of the same handle into a
        // no-op, until an open reuses the number.
        l_file_list[handle - 1] = nullptr;
    }
}

long XP_API_FILE_GET_LENGTH(int handle)
{
    FILE* f = fileOf(handle);
    if (!f || std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    const long length = std::ftell(f);
    // The earlier read or write position is not restored, so ask for the length before reading.
    std::fseek(f, 0, SEEK_SET);
    return length;
}

void XP_DEBUG_OUT(const char* /*format*/, ...)
{
}

void XP_DEBUG_FINALIZE()
{
}

const char* convertTime(const char* utc)
{
    // Fields that sscanf does not reach keep their 0, so a date without a time means midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (utc)
        std::sscanf(utc, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    // mktime takes the UTC fields as if they were local, which fills in tm_gmtoff. With a zone two
    // hours ahead, 12:00:00 yields 7200; adding that to the seconds and normalising again gives
    // 14:00:00.
    std::mktime(&t);
    // The first normalisation as local time gives the offset from UTC at that moment.
    t.tm_sec += static_cast<int>(t.tm_gmtoff);
    // The shift can cross a daylight-saving change, so mktime has to decide afresh whether it
    // applies.
    t.tm_isdst = -1;
    std::mktime(&t);
    // When strftime returns 0 the buffer's contents are undefined, so an empty text is returned
    // instead.
    if (std::strftime(ret, sizeof ret, "%F %T", &t) == 0)
        ret[0] = 0;
    return ret;
}

} // namespace qmlive
