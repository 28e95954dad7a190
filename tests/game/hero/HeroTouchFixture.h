// The hero on his test stage steered through the game: the game's touch queue feeds the on-screen direction pad (the
// pad type the fixture sets), whose keys and angle the hero reads.
#pragma once

#include "tests/game/hero/HeroStage.h"

#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CTouchPad.h"

#include "tests/game/flow/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hero_test
{

class CHeroTouchFixture : public GameFixture
{
protected:
    //! The stage the hero stands on (the default test stage unless a test says otherwise).
    virtual SHeroStageOptions StageOptions() const { return SHeroStageOptions(); }

    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_pGame = &startGame();
        m_s = std::max(GetWidthProportion(), GetHeightProportion());
        m_pStage = std::make_unique<CHeroStage>(StageOptions());
        m_pPad = std::make_unique<CGamePad>(m_pGame);
        m_pPad->m_pActorsManager = &m_pStage->m_Actors;
        m_pPad->Init();
        m_pPad->m_nPadType = CGamePad::PAD_TYPE_D;
        CTestHero* hero = m_pStage->hero;
        hero->m_pPad = m_pGame->GetPad();
        hero->m_pGamePad = m_pPad.get();
    }

    void TearDown() override
    {
        m_pPad.reset();
        m_pStage.reset();
        GameFixture::TearDown();
    }

    //! The smallest screen pixel whose scaled position reaches layout coordinate v.
    int Px(double v) const
    {
        int p = static_cast<int>(std::floor(v / m_s)) - 1;
        while (m_s * static_cast<float>(p) < static_cast<float>(v))
            ++p;
        return p;
    }

    CMouseEventManager& Events() { return *m_pGame->GetMouseEventManager(); }

    //! One game frame of 30 ms: the pad reads the queue, keys age, the hero steps; then the queue is emptied.
    void Frame()
    {
        m_pPad->Update();
        m_pGame->GetPad()->UpdateKeyStatus();
        CTestHero* hero = m_pStage->hero;
        ++hero->m_nFrame;
        hero->m_fFrameTime = 30.0f;
        hero->Update();
        Events().Clear();
        m_pGame->GetTouchPad()->Clear();
    }

    CGame* m_pGame = nullptr;
    std::unique_ptr<CHeroStage> m_pStage;
    std::unique_ptr<CGamePad> m_pPad;
    float m_s = 1.0f;
};

} // namespace hero_test
