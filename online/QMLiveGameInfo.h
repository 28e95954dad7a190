// One game of a player's game list: its name, id and score, its icon and a trophy list.
#pragma once

#include "online/TrophyInfo.h"

namespace qmlive
{
class CGLImage;
} // namespace qmlive

struct QMLiveGameInfo
{
    QMLiveGameInfo() = default;
    ~QMLiveGameInfo();
    QMLiveGameInfo(const QMLiveGameInfo&) = delete;
    QMLiveGameInfo& operator=(const QMLiveGameInfo&) = delete;

    //! Replaces the icon (the old one is deleted).
    void SetIcon(qmlive::CGLImage* picture);
    //! Replaces the trophy list (a new[] array, owned from now on) and its count.
    void SetTrophies(TrophyInfo* list, int count);
    //! Copies name, cut at 63 bytes on a character boundary.
    void SetName(const char* text);

    char name[64] = {};
    int gameId = 0;
    int score = 0;
    qmlive::CGLImage* icon = nullptr;
    TrophyInfo* trophies = nullptr;
    int trophyCount = 0;
};
