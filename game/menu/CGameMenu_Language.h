// The language choice at the first start on a device whose language the game does not carry: eight flags in two
// rows; touching one sets the language, saves it and ends the screen. The splash session builds it directly.
#pragma once

#include "game/menu/CGameMenuBase.h"

class StringManager;

class CGameMenu_Language : public CGameMenuBase
{
public:
    static constexpr int CELL_COUNT = 8;

    explicit CGameMenu_Language(CHQGameWndSession* session);
    ~CGameMenu_Language() override;

    void Initialize() override;
    void InitRect() override;
    //! 1 in the frame a language was chosen (the splash then deletes the screen), else 0.
    int Update() override;
    int UpdatePadEvent() override;
    //! Runs the touch handling first; draws nothing in the frame a language was chosen.
    void Render() override;
    void Release() override;
    void RenderFlag();

    int GetPressedCell() const { return m_nPressedCell; }
    const irr::core::rect<int>& GetCellRect(int cell) const { return m_rCell[cell]; }

private:
    StringManager* m_pStringManager = nullptr;
    ASprite* m_pHudSprite = nullptr;
    ASprite* m_pFlagSprite = nullptr;
    irr::core::rect<int> m_rCell[CELL_COUNT];
    int m_nPressedCell = -1;
    const void* m_pTouch = nullptr;
};
