#include "tests/game/flow/CTouchFingers.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"

namespace
{
// The fingers: the touch queue tells them apart by these addresses.
int s_nStickFinger = 0;
int s_nButtonFinger = 0;
} // namespace

void CTouchFingers::SetPace(int decideFrames, int holdFrames)
{
    m_nDecideFrames = decideFrames < 1 ? 1 : decideFrames;
    m_nHoldFrames = holdFrames < 1 ? 1 : holdFrames;
}

bool CTouchFingers::Decide()
{
    if (!MayDecide())
        return false;
    m_nDecidedAt = m_nFrame;
    return true;
}

void CTouchFingers::Steer(int facing, const CGameCamera* camera)
{
    CMouseEventManager* events = m_pGame->GetMouseEventManager();
    if (facing < 0)
    {
        if (m_nStickStep > 0 && Decide())
            events->PadUntouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        else if (m_nStickStep > 0)
            return;
        m_nStickStep = 0;
        return;
    }
    // The game lets go of the stick by itself at times (a key taken, a hint shown): the finger comes down anew.
    const CGamePad* pad = m_pGame->GetGamePad();
    if (m_nStickStep > 0 && pad && pad->m_pPadD && pad->m_pPadD->pTouch != &s_nStickFinger)
    {
        events->PadUntouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 0;
        return;
    }
    // One event of the stick's finger a frame, as a finger's moves reach the game.
    if (m_nStickStep == 0)
    {
        if (!Decide())
            return;
        m_nStickX = CTouchKeys::STICK_X;
        m_nStickY = CTouchKeys::STICK_Y;
        events->PadTouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 1;
        return;
    }
    if (m_nStickStep == 1)
    {
        m_nStickX = CTouchKeys::STICK_X + 1;
        events->PadMoveEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 2;
        return;
    }
    int dx = 0, dy = 0;
    CTouchKeys::StickOffset(camera, facing, dx, dy);
    if ((CTouchKeys::STICK_X + dx == m_nStickX && CTouchKeys::STICK_Y + dy == m_nStickY) || !Decide())
        return;
    m_nStickX = CTouchKeys::STICK_X + dx;
    m_nStickY = CTouchKeys::STICK_Y + dy;
    events->PadMoveEvent(m_nStickX, m_nStickY, &s_nStickFinger);
}

bool CTouchFingers::Press(int x, int y, int frames)
{
    // A finger lifted in this frame comes down again in the next.
    if (!ButtonFree() || !Decide())
        return false;
    m_nButtonX = x;
    m_nButtonY = y;
    m_nButtonFrames = frames < m_nHoldFrames ? m_nHoldFrames : frames;
    m_bButtonDown = true;
    m_pGame->GetMouseEventManager()->PadTouchEvent(x, y, &s_nButtonFinger);
    return true;
}

void CTouchFingers::Step()
{
    ++m_nFrame;
    if (!m_bButtonDown || --m_nButtonFrames > 0)
        return;
    m_pGame->GetMouseEventManager()->PadUntouchEvent(m_nButtonX, m_nButtonY, &s_nButtonFinger);
    m_bButtonDown = false;
    m_nButtonFreeAt = m_nFrame + 1;
}

void CTouchFingers::LetGo()
{
    CMouseEventManager* events = m_pGame->GetMouseEventManager();
    if (m_nStickStep > 0)
        events->PadUntouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
    m_nStickStep = 0;
    if (m_bButtonDown)
        events->PadUntouchEvent(m_nButtonX, m_nButtonY, &s_nButtonFinger);
    m_bButtonDown = false;
    m_nButtonFreeAt = m_nFrame + 1;
}
