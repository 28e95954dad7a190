// A witch on the hero's stage for the witches' stage tests: placed through a level record, without a model, playing on
// a clip timeline the test moves, with what she lets go caught as it comes; the hero is the stage's real hero.
#pragma once

#include "tests/game/hero/HeroStage.h"

#include "game/enemies/CActor_Enemy.h"

#include <initializer_list>
#include <vector>

namespace witch_stage
{

//! What a witch lets go: each caster set-up of the awaited spawn id, with the stage frame it came in.
class CCastCatcher : public CActorBase, public ICasterSetup
{
public:
    struct SCast
    {
        int Frame;
        irr::core::vector3df From, To;
    };

    void InitForCaster(const SCasterSetup& setup) override { s_Casts.push_back({s_nFrame, setup.vFrom, setup.vTo}); }

    //! The spawn-id factory: a catcher for the awaited id, nothing for any other.
    static CActorBase* Make(int id) { return id == s_nSpawnId ? new CCastCatcher() : nullptr; }

    static inline std::vector<SCast> s_Casts;
    static inline int s_nFrame = 0;
    static inline int s_nSpawnId = -1;
};

//! A witch kind without a model: her timeline a clip timeline from start, her long clip ending after 1000 ms of her
//! clip time and every other clip after 90 ms.
template <class TWitch> struct SWitchProbe : TWitch
{
    SWitchProbe(int longClip, int start) : m_nLongClip(longClip), m_Clock(start, 100000)
    {
        this->m_pTimeline = &m_Clock;
    }
    bool IsAnimationEnd() override { return this->m_nAnimTime >= (this->m_nCurAnim == m_nLongClip ? 1000 : 90); }

    int m_nLongClip;
    hero_test::CClipTimeline m_Clock;
};

//! The hero's stage (the hero at (heroX, 0, heroZ), the origin unless told) with a witch placed through a level
//! record of a type, a place, where she looks and her properties; her casters of castId are caught.
template <class TProbe> struct SPlacedWitch
{
    //! Declared first: the stage deletes the witch, who reaches the level through her record.
    CGameObject_Actor Record;
    hero_test::CHeroStage Stage;
    TProbe* Witch = nullptr;
    int Frame = 0;

    SPlacedWitch(int mode, TProbe* witch, int type, const irr::core::vector3df& at, const irr::core::vector3df& lookAt,
                 const std::vector<int>& properties, int castId, int heroX = 0, int heroZ = 0)
        : Stage(HeroOptions(mode, heroX, heroZ))
    {
        CCastCatcher::s_nSpawnId = castId;
        CCastCatcher::s_Casts.clear();
        CActorBase::SetFactories(nullptr, &CCastCatcher::Make);
        Stage.m_Actors.m_pAIManager = &Stage.m_AI;
        Record.m_pManager = &Stage.m_Objects;
        Record.m_Record.Type = type;
        const float place[3] = {at.X, at.Y, at.Z}, look[3] = {lookAt.X, lookAt.Y, lookAt.Z};
        for (int i = 0; i < 3; ++i)
        {
            Record.m_Record.Pos[i] = static_cast<int>(place[i]);
            Record.m_Record.LookAt[i] = static_cast<int>(look[i]);
        }
        Record.m_Record.Active = 1;
        Record.m_Record.PropertyCount = static_cast<int>(properties.size());
        Record.m_pProperties = new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            Record.m_pProperties[i] = properties[i];
        Witch = Stage.Add(witch);
        Witch->m_pLevelObject = &Record;
        Record.m_pActor = Witch;
        Witch->Initialize();
        // No scene manager on this stage, so no model: the set-up leaves her out of play; she plays on the probe's
        // timeline all the same.
        Witch->SetActive(true);
        Witch->m_bNoCameraClip = 1; // no camera on this stage: she is in view throughout
        Witch->SetVisiable(true);
    }
    ~SPlacedWitch()
    {
        CActorBase::SetFactories(nullptr, nullptr);
        CCastCatcher::s_Casts.clear();
        CCastCatcher::s_nSpawnId = -1;
    }
    SPlacedWitch(const SPlacedWitch&) = delete;
    static hero_test::SHeroStageOptions HeroOptions(int mode, int heroX, int heroZ)
    {
        hero_test::SHeroStageOptions o;
        o.Mode = mode;
        o.X = heroX;
        o.Z = heroZ;
        return o;
    }
    SPlacedWitch& operator=(const SPlacedWitch&) = delete;

    //! One frame: the hero (with the keys), then the witch.
    void Step(std::initializer_list<int> down = {}, std::initializer_list<int> up = {})
    {
        CCastCatcher::s_nFrame = ++Frame;
        Stage.Frame(down, up);
        if (Witch->IsActivate())
        {
            Witch->m_fFrameTime = static_cast<float>(Stage.FrameMs());
            Witch->Update();
        }
    }
};

} // namespace witch_stage
