// Plays a stage the way a player would, through the touch keys only: each frame it reads where the hero, the camera
// route and the enemies are and answers with fingers on the floating stick and the attack and jump buttons.
// It walks the hero along the camera's main route to its end (where the stage's end band lies), strikes the enemies
// that come within reach, and jumps when the hero stops getting on (a step, a gap). It never moves the hero or
// touches the game's state otherwise.
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

#include "engine/core/vector3d.h"

class CActorBase;
class CGame;
class CGameCamera;

class CStageWalkBot : public IStageBot
{
public:
    //! What a stage asks of the bot beyond walking its route.
    struct SMoves
    {
        //! Strike the enemies that come within this reach (0: never strike).
        float StrikeReach = 320.0f;
        //! How far ahead along the route the hero heads for.
        float LookAhead = 500.0f;
        //! Frames without progress along the route before the hero jumps.
        int StallFrames = 12;
        //! Frames the jump button is held: the longer, the higher and farther.
        int JumpHold = 8;
        //! Heads for the stage's living enemies wherever they stand before walking on (a stage its enemies' defeat
        //! ends).
        bool Hunt = false;
    };

    CStageWalkBot(CGame* game, const SMoves& moves);

    void Drive() override;
    //! How far along the main route the hero has come (the route's length at its end), its jumps and strikes.
    std::string Report() const override;

private:
    //! The main route's point `along` its length from its start (past its end: on along its last leg), and the
    //! length at which the point nearest to at lies.
    irr::core::vector3df RoutePoint(float along, CGameCamera* camera) const;
    float RouteProgress(const irr::core::vector3df& at, CGameCamera* camera) const;

    CGame* m_pGame;
    SMoves m_Moves;
    CTouchFingers m_Fingers;
    float m_fProgress = 0.0f;
    float m_fRouteLength = 0.0f;
    float m_fBestProgress = -1.0f;
    int m_nBestAt = 0;
    int m_nJumps = 0;
    int m_nStrikes = 0;
    int m_nStrikeFreeAt = 0;
    //! The enemy struck at and the blows it took; the one walked past.
    const CActorBase* m_pTarget = nullptr;
    int m_nTargetStrikes = 0;
    const CActorBase* m_pIgnored = nullptr;
};
