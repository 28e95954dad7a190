// The language choice screen.
#include "game/menu/CGameMenu_Language.h"

#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/MenuSettings.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

namespace
{
//! Per cell (language): where its flag and the highlight are drawn.
struct SCell
{
    int flagX, flagY;
    int lightX, lightY;
};
// Each highlight lies 21 left of and 31 above its flag: cell 5 has its flag at (173, 189) and its
// light at (152, 158). The index is also the language number handed to MenuApplyLanguage, so the
// entries must stay in that order.
const SCell CELLS[CGameMenu_Language::CELL_COUNT] = {
    {100, 125, 79, 94},  {173, 125, 152, 94},  {246, 125, 225, 94},  {319, 125, 298, 94},
    {100, 189, 79, 158}, {173, 189, 152, 158}, {246, 189, 225, 158}, {319, 189, 298, 158},
};
} // namespace

CGameMenu_Language::CGameMenu_Language(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_Language::~CGameMenu_Language()
{
    Release();
}

void CGameMenu_Language::Initialize()
{
    // The touch cells are set before the game is looked at, so they are filled in even when there
    // is no game and the method returns early.
    InitRect();
    if (!m_pGame)
        return;
    m_pStringManager = m_pGame->GetStringManager();
    m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
    m_pHudSprite = m_pGame->GetSprite(menu_common::BANK_HUD);
    m_pFlagSprite = m_pGame->GetSprite(menu_common::BANK_FLAGS);
    if (m_pMenuSprite)
        m_pMenuSprite->NearestImage();
    if (m_pFlagSprite)
        m_pFlagSprite->NearestImage();
}

void CGameMenu_Language::InitRect()
{
    using irr::core::rect;
    const int left[4] = {90, 167, 241, 313}, right[4] = {166, 240, 312, 385};
    // Cells 4 to 7 repeat the column edges of the upper row: cell 6 takes column 2 and becomes
    // (241, 175, 312, 241).
    for (int c = 0; c < CELL_COUNT; ++c)
        m_rCell[c] = c < 4 ? rect<int>(left[c], 110, right[c], 174) : rect<int>(left[c - 4], 175, right[c - 4], 241);
}

void CGameMenu_Language::Release()
{
    CGameMenuBase::Release();
}

int CGameMenu_Language::Update()
{
    return UpdatePadEvent();
}

// The cell under the release decides, not the one first pressed: a finger put down on cell 0 and
// lifted on cell 3 picks language 3. m_pTouch ties the move and release tests to the touch that
// last pressed a cell.
int CGameMenu_Language::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rCell[c]))
        {
            m_nPressedCell = c;
            m_pTouch = e->pTouch;
            break;
        }
    // A finger that slides off the cells leaves the last highlight lit until it is lifted.
    if (m_pTouch)
        for (int c = 0; c < CELL_COUNT; ++c)
            if (touches->isRegionMoved(&m_rCell[c], m_pTouch))
            {
                m_nPressedCell = c;
                break;
            }
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (touches->isRegionUnClicked(&m_rCell[c], m_pTouch))
        {
            // The capture and the highlight stay: the splash runs this twice in the frame, and both runs choose.
            MenuApplyLanguage(m_pGame, c);
            m_pGame->SetLanguageFollowsSystem(0);
            return 1;
        }
    m_nPressedCell = -1;
    return 0;
}

void CGameMenu_Language::Render()
{
    if (Update() != 0)
        return;
    RenderFlag();
    if (m_pStringManager)
        m_pStringManager->DrawString(9, 1126, 240, 100, 1);
}

void CGameMenu_Language::RenderFlag()
{
    // The highlight is painted first so that the flag lies over it; -1 means that no cell is lit.
    if (m_nPressedCell >= 0 && m_nPressedCell < CELL_COUNT && m_pHudSprite)
        m_pHudSprite->PaintFrame(93, CELLS[m_nPressedCell].lightX, CELLS[m_nPressedCell].lightY);
    if (m_pFlagSprite)
        for (int c = 0; c < CELL_COUNT; ++c)
            m_pFlagSprite->PaintFrame(menu_common::FLAG_FRAME[c], CELLS[c].flagX, CELLS[c].flagY);
}
