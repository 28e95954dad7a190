// Play on one of the levels' walking stages with the hero moved by hand: held in place, kept whole, or taken along
// the camera route as a walk would take him, the camera following him.
#pragma once

#include "tests/game/flow/PlayFixture.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"

#include <functional>

class LevelStagePlayFixture : public PlayFixture
{
protected:
    //! Into play on the stage, past its loading screen, on the null driver; the hero's hit points now are whole.
    void startOn(int stage)
    {
        useNullDriver();
        enterStage(stage, 0);
        tapIntoPlay();
        ASSERT_FALSE(play()->IsLoading());
        m_pActors = m_game->GetAIManager()->GetActorsManager();
        m_pCamera = m_game->GetAIManager()->GetGameCamera();
        m_pHero = m_pActors->GetHero();
        ASSERT_NE(m_pHero, nullptr);
        ASSERT_NE(m_pCamera, nullptr);
        m_nWholeHP = m_pHero->m_nHP;
    }

    //! The hero kept whole at (x, z) for at most some frames, the camera following, until done says so (a blow
    //! shows in his hit points until the next frame); whether it did.
    bool holdHeroAt(
        float x, float z, int frames, const std::function<bool()>& done = [] { return false; })
    {
        for (int f = 0; f < frames; ++f)
        {
            m_pHero->m_vPos.X = x;
            m_pHero->m_vPos.Z = z;
            m_pHero->m_nHP = m_nWholeHP;
            m_pCamera->FindNextWP();
            frame();
            if (done())
                return true;
        }
        return done();
    }

    //! The hero goes on along the camera route, 100 a frame, as far as x, the camera stepping along the route as
    //! for a walk; the frames stop as soon as done says so. Whether it did.
    bool walkAlongTheWay(
        float x, const std::function<bool()>& done = [] { return false; })
    {
        irr::core::vector3df at = m_pHero->m_vPos;
        for (int i = 0; i < m_pCamera->m_nNodeCount && at.X < x; ++i)
        {
            const _CameraWayPointNode* node = m_pCamera->GetCameraWayPointByIndex(i);
            if (!node || node->vPos.X <= at.X)
                continue;
            // The point of the leg towards this node that lies at x, or the node itself.
            irr::core::vector3df to(node->vPos.X, at.Y, node->vPos.Z);
            if (to.X > x)
                to = at + (to - at) * ((x - at.X) / (to.X - at.X));
            while (at.getDistanceFrom(to) > 1.0f)
            {
                irr::core::vector3df step = to - at;
                if (step.getLength() > 100.0f)
                    step.setLength(100.0f);
                at += step;
                if (holdHeroAt(at.X, at.Z, 1, done))
                    return true;
            }
        }
        return done();
    }

    CActorsManager* m_pActors = nullptr;
    CGameCamera* m_pCamera = nullptr;
    CActor_Hero* m_pHero = nullptr;
    int m_nWholeHP = 0;
};
