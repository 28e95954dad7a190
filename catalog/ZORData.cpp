// Reading "zordata" and the device's country.
#include "catalog/ZORData.h"

#include "catalog/ZORDevice.h"
#include "catalog/ZORFiles.h"

namespace
{
// Cuts the identity file into fixed fields and checks country codes. load() reads the file and
// hands it to parse(), which keeps a copy of the bytes because langCode() picks its codes from
// them later. A failed load or parse leaves the object reset, with nothing from an earlier file.
std::string zeroPadded(const unsigned char* data, size_t size)
{
    size_t n = 0;
    while (n < size && data[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(data), n);
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

bool ZORData::parse(const std::vector<unsigned char>& data)
{
    *this = ZORData();
    if (data.size() < 12)
        return false;
    bytes = data;
    game = zeroPadded(data.data(), 5);
    version = zeroPadded(data.data() + 5, 6);
    // A byte of FF gives -1, and langCode() with boundByCount then refuses each index.
    langCount = static_cast<signed char>(data[11]);
    return true;
}

bool ZORData::load()
{
    std::vector<unsigned char> data;
    if (!readWholeFile("zordata", data, 4096))
    {
        *this = ZORData();
        return false;
    }
    return parse(data);
}

std::string ZORData::langCode(int index, bool boundByCount) const
{
    if (index < 0 || (boundByCount && index >= langCount))
        return std::string();
    // Codes follow the 12-byte head: index 3 starts at 18 and needs 20 bytes.
    const size_t at = 12 + 2 * static_cast<size_t>(index);
    if (at + 2 > bytes.size())
        return std::string();
    return zeroPadded(bytes.data() + at, 2);
}

std::string SanitizeCountryCode(const std::string& code)
{
    if (code.size() == 2 && isAsciiLetter(code[0]) && isAsciiLetter(code[1]))
        return code;
    return "XX";
}

std::string DeviceCountryCode()
{
    return SanitizeCountryCode(ZORDevice::facts().country);
}
