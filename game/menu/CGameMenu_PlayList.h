// The play list of the play session: four category buttons (playlists, albums, artists, songs) and Back drawn by the
// game over a dim, and the device's song-list panel with the entries of the chosen list, scrolled kinetically. A
// tapped entry opens its songs or plays the song and closes the screen; a small label scrolls the playing title.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuSongScroll.h"

class CSongListView;
class StringManager;

class CGameMenu_PlayList : public CGameMenuBase
{
public:
    static constexpr int CATEGORY_COUNT = 4;
    static constexpr int FONT_CATEGORY = 4;
    static constexpr int FONT_SELECTED = 2;
    static constexpr int ANIM_OPEN = 15;
    static constexpr int ANIM_CLOSE = 16;
    //! Frames the screen stays after its closing animation ended (the countdown runs past 10).
    static constexpr int CLOSE_FRAMES = 11;
    static constexpr int TICKER_START = 112;
    static constexpr int PANEL_ROWS = 7;

    explicit CGameMenu_PlayList(CHQGameWndSession* session);
    ~CGameMenu_PlayList() override;

    void Initialize() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void UpdateCurMusic();
    void UpdateMusicListPos();
    void RenderMusicList();

    //! The library query kind of a category: playlists 1, albums 3, artists 2, songs 4.
    static int QueryTypeOf(int category);
    //! The now-playing label's next offset: back at the start once it is below -5 x the title's bytes.
    static int TickerOffset(int offset, int titleBytes);

    bool IsOpening() const { return m_bOpening; }
    bool IsClosing() const { return m_bClosing; }
    int GetCloseCount() const { return m_nCloseCount; }
    bool IsBackPressed() const { return m_bBackPressed; }
    int GetCategoryFont(int category) const { return m_nCategoryFont[category]; }
    //! Category k's touch rectangle; its label is text item k.
    const irr::core::rect<int>& GetCategoryRect(int category) const { return m_rCategory[category]; }
    int GetTickerOffset() const { return m_nLabelOffX; }
    const CMenuSongScroll& GetScroll() const { return m_Scroll; }
    //! Whether the panel animation is the closing one.
    bool IsClosingAnim() const { return m_nPanelAnim == ANIM_CLOSE; }

private:
    void SelectCategory(int category, const void* touch);

    StringManager* m_pStringManager = nullptr;
    ASpriteInstance* m_pPanelAnim = nullptr;
    int m_nPanelAnim = ANIM_OPEN;
    bool m_bOpening = true;
    bool m_bClosing = false;
    int m_nCloseCount = 0;
    irr::core::rect<int> m_rCategory[CATEGORY_COUNT];
    int m_nCategoryFont[CATEGORY_COUNT] = {FONT_CATEGORY, FONT_CATEGORY, FONT_CATEGORY, FONT_CATEGORY};
    irr::core::rect<int> m_rBack, m_rList, m_rFirstRow, m_rDrag;
    bool m_bBackPressed = false;
    const void* m_pTouch = nullptr;
    CMenuSongScroll m_Scroll;
    int m_nLastX = 0, m_nLastY = 0;
    int m_nLabelOffX = TICKER_START;
    CSongListView* m_pSongList = nullptr;
};
