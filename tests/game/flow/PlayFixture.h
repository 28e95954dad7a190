// A game in play on one of the demo's stages (stage 0 unless told) on a virtual clock, with helpers that run frames and
// touch the screen.
#pragma once

#include "tests/game/flow/GameFixture.h"

#include "game/actors/CActorBase.h"
#include "game/flow/CGamePlay.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "game/input/CTouchPad.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/system/CIrrDevice.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <vector>

class PlayFixture : public GameFixture
{
protected:
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::setSystemClock(nullptr);
        if (m_bNullDriver)
            CIrrDevice::SetDriverType(irr::video::EDT_OGLES1);
    }

    //! Plays on the engine's null driver, so that the scene manager loads the actors' models and their clips run and
    //! end (with the default driver and no screen, actors stand without models). Call before entering play.
    void useNullDriver()
    {
        CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        m_bNullDriver = true;
    }

    //! Enters play on stage 0 and runs the loading steps until the stage is ready (the loading screen waits).
    CGamePlay* enterPlay() { return enterStage(0, 0); }
    //! Enters play on a stage at an entry point (stage 1 is level 1's second); its loading steps run in the frames
    //! that follow.
    CGamePlay* beginStage(int stage, int entry)
    {
        platform::setSystemClock(&m_clock);
        startGame();
        finishLoading();
        m_game->SetStageToPlay(stage, entry);
        m_game->EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        return play();
    }
    //! Enters play on a stage at an entry point and runs the loading steps until the stage is ready (the loading
    //! screen waits).
    CGamePlay* enterStage(int stage, int entry)
    {
        beginStage(stage, entry);
        for (int i = 0; i < 200 && !play()->IsStageReady(); ++i)
            frame();
        EXPECT_TRUE(play()->IsStageReady());
        return play();
    }
    //! Past the loading screen, with the report the demo stage asks for at once closed again.
    CGamePlay* enterRunningPlay()
    {
        enterPlay();
        tapAt(240, 180);
        dismissReport();
        return play();
    }
    //! Presses the pause key and waits until the pause menu is interactive; null when it did not open.
    CGameMenu_InGameNew* openPauseMenu()
    {
        m_game->GetTouchPad()->UnTouch(CGamePlay::PAUSE_KEY);
        frame();
        auto* menu = static_cast<CGameMenu_InGameNew*>(play()->GetGameMenuScreen());
        for (int i = 0; i < 20 && menu && menu->GetState() != CGameMenu_InGameNew::IGM_HOLD; ++i)
            frame();
        return menu;
    }
    //! Takes the demo stage's guard (record 6, the only member of its enemy group) out of play, as beating it does;
    //! the group's script then asks for the level report.
    void beatTheGuard()
    {
        CAIManager* ai = m_game->GetAIManager();
        CGameObjectManager* objects = ai ? ai->GetGameObjectManager() : nullptr;
        CGameObject_Actor* guard = objects ? objects->GetActorObject(6) : nullptr;
        ASSERT_NE(guard, nullptr);
        ASSERT_NE(guard->m_pActor, nullptr);
        guard->m_pActor->SetActive(false);
    }
    //! Beats the guard and closes the report its group's script asks for, so that play runs on.
    void dismissReport()
    {
        beatTheGuard();
        for (int i = 0; i < 5; ++i)
            frame();
        if (play()->GetGameMenu() == GAMEMENU_REPORT_RESULT)
        {
            play()->m_bReportPending = false;
            play()->EnterGameMenu(-1, 0);
            play()->Resume();
        }
    }
    CGamePlay* play() { return static_cast<CGamePlay*>(m_game->GetSession(GAMESTATE_GAMEPLAY)); }
    //! The actors of the stage's groups: the enemies whose defeat its end counts.
    std::vector<const CActorBase*> groupMembers()
    {
        std::vector<const CActorBase*> members;
        CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
        const CGameObjectManager_ActorsGroup* groups = objects->m_pActorsGroups;
        for (int g = 0; groups && g < groups->m_nCount; ++g)
            if (const CGameObject_ActorsGroup* group = groups->m_ppGroups[g])
                for (int m = 0; m < group->m_Record.MemberCount; ++m)
                    if (const CGameObject_Actor* member = objects->GetActorObject(group->m_Record.Members[m]))
                        members.push_back(member->m_pActor);
        return members;
    }
    void frame(uint32_t ms = 31)
    {
        m_clock.advance(ms);
        m_game->OnMainLoop();
    }
    //! Screen pixels of a layout position (the queue scales by 480 / 1024 here).
    static int px(int layout) { return (layout * 1024 + 479) / 480; }
    //! Down in one frame, up in the next, at a layout position.
    void tapAt(int x, int y)
    {
        m_game->GetMouseEventManager()->PadTouchEvent(px(x), px(y), kFinger);
        frame();
        m_game->GetMouseEventManager()->PadUntouchEvent(px(x), px(y), kFinger);
        frame();
    }

    //! Frames, tapping the loading screen once the stage is ready, until play is on.
    void tapIntoPlay()
    {
        for (int i = 0; i < 400 && play()->IsLoading(); ++i)
            if (play()->IsStageReady())
                tapAt(240, 180);
            else
                frame();
    }

    //! Play on stage 0, then a level script's stage change to another stage, shown with the full loading screen;
    //! false when the change's loading did not start.
    bool changeStageInPlay(int stage)
    {
        enterStage(0, 0);
        tapIntoPlay();
        CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
        if (play()->IsLoading())
            return false;
        objects->SetLoadScene(stage, 0, true);
        for (int i = 0; i < 200 && !objects->IsLoading(); ++i)
            frame();
        return objects->IsLoading();
    }

    platform::CVirtualClock m_clock;
    bool m_bNullDriver = false;
    static inline int s_finger = 0;
    static inline void* const kFinger = &s_finger;
};
