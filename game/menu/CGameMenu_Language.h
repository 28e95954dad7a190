// The language choice. Placeholder until the language screen lands: it closes at once, keeping the current language.
#pragma once

#include "game/menu/CGameMenuBase.h"

class CGameMenu_Language : public CGameMenuBase
{
public:
    explicit CGameMenu_Language(CHQGameWndSession* session) : CGameMenuBase(session) {}
    //! 1: the splash deletes the screen.
    int Update() override { return 1; }
};
