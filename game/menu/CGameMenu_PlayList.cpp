// The play list of the play session.
#include "game/menu/CGameMenu_PlayList.h"

#include "game/audio/CSongListView.h"
#include "game/audio/VazSoundManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

#include <cstring>

namespace
{
// Frame with no category selected. The four categories use the frames right after it, 75 to 78.
constexpr int PANEL_FRAME_NONE = 74;
constexpr int CATEGORY_STRING = 1119;
// Indexed by category and not in numeric order: category 1 queries type 3 and category 2 queries
// type 2.
const int QUERY_TYPES[CGameMenu_PlayList::CATEGORY_COUNT] = {1, 3, 2, 4};
} // namespace

// The drag area spans the full 480 by 320 and so overlaps the categories, the back button and the
// list. UpdatePadEvent therefore deals with the buttons before it looks at drags.
CGameMenu_PlayList::CGameMenu_PlayList(CHQGameWndSession* session) : CGameMenuBase(session)
{
    using irr::core::rect;
    m_rCategory[0] = rect<int>(1, 67, 158, 98);
    m_rCategory[1] = rect<int>(1, 102, 152, 132);
    m_rCategory[2] = rect<int>(1, 136, 149, 164);
    m_rCategory[3] = rect<int>(1, 170, 143, 201);
    m_rBack = rect<int>(4, 268, 69, 318);
    m_rList = rect<int>(167, 63, 327, 170);
    m_rFirstRow = rect<int>(190, 80, 350, 127);
    m_rDrag = rect<int>(0, 0, 480, 320);
}

CGameMenu_PlayList::~CGameMenu_PlayList()
{
    Release();
}

// Gives 0 for a category outside the table, including the state where none is selected.
int CGameMenu_PlayList::QueryTypeOf(int category)
{
    return category >= 0 && category < CATEGORY_COUNT ? QUERY_TYPES[category] : 0;
}

// Allows 5 units of travel for each byte of the title, then starts over. A 20-byte title is still
// kept at -100 and restarts at -102. The length is in bytes, so characters stored in several bytes
// lengthen the run.
int CGameMenu_PlayList::TickerOffset(int offset, int titleBytes)
{
    return offset < -5 * titleBytes ? TICKER_START : offset;
}

void CGameMenu_PlayList::Initialize()
{
    if (m_pGame)
    {
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
        m_pStringManager = m_pGame->GetStringManager();
    }
    for (int& font : m_nCategoryFont)
        font = FONT_CATEGORY;
    for (int k = 0; k < CATEGORY_COUNT; ++k)
        AddLabel(CATEGORY_STRING + k, m_rCategory[k]);
    // Owned by this screen, like the song list below; Release deletes both.
    m_pPanelAnim = GAME_NEW ASpriteInstance(m_pMenuSprite);
    m_pPanelAnim->StartAnim(m_pMenuSprite, ANIM_OPEN, 0, 0, 0);
    m_nPanelAnim = ANIM_OPEN;
    m_pSongList = GAME_NEW CSongListView(PANEL_ROWS, 320, 116, 260, 107, CMenuSongScroll::ROW_STEP, 16, 13);
    if (m_pGame && m_pGame->GetFlipFlag() == 0)
        CSongListView::ChangeOrientation(false);
    m_pSongList->SetVisible(true);
    m_pSongList->SetMiniLabelVisible(true);
}

// Lights the category and captures the touch, but leaves the list alone: the library is queried
// only when the finger lifts inside the category.
void CGameMenu_PlayList::SelectCategory(int category, const void* touch)
{
    m_nSelect = category;
    for (int k = 0; k < CATEGORY_COUNT; ++k)
        m_nCategoryFont[k] = k == category ? FONT_SELECTED : FONT_CATEGORY;
    m_pTouch = touch;
}

// Called from Render before anything is drawn. Returns 1 when a release chose a category or the
// back button, and 0 otherwise, even when a list entry was picked.
int CGameMenu_PlayList::UpdatePadEvent()
{
    // Once closing has begun, no touch can change the list or start another action.
    if (m_bClosing)
        return 0;
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    VazSoundManager* library = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    if (!touches)
        return 0;
    for (int k = 0; k < CATEGORY_COUNT; ++k)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rCategory[k]))
            SelectCategory(k, e->pTouch);
    if (const STouchEvent* e = touches->isRegionClicked(&m_rBack))
    {
        m_bBackPressed = true;
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rList))
        m_pTouch = e->pTouch;
    for (int k = 0; k < CATEGORY_COUNT; ++k)
        if (const STouchEvent* e = touches->isRegionMoved(&m_rCategory[k]))
            SelectCategory(k, e->pTouch);
    if (const STouchEvent* e = touches->isRegionMoved(&m_rBack))
    {
        m_bBackPressed = true;
        m_pTouch = e->pTouch;
    }
    // Has the last word over the checks above: the back button looks pressed only while the
    // captured touch itself is over it.
    if (m_pTouch && touches->isMoved(m_pTouch))
        m_bBackPressed = touches->isRegionMoved(&m_rBack, m_pTouch) != nullptr;

    const bool ended = m_pTouch && touches->isUnClicked(m_pTouch);
    if (ended)
    {
        m_bBackPressed = false;
        // The range test comes first because m_nSelect indexes the rectangles and may still mean
        // no selection.
        if (m_nSelect >= 0 && m_nSelect < CATEGORY_COUNT &&
            touches->isRegionUnClicked(&m_rCategory[m_nSelect], m_pTouch))
        {
            if (library)
                library->Ipod_SetMainQueryType(QueryTypeOf(m_nSelect));
            // The count is read after the query type is set, so that it belongs to the new list;
            // the scroll then goes back to its start.
            m_Scroll.SetCount(library ? library->Ipod_GetCount() : 0);
            m_Scroll.Reset();
            m_pTouch = nullptr;
            PlaySound(MENU_SOUND_CONFIRM);
            return 1;
        }
        if (touches->isRegionUnClicked(&m_rBack, m_pTouch))
        {
            m_pTouch = nullptr;
            PlaySound(MENU_SOUND_BACK);
            // Only marks the screen as closing. Update plays the animation and leaves when it is
            // done.
            m_bClosing = true;
            return 1;
        }
    }

    // Dragging the list: any touch in the drag area is followed and keeps the list from counting as still.
    if (const STouchEvent* e = touches->isRegionClicked(&m_rDrag))
    {
        m_Scroll.Touched();
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionMoved(&m_rDrag))
    {
        // Passes on the distance since the last recorded position: a finger going from y 140 to y
        // 150 drags by 10.
        m_Scroll.Dragged(e->y - m_nLastY);
        m_nLastY = e->y;
        m_pTouch = e->pTouch;
    }
    const STouchEvent* release = m_pTouch ? touches->isRegionUnClicked(&m_rDrag, m_pTouch) : nullptr;
    if (release)
        m_Scroll.Released();
    // Recorded even without a new event, so that the next drag starts from here and
    // UpdateMusicListPos knows where the finger was.
    m_nLastX = touches->x;
    m_nLastY = touches->y;

    // Asked again instead of using the earlier result, because the drag checks may have put
    // another touch into m_pTouch.
    if (m_pTouch && touches->isUnClicked(m_pTouch))
    {
        if (const STouchEvent* e = touches->isRegionUnClicked(&m_rList, m_pTouch))
        {
            const int entry = m_Scroll.RowAt(e->x, e->y, GetWidthProportionS2R(), GetHeightProportionS2R());
            if (entry >= 0 && library)
            {
                const int sub = library->Ipod_GetSubQueryType();
                // The type is read before the choice changes it. Types 1 to 3 open the entry as a
                // further list, 4 to 7 play it and close the screen, and other types ignore the
                // tap.
                if (sub >= 1 && sub <= 3)
                {
                    // The position stays where it was: the sub-list opens in view.
                    library->Ipod_SetSubQueryType(entry);
                    m_Scroll.SetCount(library->Ipod_GetCount());
                }
                else if (sub >= 4 && sub <= 7)
                {
                    library->Ipod_SetNowPlayingItem(entry);
                    m_bClosing = true;
                    // m_pGame needs no test here: library is non-null only when there is a game.
                    // The play session and its HUD may each be missing.
                    if (CGamePlay* play = m_pGame->GetGamePlay())
                        if (HUD* hud = play->GetHUD())
                            hud->SetUserMusicFlag(1);
                }
            }
            m_pTouch = nullptr;
        }
    }
    return 0;
}

// Runs the panel through its stages: the opening animation, a resting state in which it is not
// advanced, the closing animation, then a countdown before Exit.
int CGameMenu_PlayList::Update()
{
    if ((m_bOpening || m_bClosing) && m_pPanelAnim)
    {
        // An ended animation is not advanced again: it stays over, so the countdown runs one a frame.
        if (!m_pPanelAnim->IsAnimOver())
            m_pPanelAnim->Update();
        if (m_pPanelAnim->IsAnimOver())
        {
            if (m_bOpening)
            {
                // Loads the closing animation ahead of time; it stands still until m_bClosing is
                // set. If back was tapped during the opening, both flags are set and the closing
                // follows directly.
                m_pPanelAnim->SetAnim(ANIM_CLOSE, 0);
                m_nPanelAnim = ANIM_CLOSE;
                m_bOpening = false;
            }
            else
            {
                if (m_pSongList)
                {
                    m_pSongList->SetVisible(false);
                    m_pSongList->SetMiniLabelVisible(false);
                }
                // The count goes up before the comparison, so Exit is called on countdown frame
                // number CLOSE_FRAMES.
                if (++m_nCloseCount > CLOSE_FRAMES - 1)
                {
                    m_bClosing = false;
                    Exit();
                }
            }
        }
    }
    UpdateCurMusic();
    UpdateMusicListPos();
    return 0;
}

void CGameMenu_PlayList::UpdateCurMusic()
{
    const VazSoundManager* library = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    const std::string title = library ? library->Ipod_GetNowPlayingItemName() : std::string();
    // Checked against the current title on each call, so a change to a shorter title can restart
    // the ticker at once.
    m_nLabelOffX = TickerOffset(m_nLabelOffX, static_cast<int>(title.size()));
    if (m_pSongList)
        m_pSongList->SetMiniLabelTextOffX(m_nLabelOffX);
    m_nLabelOffX -= 2;
}

void CGameMenu_PlayList::UpdateMusicListPos()
{
    // The stored position is scaled before the test, to match the coordinates in which m_rList is
    // given.
    const int x = static_cast<int>(m_nLastX * GetWidthProportion());
    const int y = static_cast<int>(m_nLastY * GetHeightProportion());
    m_Scroll.Step(m_rList.isPointInside(irr::core::position2d<int>(x, y)));
}

void CGameMenu_PlayList::RenderMusicList()
{
    if (!m_pSongList)
        return;
    const VazSoundManager* library = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    const int start = m_Scroll.Start(), end = m_Scroll.End();
    // Rows past the end are set to empty text, so a short list leaves no old names behind: with
    // start 10 and end 12, rows 0 and 1 show entries 10 and 11 and the rest are blank.
    for (int j = 0; j < PANEL_ROWS; ++j)
        m_pSongList->SetText(j, start + j < end && library ? library->Ipod_GetName(start + j).c_str() : "");
    m_pSongList->UpdateOffY(m_Scroll.RowOffset());
}

void CGameMenu_PlayList::Render()
{
    // Choosing may close the screen, but it stays until its closing animation and countdown ran.
    UpdatePadEvent();
    DrawBackGround(100);
    // While the panel moves, its animation stands in for the frame, the back button and the
    // category labels.
    if (m_bOpening || m_bClosing)
    {
        if (m_pPanelAnim)
            m_pPanelAnim->Draw();
    }
    else if (m_pMenuSprite)
    {
        m_pMenuSprite->PaintFrame(m_nSelect >= 0 ? PANEL_FRAME_NONE + 1 + m_nSelect : PANEL_FRAME_NONE, 0, 320);
        m_pMenuSprite->PaintFrame(m_bBackPressed ? 70 : 69, 0, 320);
        for (int k = 0; k < CATEGORY_COUNT; ++k)
            DrawMenuItem(k, m_nCategoryFont[k]);
    }
    if (m_pSongList)
    {
        const VazSoundManager* library = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
        m_pSongList->SetMiniLabelText(library ? library->Ipod_GetNowPlayingItemName().c_str() : "");
    }
    RenderMusicList();
    Update();
}

// Can run twice, once by a direct call and again from the destructor: the pointers are nulled, and
// deleting null does nothing.
void CGameMenu_PlayList::Release()
{
    delete m_pSongList;
    m_pSongList = nullptr;
    CGameMenuBase::Release();
    delete m_pPanelAnim;
    m_pPanelAnim = nullptr;
}
