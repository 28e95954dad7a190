// One line of text of a menu screen: a string id drawn centred in a font slot.
#pragma once

class CGameMenuBase;
class StringManager;

class CGameMenuItem
{
public:
    explicit CGameMenuItem(CGameMenuBase* owner);

    //! Draws the text centred at (x, y + 13) in its font slot and scale.
    void Draw();

    int m_nStringID = 0;
    int m_nFont = 0;
    CGameMenuBase* m_pOwner;
    StringManager* m_pStringManager;
    int m_nFlags = 0;
    int m_nScale = 100;
    int m_nX = 0;
    int m_nY = 0;
};
