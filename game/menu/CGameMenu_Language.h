// The language choice. Placeholder until the menus land: it closes at once, keeping the current language.
#pragma once

#include "game/menu/CGameMenuBase.h"

class CGameMenu_Language : public CGameMenuBase
{
public:
    int Update() override { return 1; }
};
