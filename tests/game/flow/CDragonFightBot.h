// Plays the dragon's air arena the way a player would, through the touch keys only: the hero walks onto a stone lying
// about (a placed one, or one the ally throws to his feet), which he picks up, and throws it at the dragon with the
// attack button, until the dragon's second fall moves play to its ground arena.
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

class CGame;

class CDragonFightBot : public IStageBot
{
public:
    explicit CDragonFightBot(CGame* game) : m_pGame(game), m_Fingers(game) {}

    void Drive() override;
    //! The dragon's phase and hit points, and the stones thrown.
    std::string Report() const override;

private:
    CGame* m_pGame;
    CTouchFingers m_Fingers;
    int m_nThrows = 0;
    int m_nPhase = -1;
    int m_nDragonHP = 0;
};
