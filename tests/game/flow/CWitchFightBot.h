// Plays the flying witch's arena the way a player would, through the touch keys only: each frame it reads where she
// flies and answers with the stick and the jump and attack buttons. It runs for the place on her loop just ahead of
// her, round the electric nets rather than through them, and while she skims the ground near him and takes blows it
// jumps and strikes at the top of the jump, until her hit points are gone.
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

#include "engine/core/vector3d.h"

class CBoss_WitchFly;
class CActor_Hero;
class CGame;

class CWitchFightBot : public IStageBot
{
public:
    explicit CWitchFightBot(CGame* game);

    void Drive() override;
    std::string Report() const override;

private:
    //! The place on her loop ahead of her, off the nets, that he reaches from where he is before she does.
    irr::core::vector3df Ahead(const CBoss_WitchFly* boss, const irr::core::vector3df& from) const;
    //! Where to run for a place: the place itself, or a corner round a net in the way.
    irr::core::vector3df Around(const irr::core::vector3df& from, const irr::core::vector3df& to) const;
    //! Whether she is low enough, near enough and open to blows for a jump attack begun now.
    bool CanStrike(CBoss_WitchFly* boss, const CActor_Hero* hero) const;

    CGame* m_pGame;
    CTouchFingers m_Fingers;
    //! The ground he stands on, read while he is on it.
    float m_fGround = 0.0f;
    bool m_bGroundKnown = false;
    //! His top running pace and her pace along her loop (per frame), from where each was in the last frame.
    float m_fHeroStep = 20.0f;
    float m_fHerStep = 20.0f;
    irr::core::vector3df m_vHeroWas;
    irr::core::vector3df m_vTraceWas;
    bool m_bSeen = false;
    //! 0: on the ground; 1: the jump pressed, rising; 2: the strike pressed.
    int m_nPhase = 0;
    int m_nPhaseFrames = 0;
    int m_nJumps = 0;
    int m_nStrikes = 0;
    //! Her state and hit points last seen, and the hero's lowest hit points, for the report.
    int m_nState = -1;
    int m_nHP = -1;
    int m_nLowestHP = -1;
};
