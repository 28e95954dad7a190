// Level select of the front end.
#include "game/menu/CGameMenu_LoadLevel.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

#include <cwchar>

namespace
{
constexpr int NAME_FIRST_STRING = 1042;
constexpr int NAME_FONT = menu_common::FONT_SLIDE_NAME;
constexpr int NAME_PAUSE_FRAMES = 20;
constexpr int LEVEL_PLAY_STRING = 1085;
constexpr int LEVEL_DIFFICULTY_STRING = 1064;
} // namespace

CGameMenu_LoadLevel::CGameMenu_LoadLevel(CHQGameWndSession* session) : CGameMenuBase(session)
{
    m_nSelect = 0;
}

CGameMenu_LoadLevel::~CGameMenu_LoadLevel()
{
    Release();
}

void CGameMenu_LoadLevel::Initialize()
{
    if (m_pGame)
    {
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
        m_pHUDSprite = m_pGame->GetSprite(menu_common::BANK_HUD);
        for (int i = 0; i < LEVEL_COUNT; ++i)
            m_pLevelSprite[i] = m_pGame->GetSprite(FIRST_LEVEL_BANK + i);
        m_pStringManager = m_pGame->GetStringManager();
    }
    m_pClick = GAME_NEW ASpriteInstance(m_pMenuSprite);
    m_nGridFont = m_pStringManager && m_pStringManager->IsAsianLanguage() ? 3 : 1;
    InitRect();
    // Fills items 0 to 13, so the label added next gets index 14, the one ITEM_PLAY names.
    // InitRect has to run before it, since the label is placed on m_rPlay.
    InitMenuItem(14, 1042, 1);
    AddLabel(LEVEL_PLAY_STRING, m_rPlay);
    MeasureName();
    m_nStartState = START_CHOOSING;
    m_Diff.Reset(3, m_rDiff, &m_rBack);
    m_Diff.PlaceLabels(LEVEL_DIFFICULTY_STRING);
}

void CGameMenu_LoadLevel::InitRect()
{
    using irr::core::rect;
    m_rLeft = rect<int>(0, 145, 62, 225);
    m_rRight = rect<int>(419, 117, 480, 200);
    m_rBack = rect<int>(0, 262, 60, 320);
    m_rPlay = rect<int>(360, 248, 480, 320);
    // Eight columns and five rows of 50 by 50 cells: k = 9 is column 1, row 1, and becomes (74,
    // 70, 124, 120). Render places the numbers with the same k % 8 and k / 8.
    for (int k = 0; k < GRID_CELLS; ++k)
        m_rGrid[k] = rect<int>(24 + 50 * (k % 8), 20 + 50 * (k / 8), 74 + 50 * (k % 8), 70 + 50 * (k / 8));
    m_rGridOpen = rect<int>(300, 256, 400, 290);
    m_rDiff[0] = rect<int>(40, 152, 172, 206);
    m_rDiff[1] = rect<int>(173, 152, 311, 206);
    m_rDiff[2] = rect<int>(312, 152, 449, 206);
}

// The setting counts levels from 1 and the slides count from 0, so a furthest level of 4 allows
// slides 0 to 3. A setting of 0 would give -1 and is raised to slide 0. The cheat flag opens all
// eleven slides.
int CGameMenu_LoadLevel::GetHighestIndex() const
{
    if (m_pGame && m_pGame->GetCheatFlag())
        return LEVEL_COUNT - 1;
    const int highest = (m_pGame ? m_pGame->GetSettingInt(SETTING_FURTHEST_LEVEL) : 0) - 1;
    return highest > 0 ? highest : 0;
}

// The scroll runs between two offsets, half the excess width plus 10 on either side: a width of
// 400 exceeds the box by 90 and gives -55 and 55. A name that fits changes nothing here, so a
// scroll already running has to be stopped by the caller.
void CGameMenu_LoadLevel::SetNameWidth(int width)
{
    if (width <= NAME_BOX_WIDTH)
        return;
    m_nTitleMin = (NAME_BOX_WIDTH - width) / 2 - 10;
    m_nTitleMax = ((width - NAME_BOX_WIDTH) >> 1) + 10;
    m_nTitlePos = m_nTitleMin;
    m_bTitleIncreasing = true;
    m_bTitleScrolling = true;
    m_nTitlePause = 0;
}

void CGameMenu_LoadLevel::MeasureName()
{
    ASprite* font = m_pStringManager ? m_pStringManager->LoadFont(NAME_FONT) : nullptr;
    const wchar_t* name = m_pStringManager ? m_pStringManager->GetString(NAME_FIRST_STRING + m_nSelect) : nullptr;
    if (font && name)
        SetNameWidth(font->GetStringSize(name, 0, -1));
}

// The offset moves by one a call towards the current end, rests there for 20 calls, and turns
// round on the 20th. From -55 to 55 that takes 110 moving calls. A new name moves at once, because
// it starts at the end opposite its target.
void CGameMenu_LoadLevel::StepNameScroll()
{
    if (!m_bTitleScrolling)
        return;
    const int end = m_bTitleIncreasing ? m_nTitleMax : m_nTitleMin;
    if (m_nTitlePos == end)
    {
        if (++m_nTitlePause >= NAME_PAUSE_FRAMES)
        {
            m_bTitleIncreasing = !m_bTitleIncreasing;
            m_nTitlePause = 0;
        }
        return;
    }
    m_nTitlePos += m_bTitleIncreasing ? 1 : -1;
}

void CGameMenu_LoadLevel::MoveSlide(bool forward)
{
    if (!m_Slides.Move(m_nSelect, GetHighestIndex(), forward))
        return;
    // Cleared before measuring because SetNameWidth switches the scroll on but not off; a short
    // name after a long one would otherwise keep scrolling.
    m_bTitleScrolling = false;
    MeasureName();
    PlaySound(MENU_SOUND_BROWSE);
}

void CGameMenu_LoadLevel::MoveSlide_Right()
{
    MoveSlide(true);
}

void CGameMenu_LoadLevel::MoveSlide_Left()
{
    MoveSlide(false);
}

// One animation serves every button, so a request made while it runs is dropped. Update clears the
// flag when the animation is over and holds back the pending start state until then.
void CGameMenu_LoadLevel::StartClick(int x, int y)
{
    if (m_bClickRunning || !m_pClick)
        return;
    m_pClick->StartAnim(m_pMenuSprite, menu_common::CLICK_ANIM, x, y, 0);
    m_bClickRunning = true;
}

// Prepares the stage but does not end the session; Play does that after its flash, the grid at
// once. m_pGame is used unchecked because both callers have returned already when there is no
// game.
void CGameMenu_LoadLevel::ChooseStage(int stage)
{
    m_pGame->SetStageToPlay(stage, 0);
    CAIManager* ai = m_pGame->GetAIManager();
    if (CGameObjectManager* objects = ai ? ai->GetGameObjectManager() : nullptr)
    {
        objects->m_nLoadStage = stage;
        objects->SetStoryFlag(0);
        objects->m_bHintDone = 0;
    }
    if (m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopMusic();
    PlaySound(MENU_SOUND_CONFIRM);
}

// Follows the touch that pressed a button and acts on the button under it when it is lifted. The
// screen is not left from here: the method returns 0 and sets a start state, which Update carries
// out once the click flash is over.
int CGameMenu_LoadLevel::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    struct SButton
    {
        irr::core::rect<int>* r;
        bool* pressed;
    };
    SButton buttons[] = {{&m_rLeft, &m_bLeftPressed},
                         {&m_rRight, &m_bRightPressed},
                         {&m_rBack, &m_bBackPressed},
                         {&m_rPlay, &m_bPlayPressed}};
    for (SButton& b : buttons)
    {
        if (b.r == &m_rPlay && m_nStartState == START_PLAY)
            continue;
        if (const STouchEvent* e = touches->isRegionClicked(b.r))
        {
            *b.pressed = true;
            m_pTouch = e->pTouch;
        }
    }
    // This zone overlaps the Play rectangle between x 360 and 400, so its touch is followed in a
    // pointer of its own.
    if (m_pGame->GetCheatFlag())
        if (const STouchEvent* e = touches->isRegionClicked(&m_rGridOpen))
            m_pGridTouch = e->pTouch;

    const int swipe = m_Slides.TrackSwipe(touches);
    if (swipe < 0)
        MoveSlide_Left();
    else if (swipe > 0)
        MoveSlide_Right();

    if (m_pTouch && touches->isMoved(m_pTouch))
        for (SButton& b : buttons)
            *b.pressed = touches->isRegionMoved(b.r, m_pTouch) != nullptr;

    if (m_pTouch && touches->isUnClicked(m_pTouch))
    {
        const void* touch = m_pTouch;
        m_pTouch = nullptr;
        m_bBackPressed = m_bPlayPressed = false;
        if (touches->isRegionUnClicked(&m_rLeft, touch))
        {
            MoveSlide_Left();
            m_bLeftPressed = false;
        }
        else if (touches->isRegionUnClicked(&m_rRight, touch))
        {
            MoveSlide_Right();
            m_bRightPressed = false;
        }
        else if (touches->isRegionUnClicked(&m_rBack, touch))
        {
            PlaySound(MENU_SOUND_BACK);
            if (!m_bClickRunning)
            {
                StartClick(-355, 305);
                m_nStartState = START_BACK;
            }
        }
        else if (m_nStartState != START_PLAY && touches->isRegionUnClicked(&m_rPlay, touch))
        {
            ChooseStage(CGame::GetStageIDFromLevelID(m_nSelect + 1));
            if (!m_bClickRunning)
            {
                StartClick(50, 305);
                // With no game in progress and no level reached, a difficulty has to be picked
                // before the stage can start; otherwise the flash leads straight into play.
                const bool fresh = m_pGame->GetSettingByte(SETTING_MAIN_MENU_FLAG) != 0 &&
                                   m_pGame->GetSettingInt(SETTING_FURTHEST_LEVEL) == 0;
                m_nStartState = fresh ? START_DIFFICULTY : START_PLAY;
                m_Diff.Reset(3, m_rDiff, &m_rBack);
            }
            PlaySound(MENU_SOUND_CONFIRM);
        }
    }
    if (m_pGridTouch && touches->isUnClicked(m_pGridTouch))
    {
        if (m_pGame->GetCheatFlag() && touches->isRegionUnClicked(&m_rGridOpen, m_pGridTouch))
            m_bGridOpen = true;
        m_pGridTouch = nullptr;
    }
    return 0;
}

// Cells 0 to 38 start stages 1 to 39 by number, without the level-to-stage mapping that Play uses.
// Cell 39, drawn as 40, closes the grid instead.
int CGameMenu_LoadLevel::UpdatePadEvent_Cheat()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    for (int k = 0; k < GRID_CELLS - 1; ++k)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rGrid[k]))
        {
            m_pTouch = e->pTouch;
            break;
        }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rGrid[GRID_CELLS - 1]))
        m_pTouch = e->pTouch;
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    const void* touch = m_pTouch;
    m_pTouch = nullptr;
    for (int k = 0; k < GRID_CELLS - 1; ++k)
        if (touches->isRegionUnClicked(&m_rGrid[k], touch))
        {
            ChooseStage(k + 1);
            m_pSession->StopGameWndSession(1);
            return 1;
        }
    if (touches->isRegionUnClicked(&m_rGrid[GRID_CELLS - 1], touch))
        m_bGridOpen = false;
    return 0;
}

// Returns the box's report, which Update accepts from 1 to 3, or 0. A release just starts the
// sound and the flash over that button. Update does not call this method while the flash runs, so
// a report that follows is read after it.
int CGameMenu_LoadLevel::UpdateDiff()
{
    static const int clickX[3] = {-282, -140, -5};
    CMenuChoiceBox::SEvent event;
    m_Diff.Update(m_pGame ? m_pGame->GetMouseEventManager() : nullptr, m_bClickRunning, event);
    if (event.report)
        return event.report;
    if (event.released)
    {
        PlaySound(MENU_SOUND_CONFIRM);
        StartClick(clickX[event.released - 1], 209);
    }
    else if (event.back)
    {
        PlaySound(MENU_SOUND_BACK);
        m_nStartState = START_CHOOSING;
    }
    return 0;
}

int CGameMenu_LoadLevel::Update()
{
    // The flash is stepped first, so the pending start state is carried out in the same call in
    // which the animation ends.
    if (m_bClickRunning)
    {
        m_pClick->Update();
        if (m_pClick->IsAnimOver())
            m_bClickRunning = false;
    }
    if (m_nStartState == START_DIFFICULTY && !m_bClickRunning)
    {
        const int choice = UpdateDiff();
        if (choice < 1 || choice > 3)
            return 0;
        const int difficulty = choice - 1;
        // The level the Play button chose: only level 1 can be shown on a first game unless the help page's
        // gesture opened every level, and then the player asked for that level, not for the first one.
        const int stage = CGame::GetStageIDFromLevelID(m_nSelect + 1);
        m_nStartState = START_PLAY;
        m_pGame->SetSettingInt(SETTING_DIFFICULTY, difficulty);
        // Stage, lives and coins are set after the reset and before the save, so that the saved
        // settings hold them. Choice 2 gives difficulty 1 and the second entry of the lives table;
        // the range check above keeps that index within 0 to 2.
        m_pGame->ResetSetting();
        m_pGame->SetSettingByte(SETTING_MAIN_MENU_FLAG, 0);
        m_pGame->SetSettingInt(SETTING_CURRENT_STAGE, stage);
        m_pGame->SetSettingInt(SETTING_LIVES, menu_common::LIVES_BY_DIFFICULTY[difficulty]);
        m_pGame->SetSettingInt(SETTING_COINS, 0);
        m_pGame->SaveSetting();
        m_pGame->SetStageToPlay(stage, 0);
        m_pSession->StopGameWndSession(1);
        return 1;
    }
    if (m_nStartState == START_PLAY && !m_bClickRunning)
    {
        m_pSession->StopGameWndSession(1);
        return 1;
    }
    if (m_nStartState == START_BACK && !m_bClickRunning)
    {
        ChangeMenu(GAMEMENU_MAIN);
        return 1;
    }
    return m_bGridOpen ? UpdatePadEvent_Cheat() : UpdatePadEvent();
}

void CGameMenu_LoadLevel::DrawMenuFrame(int frame, int x, int y)
{
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(frame, x, y);
}

void CGameMenu_LoadLevel::Render()
{
    if (m_bGridOpen)
    {
        if (m_pStringManager)
            for (int k = 0; k < GRID_CELLS; ++k)
            {
                wchar_t number[8];
                std::swprintf(number, 8, L"%d", k + 1);
                m_pStringManager->DrawString(m_nGridFont, number, 50 + 50 * (k % 8), 50 + 50 * (k / 8), 1);
            }
        return;
    }
    auto slide = [&](int index, int x)
    {
        if (index >= 0 && index < LEVEL_COUNT && m_pLevelSprite[index])
            m_pLevelSprite[index]->PaintFrame(0, x, 0);
    };
    if (m_Slides.Draw(m_nSelect, slide))
        MeasureName();
    // The frame and arrows are painted after the slides and so lie over a moving picture. An arrow
    // is left out where no slide follows: the left one on slide 0, the right one on the highest
    // slide.
    DrawMenuFrame(15, 0, 320);
    if (m_nSelect > 0)
        DrawMenuFrame(m_bLeftPressed ? 17 : 16, 0, 320);
    if (m_nSelect < GetHighestIndex())
        DrawMenuFrame(m_bRightPressed ? 19 : 18, 0, 320);
    DrawMenuFrame(m_bBackPressed ? 70 : 69, 0, 310);
    RenderName();
    DrawMenuItem(ITEM_PLAY, m_bPlayPressed ? 8 : 7);
    if (m_pStringManager)
        m_pStringManager->DrawString(0, 1135, 5, 25, 4);
    if (m_nStartState == START_DIFFICULTY)
        RenderDiff();
    if (m_bClickRunning)
        m_pClick->Draw();
}

// Drawing also advances the scroll, so its speed depends on how often Render runs.
void CGameMenu_LoadLevel::RenderName()
{
    DrawSlideName(NAME_FIRST_STRING + m_nSelect, m_bTitleScrolling, m_nTitlePos);
    StepNameScroll();
}

void CGameMenu_LoadLevel::RenderDiff()
{
    DrawBackGround(192);
    if (m_pStringManager)
        m_pStringManager->DrawPage(9, 1071, 240, menu_common::DIFFICULTY_HEADING_Y, 1, 400);
    DrawMenuFrame(m_Diff.IsBackPressed() ? 70 : 69, 0, 310);
    for (int x : {-320, -180, -40})
        DrawMenuFrame(133, x, 220);
    m_Diff.DrawLabels();
}

// The destructor calls this as well, so the pointers freed here are set to null and a second run
// passes over them. The level banks go by the same numbers Initialize used, 33 to 43.
void CGameMenu_LoadLevel::Release()
{
    delete m_pClick;
    m_pClick = nullptr;
    CGameMenuBase::Release();
    for (int i = 0; i < LEVEL_COUNT; ++i)
        if (m_pLevelSprite[i])
        {
            if (m_pGame)
                m_pGame->UnLoadSprite(FIRST_LEVEL_BANK + i);
            m_pLevelSprite[i] = nullptr;
        }
}
