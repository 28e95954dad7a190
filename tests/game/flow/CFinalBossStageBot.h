// Plays the final boss's arena with the fight bot that writes the final boss's replay (tools/fightbot): the bot's
// touches, timed on a clock of the fixed step, reach the game as the touch events of the frame they fall due in, as
// the program's replay would deliver them.
#pragma once

#include "tests/game/flow/IStageBot.h"
#include "tools/fightbot/CFinalBossBot.h"

#include "platform/CReplayScript.h"

#include <cstdint>
#include <vector>

class CGame;

class CFinalBossStageBot : public IStageBot
{
public:
    explicit CFinalBossStageBot(CGame* game) : m_pGame(game) {}

    void Drive() override;
    //! The bot's last notes, or why it gave up.
    std::string Report() const override;

private:
    CGame* m_pGame;
    CFinalBossBot m_Bot;
    //! The bot's touches not yet due, in the order it made them.
    std::vector<platform::SReplayEvent> m_Pending;
    std::vector<std::string> m_Notes;
    uint32_t m_nNowMs = 0;
};
