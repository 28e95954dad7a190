// Bob's client with a chat screen open: a screen in the main menu's place, bob's user information as the web
// service gives it, and the chat screen for a new room with the friend list (empty) already there.
#pragma once

#include "online/CQMLive.h"
#include "online/QMLiveStateChat.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerUser.h"
#include "tests/online/CMenuLikeScreen.h"

#include <cstring>

//! The menu-like screen at the bottom, then bob's user information.
inline void SignInAsBob(CQMLive& client)
{
    client.PushQMLiveState(new CMenuLikeScreen(&client));
    const char reply[] = "f|81|r|s|un|1235|n|bob|e|b@x|ef|0|c|US|a||as|";
    QMLiveState::m_gl_user->ParseReply(reply, static_cast<int>(std::strlen(reply)));
}

//! A chat screen pushed for a new room of that name.
inline QMLiveStateChat* OpenChatAsBob(CQMLive& client, const char* room)
{
    auto* chat = new QMLiveStateChat(&client, QMLiveState::m_gl_chat->CreateChatRoom(room, "bob"));
    client.PushQMLiveState(chat);
    chat->OnRequestSuccess(61, nullptr, 0);
    return chat;
}
