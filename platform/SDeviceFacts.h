// What the operating system tells about the device: the texts the game reads at start.
#pragma once

#include <string>

namespace platform
{

struct SDeviceFacts
{
    std::string machine = "iPad1,1"; //!< hardware model string
    std::string firmware = "3.2";    //!< system version
    std::string country = "US";      //!< the locale's country code
    std::string identifier = "0000000000000000000000000000000000000000"; //!< the device's unique identifier
    std::string language = "en";     //!< the first of the user's preferred languages
};

} // namespace platform
