// The chain witch beside the real hero on the hero's small stage: she stands 1000 in front of him, with a clip
// timeline of her own; a frame runs the hero, then her.
#pragma once

#include "game/enemies/CEnemy_WitchChain.h"
#include "game/level/CGameObjectManager_Actor.h"

#include "tests/game/hero/HeroStage.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace witch_test
{

//! The witch with a clip timeline whose clips end after m_nClipLength ms.
class CWitchChainProbe : public CEnemy_WitchChain
{
public:
    CWitchChainProbe()
    {
        AllocateProperties(10);
        m_nType = 104;
        m_bActive = 1;
        m_bVisible = 1;
    }
    bool IsAnimationEnd() override { return m_nAnimTime >= m_nClipLength; }
    int m_nClipLength = 1000;
};

//! The stage with the hero at the origin facing -z and the witch 1000 in front of him.
class CWitchChainRig
{
public:
    //! collision: the stage to stand on (empty: the hero's stage).
    explicit CWitchChainRig(int mode, std::vector<uint8_t> collision = {})
        : m_Stage(Options(mode, std::move(collision)))
    {
        m_Record.m_pManager = &m_Stage.m_Objects;
        witch = m_Stage.Add(new CWitchChainProbe());
        witch->m_pLevelObject = &m_Record;
        witch->m_pTimeline = &m_Timeline;
        witch->m_vPos.set(0.0f, 0.0f, -1000.0f);
        witch->m_vHomePos = witch->m_vPos;
        witch->m_nPatrolParam = 500;
        witch->m_pProperty[0] = 30;
    }
    ~CWitchChainRig()
    {
        witch->m_pLevelObject = nullptr;
        witch->m_pTimeline = nullptr;
    }
    CWitchChainRig(const CWitchChainRig&) = delete;
    CWitchChainRig& operator=(const CWitchChainRig&) = delete;

    static hero_test::SHeroStageOptions Options(int mode, std::vector<uint8_t> collision)
    {
        hero_test::SHeroStageOptions o;
        o.Mode = mode;
        o.Collision = std::move(collision);
        return o;
    }
    int Ms() const { return m_Stage.FrameMs(); }
    //! One frame (keys going down and up before it): the hero, then the witch.
    void Frame(std::initializer_list<int> down = {}, std::initializer_list<int> up = {})
    {
        m_Stage.Frame(down, up);
        witch->m_fFrameTime = static_cast<float>(Ms());
        witch->Update();
    }
    //! Frames until the witch is in state (at most limit); the frames run.
    int FramesUntil(int state, int limit)
    {
        for (int n = 1; n <= limit; ++n)
        {
            Frame();
            if (witch->m_eState == state)
                return n;
        }
        return -1;
    }
    bool HeroAsked(int state, int a) const
    {
        for (const auto& s : m_Stage.hero->m_States)
            if (s.State == state && s.A == a)
                return true;
        return false;
    }

    hero_test::CClipTimeline m_Timeline{0, 1000};
    CGameObject_Actor m_Record;
    hero_test::CHeroStage m_Stage;
    CWitchChainProbe* witch = nullptr;
};

} // namespace witch_test
