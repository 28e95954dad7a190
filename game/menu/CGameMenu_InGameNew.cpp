// The pause menu.
#include "game/menu/CGameMenu_InGameNew.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/flow/CGameMiniGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/menu/CGameMenuItem.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

namespace
{
// The first row is for play, the second for a mini-game, where -1 fills the two items that are not
// created. Item 1 of a mini-game carries text 1028, the same as item 3 of play: both are the way
// to quit.
const int ITEM_TEXT[2][5] = {{1140, 1025, 1035, 1028, 1027}, {1142, 1028, 1035, -1, -1}};
constexpr int FONT_ITEM = 4;
constexpr int FONT_SELECTED = 2;
} // namespace

CGameMenu_InGameNew::CGameMenu_InGameNew(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_InGameNew::~CGameMenu_InGameNew()
{
    Release();
}

void CGameMenu_InGameNew::Initialize()
{
    // Decided first, because it picks the texts, the number of items and the panel animations, and
    // in CarryOut the type the session is cast to.
    m_bMiniGame = m_pGame && m_pGame->GetState() == GAMESTATE_MINIGAME;
    if (m_pGame)
    {
        m_pMenuSprite = m_pGame->GetSprite(menu_common::BANK_MENU);
        m_pGame->GetSprite(4);
        m_pStringManager = m_pGame->GetStringManager();
    }
    InitRect();
    // Items 3 and 4 of a mini-game are inert and not drawn.
    const int column = m_bMiniGame ? 1 : 0;
    const int drawn = m_bMiniGame ? 3 : ITEM_COUNT;
    InitMenuItem(drawn, 0, FONT_ITEM);
    for (int i = 0; i < drawn; ++i)
    {
        CGameMenuItem* item = GetMenuItem(i);
        item->m_nStringID = ITEM_TEXT[column][i];
        item->m_nX = i == 0 && !m_bMiniGame ? 116 : 110;
        item->CentreIn(m_rItem[i]);
    }
    m_YesNo.Reset(2, m_rYesNo, nullptr);
    m_YesNo.PlaceLabels(1116);
    // Two instances over one sprite let the panel's slide and the answer's press animation run
    // independently. The screen owns both until Release.
    m_pPanel = GAME_NEW ASpriteInstance(m_pMenuSprite);
    m_pPress = GAME_NEW ASpriteInstance(m_pMenuSprite);
    PlaySound(SOUND_PAUSE);
    // Comes last because the opening state starts an animation on m_pPanel.
    EnterState(IGM_OPENING);
}

void CGameMenu_InGameNew::InitRect()
{
    using irr::core::rect;
    m_rItem[0] = rect<int>(0, 64, 226, 99);
    m_rItem[1] = rect<int>(0, 100, 226, 133);
    m_rItem[2] = rect<int>(0, 134, 226, 166);
    m_rItem[3] = rect<int>(0, 173, 226, 201);
    m_rItem[4] = rect<int>(0, 204, 213, 233);
    m_rResume = rect<int>(0, 280, 62, 320);
    m_rYesNo[0] = rect<int>(105, 152, 214, 206);
    m_rYesNo[1] = rect<int>(273, 152, 387, 206);
}

// The menu goes from opening to hold, then closing, then closed. Update makes the steps that wait
// for the panel's slide, and UpdatePadEvent starts the closing. Hold needs no setup of its own.
// Closed leaves either to the game or to the options, as m_bGoOptions was set when the closing
// began.
void CGameMenu_InGameNew::EnterState(int state)
{
    m_nState = state;
    switch (state)
    {
    case IGM_OPENING:
    case IGM_CLOSING:
    {
        const int anim = state == IGM_OPENING ? (m_bMiniGame ? 17 : 9) : (m_bMiniGame ? 18 : 10);
        m_pPanel->StartAnim(m_pMenuSprite, anim, 0, 320, 0);
        break;
    }
    case IGM_CLOSED:
        if (!m_bGoOptions)
        {
            Exit();
            break;
        }
        // Replaces this menu: nothing of it may be touched after the call.
        m_pSession->EnterGameMenu(GAMEMENU_INGAME_OPTION, 0);
        break;
    default:
        break;
    }
}

int CGameMenu_InGameNew::Update()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (touches && m_pGame->GetCheatFlag())
    {
        static const irr::core::rect<int> corner(400, 0, 480, 80);
        for (int i = 0; i < touches->GetEventCount(); ++i)
        {
            const STouchEvent* e = touches->GetEvent(i);
            const irr::core::position2d<int> p = CMouseEventManager::ToLayout(e->x, e->y);
            // The counter is tested last, so only new touches inside the corner raise it. It runs
            // on across frames: the fifth such tap acts, and so does each one after it.
            if (e->nType == TOUCH_EVENT_TOUCH && corner.isPointInside(p) && ++m_nCheatTaps > 4)
                if (CAIManager* ai = m_pGame->GetAIManager())
                    if (ai->GetActorsManager())
                        ai->GetActorsManager()->MakeAllDie();
        }
    }
    switch (m_nState)
    {
    // Touches are not passed on while the panel slides in or out, so the menu items answer only in
    // the hold state.
    case IGM_OPENING:
        m_pPanel->Update();
        if (IsPanelAnimOver(m_pPanel, m_pMenuSprite))
            EnterState(IGM_HOLD);
        return 0;
    case IGM_HOLD:
        return UpdatePadEvent();
    case IGM_CLOSING:
        m_pPanel->Update();
        if (IsPanelAnimOver(m_pPanel, m_pMenuSprite))
        {
            // Entering the closed state may replace this menu, so -1 is returned at once without
            // reading a member.
            EnterState(IGM_CLOSED);
            return -1;
        }
        return 0;
    default:
        return 0;
    }
}

// An item of -1 is allowed and means none: no index matches, so each item gets the normal font.
void CGameMenu_InGameNew::Select(int item)
{
    m_nSelect = item;
    for (int i = 0; i < GetMenuItemCount(); ++i)
        if (CGameMenuItem* menuItem = GetMenuItem(i))
            menuItem->m_nFont = i == item ? FONT_SELECTED : FONT_ITEM;
}

int CGameMenu_InGameNew::GetItemFont(int item) const
{
    return item == m_nSelect ? FONT_SELECTED : FONT_ITEM;
}

// The box is reset so that an earlier answer cannot carry over into the new question. Help is
// closed because the question takes its place.
void CGameMenu_InGameNew::Ask(int question)
{
    m_nQuestion = question;
    m_YesNo.Reset(2, m_rYesNo, nullptr);
    m_bHelp = false;
    PlaySound(MENU_SOUND_CONFIRM);
}

int CGameMenu_InGameNew::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    // An open question takes all the input: the items and resume are not looked at until it is
    // answered.
    if (m_nQuestion != QUESTION_NONE)
    {
        const int answer = UpdateYESNO();
        if (answer == 1)
        {
            // Copied and cleared before CarryOut, which may leave the menu or stop the session;
            // the method then returns without reading another member.
            const int question = m_nQuestion;
            m_nQuestion = QUESTION_NONE;
            CarryOut(question);
            return 1;
        }
        if (answer == -1)
            m_nQuestion = QUESTION_NONE;
        return 0;
    }
    // Unlike a question, help does not block the rest: the items and resume below still react
    // while it is open.
    if (m_bHelp)
        UpdateHelp();
    const int active = m_bMiniGame ? 3 : ITEM_COUNT;
    // All five rectangles record the finger, but only active items are selected. In a mini-game a
    // finger put down on item 3 can therefore still slide up to item 2 and choose it.
    for (int i = 0; i < ITEM_COUNT; ++i)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rItem[i]))
        {
            m_pTouch = e->pTouch;
            if (i < active)
                Select(i);
        }
    if (const STouchEvent* e = touches->isRegionClicked(&m_rResume))
    {
        m_bResumePressed = true;
        m_pTouch = e->pTouch;
    }
    if (m_pTouch && touches->isMoved(m_pTouch))
    {
        // The first item under the finger is selected, or none (-1) when it is over no item.
        // Resume is looked up without naming a finger, so the one found there becomes the finger
        // that is followed.
        int hit = -1;
        for (int i = 0; i < active && hit < 0; ++i)
            if (touches->isRegionMoved(&m_rItem[i], m_pTouch))
                hit = i;
        Select(hit);
        m_bResumePressed = false;
        if (const STouchEvent* e = touches->isRegionMoved(&m_rResume))
        {
            m_bResumePressed = true;
            m_pTouch = e->pTouch;
        }
    }
    if (!m_pTouch || !touches->isUnClicked(m_pTouch))
        return 0;
    const void* touch = m_pTouch;
    m_bResumePressed = false;
    // The finger must lift inside the item that is selected at that moment. A press on item 0 that
    // slides to item 1 and lifts there chooses item 1.
    auto released = [&](int i) { return m_nSelect == i && touches->isRegionUnClicked(&m_rItem[i], touch); };
    int result = 1;
    if (released(0))
        Ask(QUESTION_RESTART);
    else if (released(1))
        Ask(QUESTION_ITEM1);
    else if (released(2))
    {
        // Only noted here: the closed state reads the flag when the slide is over and then opens
        // the options instead of returning to the game.
        m_bGoOptions = true;
        EnterState(IGM_CLOSING);
        m_bHelp = false;
        PlaySound(MENU_SOUND_CONFIRM);
    }
    else if (!m_bMiniGame && released(3))
        Ask(QUESTION_QUIT);
    else if (!m_bMiniGame && released(4))
    {
        m_bHelp = true;
        m_Help.Open();
        Select(4);
        PlaySound(MENU_SOUND_CONFIRM);
    }
    else if (touches->isRegionUnClicked(&m_rResume, touch))
    {
        m_bGoOptions = false;
        PlaySound(SOUND_UNPAUSE);
        EnterState(IGM_CLOSING);
        m_bHelp = false;
    }
    else
        result = 0;
    // The branches above only ask a question, open help or start the closing slide, so the menu
    // still exists here. Without a result the finger stays remembered.
    if (result)
        m_pTouch = nullptr;
    return result;
}

// Returns 1 for yes, -1 for the other answer and 0 while undecided. A release plays the press
// animation at the chosen button, and Render clears m_bPressRunning when it ends; the box is
// passed that flag on each call and gives the final answer through report. A release during the
// animation does not start it again.
int CGameMenu_InGameNew::UpdateYESNO()
{
    CMenuChoiceBox::SEvent event;
    m_YesNo.Update(m_pGame ? m_pGame->GetMouseEventManager() : nullptr, m_bPressRunning, event);
    if (event.report)
        return event.report == 1 ? 1 : -1;
    if (event.released)
    {
        PlaySound(MENU_SOUND_CONFIRM);
        if (!m_bPressRunning && m_pPress)
        {
            m_pPress->StartAnim(m_pMenuSprite, menu_common::CLICK_ANIM, event.released == 1 ? -225 : -40, 209, 0);
            m_bPressRunning = true;
        }
    }
    return 0;
}

void CGameMenu_InGameNew::UpdateHelp()
{
    // m_pGame is not tested, because UpdatePadEvent has already returned when there is no game or
    // no touch manager.
    if (m_Help.Update(m_pGame->GetMouseEventManager()))
        PlaySound(MENU_SOUND_BROWSE);
}

// The casts are unchecked and rely on m_bMiniGame matching the session. In a mini-game, restart
// hands over its argument before stopping with 12, and the other question stops with 11. In play,
// the work goes through the object manager and the session.
void CGameMenu_InGameNew::CarryOut(int question)
{
    if (m_bMiniGame)
    {
        if (question == QUESTION_RESTART)
        {
            static_cast<CGameMiniGame*>(m_pSession)->SetNextMiniGame(m_nRestartArgument);
            m_pSession->StopGameWndSession(12);
        }
        else
            m_pSession->StopGameWndSession(11);
        return;
    }
    CGamePlay* play = static_cast<CGamePlay*>(m_pSession);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CGameObjectManager* objects = ai ? ai->GetGameObjectManager() : nullptr;
    const int stage = objects ? objects->GetCurrentStageID() : 0;
    switch (question)
    {
    case QUESTION_RESTART:
        // This one stage is loaded again from entry 0. In the other stages restart keeps the scene
        // and sends the hero back to the checkpoint.
        if (stage == STAGE_RELOADED_ON_RESTART)
        {
            Exit();
            play->m_bReadyGo = 0;
            if (objects)
            {
                objects->LoadStatus(0);
                objects->SetLoadScene(stage, 0, false);
            }
            m_pGame->SetCheckpointResumeMode(2);
            break;
        }
        // The hero respawns at its checkpoint once the iris has closed, and that respawn opens the iris again:
        // without the request the screen stays closed and the HUD, pause button included, stays deaf.
        if (CActor_Hero* hero = ai && ai->GetActorsManager() ? ai->GetActorsManager()->GetHero() : nullptr)
            hero->m_bDeathHandled = 1;
        if (CBlackScreen* black = m_pGame->GetBlackScreen())
            black->EnterState(BLACK_STATE_LEVEL_CLOSE, true);
        play->RestartFromCheckPoint();
        Exit();
        break;
    case QUESTION_ITEM1:
        Exit();
        play->m_bReadyGo = 0;
        if (objects)
        {
            objects->LoadStatus(1);
            m_pGame->SetCheckpointResumeMode(2);
            // Loads the current stage at the entry in use, where the reload under restart passes
            // entry 0.
            objects->SetLoadScene(stage, objects->GetCurrentEntry(), true);
        }
        break;
    case QUESTION_QUIT:
        if (objects)
            objects->LoadStatus(1);
        m_pGame->SetCheckpointResumeMode(2);
        m_pSession->StopGameWndSession(1);
        break;
    default:
        break;
    }
}

void CGameMenu_InGameNew::Render()
{
    DrawBackGround(100);
    // -1 comes only from the end of the closing slide.
    if (Update() == -1)
        return; // the menu may be gone
    if (m_nState == IGM_OPENING || m_nState == IGM_CLOSING)
        m_pPanel->Draw();
    else if (m_nState == IGM_HOLD)
        RenderForStateHold();
    if (m_bPressRunning)
    {
        // Drawn before it is advanced, so the first frame is seen too. Clearing the flag at the
        // end allows the next press to start the animation.
        m_pPress->Draw();
        m_pPress->Update();
        if (m_pPress->IsAnimOver())
            m_bPressRunning = false;
    }
}

void CGameMenu_InGameNew::RenderForStateHold()
{
    const int base = m_bMiniGame ? 84 : 38;
    // The panel has one picture for each selection: item 2 gives frame 40 in play and 86 in a
    // mini-game. With nothing selected, -1 gives 37 or 83.
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(base + m_nSelect, 0, 320);
    RenderMenuItem();
    if (m_pMenuSprite)
        m_pMenuSprite->PaintFrame(m_bResumePressed ? 70 : 69, 0, 320);
    // Question and help are painted after the panel and the items so that they lie on top.
    if (m_nQuestion != QUESTION_NONE)
        RenderYESNO();
    if (m_bHelp)
        RenderHelp();
}

void CGameMenu_InGameNew::RenderYESNO()
{
    DrawBackGround(172);
    static const int text[2][4] = {{0, 1141, 1123, 1124}, {0, 1143, 1124, 1124}};
    if (m_pStringManager)
        m_pStringManager->DrawPage(9, text[m_bMiniGame ? 1 : 0][m_nQuestion], 240, 115, 1, 450);
    if (m_pMenuSprite)
    {
        m_pMenuSprite->PaintFrame(46, -260, 220);
        m_pMenuSprite->PaintFrame(46, -90, 220);
    }
    m_YesNo.DrawLabels();
}

void CGameMenu_InGameNew::RenderHelp()
{
    m_Help.Render(m_pGame, m_pStringManager);
}

// Deletes the two instances made by Initialize and clears the pointers, so the destructor's call
// after an earlier Release deletes nothing twice.
void CGameMenu_InGameNew::Release()
{
    CGameMenuBase::Release();
    delete m_pPanel;
    delete m_pPress;
    m_pPanel = m_pPress = nullptr;
}
