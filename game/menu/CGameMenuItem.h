// One line of text of a menu screen: a string id drawn centred in a font slot.
#pragma once

#include "engine/core/rect.h"

class CGameMenuBase;
class StringManager;

class CGameMenuItem
{
public:
    explicit CGameMenuItem(CGameMenuBase* owner);

    //! Draws the text centred at (x, y + 13) in its font slot and scale.
    void Draw();
    //! Draws the text in a font slot, which it keeps: screens light or press a label by its slot.
    void Draw(int font);
    //! Puts the text's middle row on the middle row of its touch zone, so that a tap on the text hits it.
    void CentreIn(const irr::core::rect<int>& zone);
    //! Puts the text's middle on the middle of its touch zone, across as well as down.
    void PlaceOn(const irr::core::rect<int>& zone);

    int m_nStringID = 0;
    int m_nFont = 0;
    CGameMenuBase* m_pOwner;
    StringManager* m_pStringManager;
    int m_nFlags = 0;
    int m_nScale = 100;
    int m_nX = 0;
    int m_nY = 0;
};
