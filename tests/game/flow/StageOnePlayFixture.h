// Stage 1 in play on the null driver, with the set-up steps its mission tests share: the hero put beside an enemy,
// and an enemy beaten there through the game's own calls.
#pragma once

#include "tests/game/flow/PlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CAchievementManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include <cmath>

class StageOnePlayFixture : public PlayFixture
{
protected:
    CActorsManager* Actors() { return m_game->GetAIManager()->GetActorsManager(); }
    CActor_Hero* Hero() { return Actors()->GetHero(); }
    bool MissionDone() { return CAchievementManager::GetInstance()->IsStageMissionDone(0, 1); }
    //! Stage 1 in play past its loading screen, on the null driver (the enemies play their clips to their ends,
    //! death clips and bursts, only with their models loaded).
    CGamePlay* playStageOne()
    {
        useNullDriver();
        enterStage(1, 0);
        tapAt(240, 180);
        return play();
    }

    //! Puts the hero at a place (its height taken from the ground there) facing a point.
    void PlaceHero(float x, float z, const irr::core::vector3df& facing)
    {
        CActor_Hero* hero = Hero();
        float y = hero->m_vPos.Y;
        m_game->GetAIManager()->GetBackGround()->GetHeight(x, z, 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        hero->m_vPos = hero->m_vPrevPos = irr::core::vector3df(x, y, z);
        FaceHero(facing);
    }
    void FaceHero(const irr::core::vector3df& at)
    {
        CActor_Hero* hero = Hero();
        const int angle = CVectorHelper::DegreeFromCoordinate(at.X - hero->m_vPos.X, at.Z - hero->m_vPos.Z);
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = angle;
    }
    //! Puts the hero 300 beside an actor facing it: east, west, north or south of it, wherever the ground lies
    //! nearest the actor's height (not down a pit or a hole).
    void PlaceHeroBeside(const CActorBase* actor)
    {
        const irr::core::vector3df at = actor->m_vPos;
        const float sides[4][2] = {{300.0f, 0.0f}, {-300.0f, 0.0f}, {0.0f, 300.0f}, {0.0f, -300.0f}};
        int best = 0;
        float bestRise = 1e9f;
        for (int k = 0; k < 4; ++k)
        {
            float y = 0.0f;
            if (m_game->GetAIManager()->GetBackGround()->GetHeight(at.X + sides[k][0], at.Z + sides[k][1], 65535.0f,
                                                                  &y, nullptr, nullptr, nullptr, 0, nullptr) &&
                std::fabs(y - at.Y) < bestRise)
            {
                bestRise = std::fabs(y - at.Y);
                best = k;
            }
        }
        PlaceHero(at.X + sides[best][0], at.Z + sides[best][1], at);
    }
    //! A frame with the hero kept from harm: the enemies that strike him while he walks the stage must not end
    //! the play before it is done.
    void SafeFrame()
    {
        Hero()->m_nInvincible = 1000;
        frame();
    }

    //! Walks the hero a frame at a time, 100 a step, from (x0, z) to (x0, z1) on the ground.
    void WalkHero(float x, float z0, float z1)
    {
        const float step = z1 > z0 ? 100.0f : -100.0f;
        for (float z = z0; step > 0 ? z <= z1 : z >= z1; z += step)
        {
            PlaceHero(x, z, irr::core::vector3df(x, 0.0f, z + step));
            SafeFrame();
        }
    }

    //! Drives off the farmer, which only the roar drives off: the hero 300 from it and facing it roars, and stays
    //! while it runs. False when it cannot be scared there or has not left play within 600 frames.
    bool DriveOffBeside(CActor_Enemy* farmer)
    {
        PlaceHeroBeside(farmer);
        SafeFrame();
        FaceHero(farmer->m_vPos);
        if (!(farmer->m_fHeroDistance < 500.0f) || !farmer->IsCanbeScare())
            return false;
        Actors()->CheckRoarByHero();
        for (int f = 0; f < 600 && farmer->IsActivate(); ++f)
            SafeFrame();
        return !farmer->IsActivate();
    }

    //! Beats one enemy with the hero 300 beside it: a killing hit of the ordinary type from no attacker (the
    //! rogue dodges the hero's own blows, the defender blocks them from in front) whenever it takes one, and for
    //! the porcupine, which only a hit while it is dizzy hurts, a roar whenever it can be scared. Frames run until
    //! it has left play, or, with untilOut false, only until it has taken the blow that beats it (it lives no more
    //! or takes no more hits), its fall left to run; an enemy made during play is looked at no more once it is
    //! out. False when it has not within a minute.
    bool BeatBeside(CActor_Enemy* e, bool untilOut = true)
    {
        for (int f = 0; f < 2000; ++f)
        {
            if (!e->IsActivate())
                return true;
            PlaceHeroBeside(e);
            if (e->m_nType == 189 && e->IsCanbeScare())
            {
                e->CalculateToHeroDistance();
                Actors()->CheckRoarByHero();
            }
            if (e->IsActivate() && e->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            {
                ATTACK_PARAM hit;
                hit.Type = 0;
                hit.Damage = 30000;
                hit.Attacker = nullptr;
                e->BeAttacked(&hit);
                if (!untilOut && (!e->IsLiving() || !e->IsAttackAble(ATTACKTER_TYPE_COMBAT)))
                    return true;
            }
            if (!e->IsActivate())
                return true;
            SafeFrame();
        }
        return false;
    }
};
