#include "online/QMLiveGameInfo.h"

#include "online/CGLImage.h"
#include "online/QMXPlayerPayload.h"

#include <cstring>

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
    const size_t n = text ? qmlive::CutOnCharacter(text, std::strlen(text), sizeof name - 1) : 0;
    if (n)
        std::memcpy(name, text, n);
    name[n] = 0;
}
