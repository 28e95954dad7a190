// The trophy screen's list reader and stand-in.
#include "online/QMLiveStateTrophy.h"

#include "online/QMXPlayerPayload.h"
#include "online/XPAPI.h"

QMLiveStateTrophy::QMLiveStateTrophy(QMLiveStateHandler* handler) : QMLiveStatePending(handler, "[QMLiveStateTrophy]")
{
}

TrophyInfo* QMLiveStateTrophy::processTrophyList(const char* text, int length, int& count)
{
    count = 0;
    if (!text || !*text || length <= 0)
        return nullptr;
    count = 1;
    for (int i = 0; i < length && text[i]; ++i)
        count += text[i] == '|';
    TrophyInfo* list = new TrophyInfo[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i)
    {
        char field[256];
        qmlive::getValue(text, field, sizeof field, i, '|');
        list[i].id = qmlive::PayloadInt(field, 0, '^');
        list[i].name = qmlive::PayloadField(field, 1, '^', 127);
        list[i].description = qmlive::PayloadField(field, 2, '^', 127);
        list[i].points = qmlive::PayloadInt(field, 3, '^');
        list[i].extra = qmlive::PayloadField(field, 4, '^', 127);
    }
    return list;
}
