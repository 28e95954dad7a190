/*
 * Owns one game's icon and trophy array: the setters free what they replace, the destructor what
 * is left.
 */
#include "online/QMLiveGameInfo.h"

#include "online/CGLImage.h"
#include "online/QMXPlayerChat.h"

#include <cstring>
#include <string>

QMLiveGameInfo::~QMLiveGameInfo()
{
    delete icon;
    delete[] trophies;
}

void QMLiveGameInfo::SetIcon(qmlive::CGLImage* picture)
{
    delete icon;
    icon = picture;
}

void QMLiveGameInfo::SetTrophies(TrophyInfo* list, int count)
{
    delete[] trophies;
    trophies = list;
    trophyCount = list ? count : 0;
}

void QMLiveGameInfo::SetName(const char* text)
{
    // Game names from the service may be longer than the field.
    std::string cut = text ? text : "";
    // At most 63 bytes remain, so the text and its terminating zero fit the field.
    qmlive::QMXPlayerChat::CutText(cut, sizeof name - 1);
    std::memcpy(name, cut.c_str(), cut.size() + 1);
}
