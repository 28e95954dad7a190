/*
 * Deletes the owned icon on replacement and destruction; null needs no check.
 */
#include "online/TrophyInfo.h"

#include "online/CGLImage.h"

TrophyInfo::~TrophyInfo()
{
    delete icon;
}

void TrophyInfo::SetIcon(qmlive::CGLImage* picture)
{
    delete icon;
    icon = picture;
}
