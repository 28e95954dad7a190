// Beats one enemy with stones the way a player would, through the touch keys only: the hero walks a route of places
// over the ground, then onto the nearest stone lying free (walking onto it picks it up), turns towards the enemy and
// throws once it is within a throw's reach. A stone that misses comes to rest and lies free again; he goes for the
// nearest one anew until the enemy stops taking hits. He jumps when he has come no nearer where he heads for a
// while, but never with a stone in hand (a jump drops it).
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

#include "engine/core/vector3d.h"

#include <vector>

class CActorBase;
class CActor_Hero;
class CGame;
class CGameCamera;

class CStoneThrowBot : public IStageBot
{
public:
    //! route: places walked to in order (their heights unread); target: the enemy the stones are for.
    CStoneThrowBot(CGame* game, std::vector<irr::core::vector3df> route, CActorBase* target);

    void Drive() override;
    //! The route's places reached, the stones taken up and thrown, the jumps.
    std::string Report() const override;
    int Pickups() const { return m_nPickups; }
    int Throws() const { return m_nThrows; }

private:
    //! Steers towards a place; a jump (when allowed) once the hero has come no nearer it for a while.
    void HeadFor(const CActor_Hero* hero, const irr::core::vector3df& to, bool mayJump, const CGameCamera* camera);
    //! The stone lying free nearest the hero (null: none).
    const CActorBase* NearestFreeStone(const CActor_Hero* hero) const;

    CGame* m_pGame;
    std::vector<irr::core::vector3df> m_Route;
    CActorBase* m_pTarget;
    CTouchFingers m_Fingers;
    size_t m_nReached = 0;
    int m_nPickups = 0;
    int m_nThrows = 0;
    int m_nJumps = 0;
    int m_nLastHeroState = -1;
    //! Where the hero heads, the nearest he has come to it and when.
    irr::core::vector3df m_vHeading;
    float m_fBest = 0.0f;
    int m_nBestAt = 0;
};
