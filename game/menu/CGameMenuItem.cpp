// A menu screen's line of text.
#include "game/menu/CGameMenuItem.h"

#include "game/flow/CGame.h"
#include "game/sprite/StringManager.h"

CGameMenuItem::CGameMenuItem(CGameMenuBase* owner)
    : m_pOwner(owner), m_pStringManager(CGame::GetGame() ? CGame::GetGame()->GetStringManager() : nullptr)
{
}

namespace
{
//! Draw lowers the text by this much from the item's y.
constexpr int DRAW_DROP = 13;
} // namespace

void CGameMenuItem::Draw()
{
    if (m_pStringManager)
        m_pStringManager->DrawString(m_nFont, m_nStringID, m_nX, m_nY + DRAW_DROP, 3, false, 0, 255, 0, m_nScale,
                                     m_nScale);
}

void CGameMenuItem::Draw(int font)
{
    m_nFont = font;
    Draw();
}

void CGameMenuItem::CentreIn(const irr::core::rect<int>& zone)
{
    // Anchor 3 centres the text vertically on the y it is drawn at.
    m_nY = (zone.UpperLeftCorner.Y + zone.LowerRightCorner.Y) / 2 - DRAW_DROP;
}

void CGameMenuItem::PlaceOn(const irr::core::rect<int>& zone)
{
    m_nX = (zone.UpperLeftCorner.X + zone.LowerRightCorner.X) / 2;
    CentreIn(zone);
}
