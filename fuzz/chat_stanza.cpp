// Fuzzes what the chat server sends: the bytes follow an opening stream element through the XMPP library's parser
// into the chat layer's own client (built, never connected), with a room of bob's open on the chat screen, and
// reach the screen base, the chat screen or the invitation dialog as the chat layer's observer.
#include "engine/os/Printer.h"
#include "online/CQMLive.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "tests/online/CMenuLikeScreen.h"

#include <gloox/parser.h>

#include <cstdint>
#include <string>

// LeakSanitizer's options (read only in a sanitizer build): the chat client trims what the library's room-user parser
// leaks on, and the suppression keeps a run going should a stanza still reach that leak.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" GARVO_FUZZ_LSAN_SUPPRESSIONS;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (irr::os::Printer::setLogger(nullptr), true);
    (void)quiet;
    if (size < 1)
        return 0;
    const int pick = data[0] % 3;

    CQMLive live(nullptr, nullptr, nullptr, 0, nullptr, false);
    auto* plain = new CMenuLikeScreen(&live);
    live.PushQMLiveState(plain);
    qmlive::QMXPlayerChat* chat = QMLiveState::m_gl_chat;
    chat->SetDomain("chat.test");
    chat->SetConferenceDomain("conference.chat.test");
    if (!chat->PrepareLogin("bob", "pw"))
        return 0;
    auto* chatScreen = new QMLiveStateChat(&live, chat->CreateChatRoom("1-bob", "bob"));
    live.PushQMLiveState(chatScreen);
    auto* dialog = new QMLiveStateChatInvitation(&live, chatScreen);
    dialog->PushInvitation("2-ann@conference.chat.test", "ann", "hi", "ann@chat.test/x");
    live.SetInvitation(dialog);
    QMLiveState* observers[] = {plain, chatScreen, dialog};
    chat->SetConnectionObserver(observers[pick]);
    chat->SetRoomObserver(observers[pick]);

    gloox::Parser parser(chat->GetClient());
    std::string stream = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                         "from='chat.test' id='fuzz' version='1.0'>";
    parser.feed(stream);
    std::string stanzas(reinterpret_cast<const char*>(data + 1), size - 1);
    parser.feed(stanzas);
    // The screens then run a frame over what arrived.
    chatScreen->UpdateAnimation();
    return 0;
}
