// Achievements of the front end, one at a time: its picture (or the not-earned one), title, description and number,
// left and right arrows that wrap round the list, and Back to the help and about page.
#pragma once

#include "game/menu/CGameMenuBase.h"

class StringManager;
class ASprite;

class CGameMenu_Achievement : public CGameMenuBase
{
public:
    //! Achievements the screen browses: 0 to COUNT - 1.
    static constexpr int COUNT = 14;
    //! The picture of an achievement not yet earned.
    static constexpr int NOT_EARNED_FRAME = 14;
    static constexpr int FONT_TEXT = 4;
    static constexpr int TITLE_FIRST = 0x5800;
    static constexpr int PAGE_FIRST = 0x580E;
    static constexpr int PAGE_WIDTH = 280;

    explicit CGameMenu_Achievement(CHQGameWndSession* session);
    ~CGameMenu_Achievement() override;

    void Initialize() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override {}
    //! The shown achievement's title, description and number, on the frame's panel.
    void RenderText();

    int GetIndex() const { return m_nIndex; }
    //! The frame of the achievement bank the picture shows now.
    int GetPictureFrame() const;
    //! Line spacing of the text font for a language: 0 in Japanese, 5 otherwise.
    static int TextLineSpace(int language);
    bool IsLeftPressed() const { return m_bLeftPressed; }
    bool IsRightPressed() const { return m_bRightPressed; }
    bool IsBackPressed() const { return m_bBackPressed; }
    const irr::core::rect<int>& GetLeftRect() const { return m_rLeft; }
    const irr::core::rect<int>& GetRightRect() const { return m_rRight; }
    const irr::core::rect<int>& GetBackRect() const { return m_rBack; }

private:
    void DrawMenuFrame(int frame, int x, int y, int flags = 0);

    int m_nIndex = 0;
    ASprite* m_pAchievementSprite = nullptr;
    StringManager* m_pStringManager = nullptr;
    irr::core::rect<int> m_rLeft, m_rRight, m_rBack;
    bool m_bLeftPressed = false, m_bRightPressed = false, m_bBackPressed = false;
    const void* m_pTouch = nullptr;
};
