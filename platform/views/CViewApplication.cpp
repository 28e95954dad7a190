#include "platform/views/CViewApplication.h"

#include <cstdio>

namespace platform
{

CViewApplication& CViewApplication::shared()
{
    static CViewApplication application;
    return application;
}

void CViewApplication::openURL(const std::string& url)
{
    std::printf("Opening URL: %s\n", url.c_str());
    std::fflush(stdout);
    m_opened.push_back(url);
}

} // namespace platform
