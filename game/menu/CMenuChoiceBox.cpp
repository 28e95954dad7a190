// Touch handling of the front end's choice boxes.
#include "game/menu/CMenuChoiceBox.h"

#include "game/input/CMouseEventManager.h"

// Follows one touch over up to three choices and an optional back button. Reset copies the
// rectangles and clears the state, and Update then tracks the touch from press to release. A
// release over a choice is announced at once in out.released and kept in m_nResult; a later call
// reports it when the click flash has ended. PlaceLabels has to follow Reset, since it reads the
// copied rectangles.
void CMenuChoiceBox::Reset(int count, const irr::core::rect<int>* rects, const irr::core::rect<int>* back)
{
    m_nCount = count < MAX_CHOICES ? count : MAX_CHOICES;
    for (int i = 0; i < m_nCount; ++i)
    {
        m_Rect[i] = rects[i];
        m_nFont[i] = FONT_NORMAL;
    }
    m_bHasBack = back != nullptr;
    if (back)
        m_Back = *back;
    m_nResult = 0;
    m_pTouch = nullptr;
    m_bBackPressed = false;
}

void CMenuChoiceBox::Update(const CMouseEventManager* touches, bool clickRunning, SEvent& out)
{
    // Cleared first, so each call hands out only its own events.
    out = SEvent();
    // A released choice is reported only once its flash has played.
    if (m_nResult != 0 && !clickRunning)
    {
        out.report = m_nResult;
        m_nResult = 0;
        return;
    }
    if (!touches)
        return;
    for (int i = 0; i < m_nCount; ++i)
        if (const STouchEvent* e = touches->isRegionClicked(&m_Rect[i]))
        {
            m_nFont[i] = FONT_PRESSED;
            m_pTouch = e->pTouch;
        }
    if (m_bHasBack)
        if (const STouchEvent* e = touches->isRegionClicked(&m_Back))
        {
            m_bBackPressed = true;
            m_pTouch = e->pTouch;
        }
    if (!m_pTouch)
        return;
    if (touches->isMoved(m_pTouch))
    {
        // Sliding off a choice dims it and sliding onto another lights that one, so the release
        // decides and not the press.
        for (int i = 0; i < m_nCount; ++i)
            m_nFont[i] = touches->isRegionMoved(&m_Rect[i], m_pTouch) ? FONT_PRESSED : FONT_NORMAL;
        if (m_bHasBack)
            m_bBackPressed = touches->isRegionMoved(&m_Back, m_pTouch) != nullptr;
    }
    if (!touches->isUnClicked(m_pTouch))
        return;
    for (int i = 0; i < m_nCount; ++i)
        m_nFont[i] = FONT_NORMAL;
    m_bBackPressed = false;
    for (int i = 0; i < m_nCount; ++i)
        if (touches->isRegionUnClicked(&m_Rect[i], m_pTouch))
        {
            // Kept 1-based so that 0 can mean no choice.
            m_nResult = out.released = i + 1;
            break;
        }
    if (!out.released && m_bHasBack && touches->isRegionUnClicked(&m_Back, m_pTouch))
        out.back = true;
    // The touch is forgotten even when released outside, which cancels the press.
    m_pTouch = nullptr;
}

void CMenuChoiceBox::PlaceLabels(int firstString)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        m_Label[i].m_nStringID = firstString + i;
        m_Label[i].PlaceOn(m_Rect[i]);
    }
}

void CMenuChoiceBox::DrawLabels()
{
    for (int i = 0; i < m_nCount; ++i)
        m_Label[i].Draw(m_nFont[i]);
}
