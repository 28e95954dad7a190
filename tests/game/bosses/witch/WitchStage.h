// The flying witch's arena of the shared demo bundle in play (stage 22: level ground, the hero, the witch of variant 1
// over her loop of four way points, two nets of four posts) with the real hero put where the test says before every
// frame; the game's own makers, the generator as the game object starts it.
#pragma once

#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CBoss_WitchFly.h"
#include "game/bosses/projectiles/CActor_EleNet.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "tools/content/CDemoWitchBoss.h"

#include <gtest/gtest.h>

#include <vector>

namespace witch_stage
{

using irr::core::vector3df;
using Arena = content::CDemoWitchBoss;

//! Keeps the warnings logged while it lives.
using CWarnings = parabola_stage::CLogLines;

inline vector3df ChainPoint(int k)
{
    return vector3df(static_cast<float>(Arena::WITCH_CHAIN[k][0]), static_cast<float>(Arena::WITCH_CHAIN[k][1]),
                     static_cast<float>(Arena::WITCH_CHAIN[k][2]));
}

inline vector3df WitchStart()
{
    return vector3df(static_cast<float>(Arena::WITCH_AT[0]), static_cast<float>(Arena::WITCH_AT[1]),
                     static_cast<float>(Arena::WITCH_AT[2]));
}

//! The stage in play. mode: 1 for 30 ms frames, 0 for 60 ms.
class CWitchStage : public enemy_play::CEnemyPlayStage
{
public:
    explicit CWitchStage(int mode) : CEnemyPlayStage(Arena::STAGE, mode)
    {
        m_Game.CreateStageRecords();
        if (hero)
            Script(vector3df(static_cast<float>(Arena::HERO_AT[0]), 0.0f, static_cast<float>(Arena::HERO_AT[1])));
    }

    CBoss_WitchFly* Witch() const { return dynamic_cast<CBoss_WitchFly*>(Actor(Arena::WITCH_ID)); }
    CActor_EleNet* Net(int id) const { return dynamic_cast<CActor_EleNet*>(Actor(id)); }
    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }

    //! Where the hero stands from now on; he is put there, full of health and waiting, before every frame.
    void Script(const vector3df& at)
    {
        m_vHeroAt = at;
        Place();
    }
    void Step()
    {
        Place();
        Frame();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    //! Frames until the witch is in state (at most limit); the frames it took, or -1.
    int StepsUntil(int state, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Step();
            if (Witch()->GetState() == state)
                return i;
        }
        return -1;
    }

    //! The witch back waiting where she is (her own record reloaded), then woken by the script's activation.
    void Rewake(CBoss_WitchFly* witch)
    {
        unsigned char record[20];
        int size = 0;
        witch->Save(record, &size);
        witch->Load(record, &size);
        witch->METHOD_ACTIVATE(1);
    }

    //! The loaded stage's witch rewoken (null when the stage or she is missing).
    CBoss_WitchFly* Rewoken()
    {
        CBoss_WitchFly* witch = m_bLoaded ? Witch() : nullptr;
        if (witch)
            Rewake(witch);
        return witch;
    }

    //! Her chain cut after its last corner (the arena closes it into a loop); false when that corner is missing.
    bool OpenChain()
    {
        CGameObject_WayPoint* last = m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromID(
            Arena::WITCH_FIRST_POINT + Arena::WITCH_POINTS - 1);
        if (!last)
            return false;
        last->m_Record.Link = -1;
        return true;
    }

    //! The run-time actors of a spawn id now in the manager.
    template <class T> std::vector<T*> Made(int type) const
    {
        std::vector<T*> made;
        CActorsManager* actors = Actors();
        for (int i = actors->m_nPlacedCount; i < actors->m_nActorCount; ++i)
            if (CActorBase* a = actors->m_ppActors[i])
                if (a->m_nType == type && a->IsActivate())
                    if (T* t = dynamic_cast<T*>(a))
                        made.push_back(t);
        return made;
    }

    //! A blow of the hero of damage on whatever his box at the witch's body meets, through the actors manager.
    int Blow(int damage)
    {
        CBoss_WitchFly* witch = Witch();
        const vector3df body = witch->m_vPos + vector3df(0.0f, 1200.0f, 0.0f);
        irr::core::aabbox3df box(body - vector3df(50.0f, 50.0f, 50.0f), body + vector3df(50.0f, 50.0f, 50.0f));
        ATTACK_PARAM hit = hero->MakeHit(ATTACK_TYPE_NORMAL, damage);
        hit.Attacker = hero;
        return Actors()->CheckAttckByAttackBox(&box, hero, &hit, nullptr, -1, -1);
    }

    //! Fills the actor table with idle run-time actors until room is left for room more.
    void FillActorTable(int room)
    {
        CActorsManager* a = Actors();
        while (a->m_nActorCount < CActorsManager::MAX_ACTORS - room)
        {
            CActorBase* idle = new CActorBase();
            idle->SetActive(true);
            a->m_ppActors[a->m_nActorCount++] = idle;
            ++a->m_nTempCount;
        }
    }

    vector3df m_vHeroAt;

private:
    void Place()
    {
        hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = hero->m_vPrevFootPos = m_vHeroAt;
        hero->m_nHP = 100;
    }
};

} // namespace witch_stage
