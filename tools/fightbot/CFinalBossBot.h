// Plays the final boss's fight the way a player would, through the touch screen only: each game frame it reads where
// the hero, the goose, its summoned witches and the things lying about are, and answers with touches on the
// on-screen direction pad and the attack button. It then taps through the ending to the title. The touches it makes,
// timed on the run loop's clock, become a replay file that the program plays back the same way.
#pragma once

#include "platform/CReplayScript.h"

#include <cstdint>
#include <string>
#include <vector>

class CActor_Boss_TarvikPobo;
class CActor_Hero;

class CFinalBossBot
{
public:
    //! What the bot has reached.
    enum EStep
    {
        STEP_WAIT_FIGHT = 0,
        STEP_FIGHT,
        STEP_ENDING,
        STEP_TITLE,
        STEP_DONE,
    };

    //! Called once a presented frame at the clock's nowMs: the touches to make go to out, each due after nowMs (the
    //! frame's own callback has passed, so the program meets them at the same point of its loop); what happened, as
    //! comment lines for the replay, to notes.
    void Frame(uint32_t nowMs, std::vector<platform::SReplayEvent>& out, std::vector<std::string>& notes);

    EStep Step() const { return m_nStep; }
    //! Why the bot gave up (empty while it plays).
    const std::string& Failure() const { return m_Failure; }

private:
    // Each makes touches due from at on.
    void Fight(uint32_t at, CActor_Boss_TarvikPobo* boss, CActor_Hero* hero, std::vector<platform::SReplayEvent>& out);
    //! Holds the stick so that the hero heads for the world direction of facing (a 16-bit angle); -1 lets go.
    void Steer(uint32_t at, int facing, CActor_Hero* hero, std::vector<platform::SReplayEvent>& out);
    //! A short press of the attack button, at most one a few frames.
    void Attack(uint32_t at, std::vector<platform::SReplayEvent>& out);
    void Tap(uint32_t at, int x, int y, std::vector<platform::SReplayEvent>& out);
    void Note(const std::string& text) { m_Notes.push_back(text); }

    EStep m_nStep = STEP_WAIT_FIGHT;
    std::string m_Failure;
    std::vector<std::string> m_Notes;
    int m_nFrame = 0;
    //! The stick: held or not, and the direction last given (16-bit, -1 none).
    bool m_bStickDown = false;
    int m_nStickDir = -1;
    uint32_t m_nStickFreeAt = 0;
    int m_nIdleHeld = 0;
    uint32_t m_nAttackFreeAt = 0;
    int m_nStickDx = 0;
    int m_nStickDy = 0;
    int m_nFightFrom = 0;
    int m_nPhase = -1;
    int m_nBossHP = -1;
    int m_nHeroHP = 0;
    int m_nWitches = 0;
    //! A weapon in the hero's hands was told of.
    bool m_bHolding = false;
    int m_nBossState = -1;
    bool m_bEarlyTap = false;
    int m_nTitleFrames = 0;
};
