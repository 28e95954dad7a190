// Fuzzes the online client's reply handling: the bytes arrive in chunks through the HTTP reply reader the socket
// uses, then the body goes through the component its first byte picks, whose payload readers fill their lists; the
// messages screen's readers then take what the message component holds (dates, links) and the body itself, and the
// trophy, friends and profile screens' readers the body (trophy lists, game and trophy icons, avatars, game names).
#include "engine/os/Printer.h"
#include "online/CHttpReplyReader.h"
#include "online/QMLBase64.h"
#include "online/QMLiveGameInfo.h"
#include "online/QMLiveStateMessage.h"
#include "online/QMLiveStateTrophy.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/XPAPI.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (irr::os::Printer::setLogger(nullptr), true);
    (void)quiet;
    if (size < 2)
        return 0;
    // Byte 0 picks the chunk size, byte 1 the component; the rest is the reply as it comes off the wire.
    const size_t chunk = 1 + data[0] % 64;
    const int pick = data[1] % 4;
    const char* reply = reinterpret_cast<const char*>(data + 2);
    size = size - 2;

    qmlive::CHttpReplyReader reader;
    for (size_t at = 0; at < size && reader.status() == qmlive::CHttpReplyReader::EHRR_MORE; at += chunk)
        reader.append(reply + at, std::min(chunk, size - at));
    // Whatever the wire gave, the body parsers also see the bytes as a body of their own.
    const std::string body = reader.status() == qmlive::CHttpReplyReader::EHRR_COMPLETE
                                 ? reader.body()
                                 : std::string(reply, size).substr(0, std::string(reply, size).find('\0'));

    static qmlive::QMXPlayerLogin login;
    static qmlive::QMXPlayerUser user;
    static qmlive::QMXPlayerMessage message;
    static qmlive::QMXPlayerUserFriend friends;
    qmlive::QMXPlayerWebComponent* components[] = {&login, &user, &message, &friends};
    components[pick]->ParseReply(body.c_str(), static_cast<int>(body.size()));

    // Read back what the lists hold.
    char date[64];
    for (int i = -1; i <= message.getMsgListCount(); ++i)
    {
        message.getMsgTitle(i);
        QMLiveStateMessage::GetDateTimeStrByLang(message.getMsgCreatedTime(i), date, sizeof date, (i + 6) % 6);
    }
    QMLiveStateMessage::GetDateTimeStrByLang(body.c_str(), date, sizeof date, 2);
    int start = 0, end = 0;
    QMLiveStateMessage::checkHttpLink(message.getMsgBody(), start, end);
    QMLiveStateMessage::checkHttpLink(body.c_str(), start, end);
    for (int i = -1; i <= friends.GetFriendsCount(); ++i)
        friends.GetAvatarId(i);
    for (int i = -1; i <= user.getNumberUserGameList(); ++i)
        user.getUserGameName(i);

    // The screens' own payload readers: trophy lists, game and trophy icons, avatars, game names.
    const int length = static_cast<int>(body.size());
    int count = 0;
    delete[] QMLiveStateTrophy::processTrophyList(body.c_str(), length, count);
    char* bytes = nullptr;
    int decoded = 0;
    int pictureStart = 0;
    int pictureLength = 0;
    if (QMLiveStateTrophy::GameIconRange(body.c_str(), length, pictureStart, pictureLength))
        qmlive::base64_decode(body.c_str() + pictureStart, pictureLength, bytes, decoded);
    qmlive::base64_decode(body.c_str(), length, bytes, decoded);
    if (length > 1)
        qmlive::base64_decode(body.c_str() + 1, length - 1, bytes, decoded);
    delete[] bytes;
    QMLiveGameInfo game;
    game.SetName(user.getUserGameName(0));
    game.SetName(body.c_str());
    return 0;
}
