// State 1, the front end (level select and its menus). Placeholder until the front end lands: it loads at once and
// then waits without drawing.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class CGameSelect : public CHQGameWndSession
{
public:
    //! Opens a front-end menu screen (menu number, argument).
    void EnterMenu(int menu, int argument)
    {
        m_nMenu = menu;
        m_nMenuArgument = argument;
    }
    int GetMenu() const { return m_nMenu; }
    int GetMenuArgument() const { return m_nMenuArgument; }

private:
    int m_nMenu = -1;
    int m_nMenuArgument = 0;
};
