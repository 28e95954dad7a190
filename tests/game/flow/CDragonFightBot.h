// Plays the dragon's two arenas the way a player would, through the touch keys only. In the air arena the hero walks
// onto a stone lying about (a placed one, or one the ally throws to his feet), which he picks up, and throws it at
// the dragon with the attack button, until its second fall moves play to its ground arena. There he punches its
// body, and in its last phase the hand it shows, keeping clear of its stomps and dives and ducking in by its body
// while a swipe sweeps the ground before it; a stone he walks onto on the way he throws as well.
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

class CActor_Hero;
class CBoss_Dragon;
class CGame;
class CGameCamera;

class CDragonFightBot : public IStageBot
{
public:
    explicit CDragonFightBot(CGame* game) : m_pGame(game), m_Fingers(game) {}

    void Drive() override;
    //! The dragon's phase and hit points, the stones thrown and the punches.
    std::string Report() const override;

private:
    void DriveInTheAir(CActor_Hero* hero, const CGameCamera* camera);
    void DriveOnTheGround(CActor_Hero* hero, CBoss_Dragon* dragon, const CGameCamera* camera);

    CGame* m_pGame;
    CTouchFingers m_Fingers;
    int m_nThrows = 0;
    int m_nPunches = 0;
    int m_nPhase = -1;
    int m_nDragonHP = 0;
};
