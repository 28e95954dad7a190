// The content-built stage of the falling stones, the birds, the particle decorations, the forest cart and the felled
// trunk, in play with the real hero in a frame mode (1: 30 ms, 0: 60 ms), with what its tests share.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/props/CActor_Bird.h"
#include "game/props/CActor_BlockTrunk.h"
#include "game/props/CActor_DropStone.h"
#include "game/props/CActor_DropStoneEmitter.h"
#include "game/props/CActor_Trolley.h"
#include "tools/content/CDemoFalling.h"

#include <vector>

namespace falling_test
{

inline irr::core::vector3df Place(const int (&at)[3])
{
    return irr::core::vector3df(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2]));
}

struct SFallingStage : enemy_play::CEnemyPlayStage
{
    explicit SFallingStage(int mode) : CEnemyPlayStage(content::CDemoFalling::STAGE, mode) {}

    template <class T> T* Prop(int id) const { return dynamic_cast<T*>(Actor(id)); }
    //! The run-time stones in play that started at a point.
    std::vector<CActor_DropStone*> StonesFrom(const irr::core::vector3df& start) const
    {
        std::vector<CActor_DropStone*> out;
        CActorsManager* actors = m_AI.GetActorsManager();
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (auto* stone = dynamic_cast<CActor_DropStone*>(actors->FindActor(i)))
                if (stone->IsActivate() && stone->m_vStart == start)
                    out.push_back(stone);
        return out;
    }
    //! The hero ready to take a blow: full health, waiting, not shielded by an earlier one.
    void FreshHero()
    {
        hero->SetState(HERO_STATE_WAIT, 0, 0);
        hero->m_nHP = 100;
        hero->m_nInvincible = 0;
    }
    //! An actor that the camera no longer sees (its camera-route nodes forgotten) or sees again.
    static void HideFromCamera(CActorBase* actor, _CameraWayPointNode* (&saved)[3])
    {
        for (int r = 0; r < 3; ++r)
        {
            saved[r] = actor->m_pRouteNode[r];
            actor->m_pRouteNode[r] = nullptr;
        }
    }
    static void ShowToCamera(CActorBase* actor, _CameraWayPointNode* const (&saved)[3])
    {
        for (int r = 0; r < 3; ++r)
            actor->m_pRouteNode[r] = saved[r];
    }
};

//! A stand-in for the hero that takes every hazard's blow and records it; its box is set by the test.
class CHitRecorder : public CActorBase
{
public:
    bool IsAttackAble(ATTACKTER_TYPE type) override
    {
        Asked.push_back(type);
        return Open;
    }
    irr::core::aabbox3df* GetBeAttackBox() override { return &Box; }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        Hits.push_back(*hit);
        HitFrames.push_back(Frame);
        return 0;
    }
    bool Open = true;
    int Frame = 0;
    //! Far from everything unless the test puts it somewhere.
    irr::core::aabbox3df Box{irr::core::vector3df(90000.0f, 90000.0f, 90000.0f)};
    std::vector<ATTACKTER_TYPE> Asked;
    std::vector<ATTACK_PARAM> Hits;
    std::vector<int> HitFrames;
};

//! Puts a recorder in the hero's place for the level's hazards until it goes (the real hero back).
class CHeroSwap
{
public:
    CHeroSwap(CGameObjectManager* objects, CActorBase* standIn) : m_pObjects(objects), m_pSaved(objects->m_pHero)
    {
        objects->m_pHero = standIn;
    }
    ~CHeroSwap() { m_pObjects->m_pHero = m_pSaved; }
    CHeroSwap(const CHeroSwap&) = delete;
    CHeroSwap& operator=(const CHeroSwap&) = delete;

private:
    CGameObjectManager* m_pObjects;
    CActorBase* m_pSaved;
};

} // namespace falling_test
