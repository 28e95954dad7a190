// The base of every online screen: what the front object drives each frame. The shared web and chat components,
// menus and message box of the screens come with the screens themselves.
#pragma once

#include "online/QMLiveTypes.h"

class QMLiveStateHandler;

class QMLiveState
{
public:
    explicit QMLiveState(QMLiveStateHandler* handler) : m_pHandler(handler) {}
    virtual ~QMLiveState() = default;

    QMLiveState(const QMLiveState&) = delete;
    QMLiveState& operator=(const QMLiveState&) = delete;

    //! The screen's number (1 profile .. 11 disconnection).
    virtual int State() = 0;
    //! True while the screen waits for an answer.
    virtual bool IsProcess() { return false; }
    virtual void UpdateAnimation() {}
    //! True when the screen took the event.
    virtual bool HandleEvent(qmlive::_event /*event*/) { return false; }
    virtual void Paint() {}
    //! Re-enters the screen's current sub-state (after the screen above it left).
    virtual void SwitchState() {}
    //! Forgets the request the screen waits for.
    virtual void CancelRequest() {}
    //! Makes this screen the receiver of the web and chat components' callbacks.
    virtual void RegisterOnlineObject() {}

protected:
    QMLiveStateHandler* m_pHandler;
};
