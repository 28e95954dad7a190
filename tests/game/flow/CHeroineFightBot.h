// Plays the heroine boss's arena the way a player would, through the touch keys only: each frame it reads where she
// is and what she does and answers with the stick and the attack and jump buttons. It keeps near her, runs off and
// jumps clear of her dashes, her leaps' landings, her clones and her rings' bands, and strikes while her guard is
// down (her window, her hurt reeling) until her rounds are done and a last blow beats her.
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

#include "engine/core/vector3d.h"

class CBoss_Corla;
class CActor_Hero;
class CGame;

class CHeroineFightBot : public IStageBot
{
public:
    explicit CHeroineFightBot(CGame* game);

    void Drive() override;
    std::string Report() const override;

private:
    //! Whether her blows land now: her window, or her hurt reeling past its first moments; any after her last round.
    static bool Open(const CBoss_Corla* boss);
    //! Whether something of hers reaches the hero within the next frames, so that he must be in the air.
    bool MustJump(const CBoss_Corla* boss, const CActor_Hero* hero) const;
    void Jump();

    CGame* m_pGame;
    irr::core::vector3df m_vCentre;
    bool m_bCentreKnown = false;
    CTouchFingers m_Fingers;
    int m_nStrikeFreeAt = 0;
    int m_nStrikes = 0;
    int m_nJumps = 0;
    //! Her state and round last seen, and the hero's lowest hit points, for the report.
    int m_nState = -1;
    int m_nRound = 0;
    int m_nLowestHP = -1;
};
