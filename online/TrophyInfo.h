// One trophy of a trophy-list reply.
#pragma once

#include <string>

namespace qmlive
{
class CGLImage;
} // namespace qmlive

struct TrophyInfo
{
    TrophyInfo() = default;
    ~TrophyInfo();
    TrophyInfo(const TrophyInfo&) = delete;
    TrophyInfo& operator=(const TrophyInfo&) = delete;

    //! Replaces the icon (the old one is deleted).
    void SetIcon(qmlive::CGLImage* picture);

    int id = 0;
    int points = 0;
    //! Owned; null until loaded.
    qmlive::CGLImage* icon = nullptr;
    std::string name;
    std::string description;
    std::string extra;
};
