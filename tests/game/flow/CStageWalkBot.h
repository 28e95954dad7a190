// Plays a stage the way a player would, through the touch keys only: each frame it reads where the hero, the camera
// route and the enemies are and answers with fingers on the floating stick and the attack, jump and roar buttons.
// It walks the hero along the camera's main route to its end (where the stage's end band lies), strikes the enemies
// that come within reach, and jumps when the hero stops getting on (a step, a gap). A stage its enemy group's defeat
// ends is hunted instead: the level's key, then the group's members, then the enemies that wait to be woken. It
// never moves the hero or touches the game's state otherwise.
#pragma once

#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/IStageBot.h"

#include "engine/core/vector3d.h"

#include <vector>

class CActorBase;
class CActor_Hero;
class CGame;
class CGameCamera;

class CStageWalkBot : public IStageBot
{
public:
    //! How a kind is beaten, as the loading screens teach it.
    enum EMove
    {
        MOVE_STRIKE,
        //! Only the roar drives it off.
        MOVE_ROAR,
        //! The roar makes it dizzy, and only then does a blow hurt it.
        MOVE_ROAR_THEN_STRIKE,
        //! It hovers out of a blow's reach: a held jump right under it knocks it down.
        MOVE_HELD_JUMP_UNDER,
        //! It rushes at the hero, and a blow in a rush only throws him back: he keeps out of its way and strikes
        //! while it rests between rushes.
        MOVE_STRIKE_BETWEEN_RUSHES,
    };
    struct SKindMove
    {
        //! The actor type.
        int Type;
        EMove Move;
    };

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
        //! Takes the level's key, then hunts every member of the stage's enemy groups still in play wherever it
        //! stands (above or below) and goes for the enemies that waited out of play at the start (a boss its arena
        //! wakes).
        bool HuntGroup = false;
        //! The kinds not beaten by blows, and their moves.
        std::vector<SKindMove> KindMoves = {};
        //! A hand's pace (CTouchFingers::SetPace): frames between two changes of the fingers, and the least frames
        //! a press is held; 1 and 1 change them in any frame.
        int DecideFrames = 1;
        int HoldFrames = 1;
    };

    CStageWalkBot(CGame* game, const SMoves& moves);

    void Drive() override;
    //! Lifts the bot's fingers off the screen.
    void LetGo() { m_Fingers.LetGo(); }
    //! How far along the main route the hero has come (the route's length at its end), its jumps and strikes.
    std::string Report() const override;

private:
    //! The main route's point `along` its length from its start (past its end: on along its last leg), and the
    //! length at which the point nearest to at lies.
    irr::core::vector3df RoutePoint(float along, CGameCamera* camera) const;
    float RouteProgress(const irr::core::vector3df& at, CGameCamera* camera) const;
    //! The next place the group hunt heads for: the key, a member, a waiting enemy (null: none left).
    CActorBase* HuntTarget(CActorBase* hero);
    EMove MoveFor(const CActorBase* enemy) const;
    //! Whether the ground drops away just ahead of the hero running towards to (a pit to leap).
    bool PitAhead(CActor_Hero* hero, const irr::core::vector3df& to) const;
    //! Answers a target with its kind's move; true when the hero is busy with it.
    bool Fight(CActorBase* hero, CActorBase* enemy, const CGameCamera* camera);
    //! Gets the hero out of the way of an enemy running at him fast (a roll, a charge), across its run; true while
    //! he does.
    bool Dodge(CActorBase* hero, const CActorBase* enemy, const CGameCamera* camera);
    //! Keeps the hero about `distance` from an enemy, moving round it, while he waits for it to show it can be
    //! beaten.
    void KeepAt(CActorBase* hero, const CActorBase* enemy, float distance, const CGameCamera* camera);
    //! A hero left standing on an enemy's body (thrown back onto it, say) jumps off it; true while he does.
    bool StepOff(CActor_Hero* hero, const CGameCamera* camera);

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
    //! The enemies out of play at the first frame (read once).
    std::vector<const CActorBase*> m_Waiting;
    bool m_bWaitingRead = false;
    //! The hunt's nearest approach to its target, and when it was made: no nearer for long is a stall.
    const CActorBase* m_pHunted = nullptr;
    float m_fHuntBest = 0.0f;
    int m_nHuntBestAt = 0;
};
