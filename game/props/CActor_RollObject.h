// The rolling hazards: a burning carriage (27), a stone wheel (33) and a spiked log (34) that roll along a chain of
// way points through a spline, sink at its end and start again (placed ones, until a script stops them) or leave
// after four runs (those an emitter releases). On the way they fell the blocking trunk, break props, hurt strong
// villagers and the hero; the carriage kills him outright and stands solid while stopped.
#pragma once

#include "game/common/RNS.h"
#include "game/props/CActor_Prop.h"
#include "game/props/tables/RollTables.h"

class CActor_Emitter;
class CActor_Hero;
class CSfxBaleFireParticle;
class ISfxParticle;
class CGameObject_WayPoint;

class CActor_RollObject : public CActor_Prop
{
public:
    enum ROLL_OBJECT_STATE
    {
        ROLL_STATE_ROLLING = 0,
        ROLL_STATE_ANIM = 1,
        ROLL_STATE_STOPPED = 2,
    };

    //! Makes the four fires (every kind; only the carriage loads and plays them).
    CActor_RollObject();
    //! Stops, unloads and deletes the fires; stops the log's loop.
    ~CActor_RollObject() override;

    // Set-up.
    //! The kind's model, the carriage's scale, fires and shadow; roll type and damage from the properties; the node
    //! into the scene.
    void InitForAllType();
    //! The path from the way points (see the header comment of the source), stored in running order with the node
    //! parameters, and the spline through it.
    void LoadWayPoint();
    //! Starts a spawned object down its path at once; the arguments are not read.
    void InitForCreate(float x, float y, float z, int n);
    void SetType(int type) { m_nRollType = type; }
    void SetDamageValue(int damage) { m_nDamage = damage; }

    //! 0 rolling, 1 the rolling clip only, 2 stopped (quiet 1 keeps the carriage's stop sound back).
    void SetState(int state, int quiet);
    //! One step along the path while rolling; the end of the path sinks, returns or ends the object.
    void UpdatePosition();
    //! The kind's hit test against the hero and every active breakable, barrel, crate, strong villager and trunk.
    void UpdateAttack();
    //! Script command 4: back to the start, stopped.
    void Reinit();
    //! The carriage's shadow on the ground under it, tilted to the ground's normal.
    void UpdateShadow();
    //! The roll smoke kept beside the rolling carriage.
    void UpdateShakeScreen();
    //! The log's rolling loop near the hero.
    void UpdateForSound();
    //! One of the five script commands (activation and method 8).
    void Command(int n);

    // The hit tests: whether a target is within reach.
    bool CheckWheelStoneAttack(CActorBase* target) const;
    bool CheckTrunkStoneAttack(CActorBase* target) const;
    //! The carriage's rule for a target other than the hero.
    bool CheckBallStoneAttack(CActorBase* target);
    //! The line the wheel and log tests measure from: the node before the one last passed minus that node; on the
    //! first segment (no node before) the current direction reversed.
    irr::core::vector3df BackDirection() const;
    bool IsCarriage() const { return m_nType == roll_tables::TYPE_CARRIAGE; }
    bool IsLog() const { return m_nType == roll_tables::TYPE_LOG; }

    // CActorBase.
    void Initialize() override;
    void InitForTemp() override;
    void METHOD_ACTIVATE(int on) override;
    //! Method 8 carries the script commands in its first argument; others go to the base.
    void ExecuteMethod(int method, int argc, int* args) override;
    void Update() override;
    //! While rolling: a step, the node turned to face the way it goes, the hits.
    void UpdateRotateAndPosition() override;
    void Render() override {}
    //! The carriage's box; null for the other kinds.
    irr::core::aabbox3df* GetAttackBox() override;
    //! The carriage: 20 bytes (reserved 0, ended flag, position); the others none.
    void Save(void* buffer, int* size) override;
    //! An ended carriage stands again at its saved place, solid.
    void Load(void* buffer, int* size) override;
    //! The log's loop stops with it.
    void SetActive(bool on) override;
    //! Effect 0, the roll smoke: off lets it go, on takes it (not played).
    void SetEffect(int id, bool on) override;
    void UpdateCinematic() override;
    void SetCurrentAnimation(int index, bool loop) override { CActorBase::SetCurrentAnimation(index, loop); }

    int m_nRollType = 0;
    int m_nDamage = 0;
    CActor_Emitter* m_pEmitter = nullptr;
    int m_nState = ROLL_STATE_STOPPED;
    //! 1: the path starts at the way point of id m_nWayPointId; 0: at "WayPoint%d" of that number.
    int m_nPathSource = 1;
    //! -1 selects the chain from "roll_end" to "roll_start".
    int m_nWayPointId = -1;
    irr::core::vector3df m_aNode[roll_tables::MAX_NODES];
    //! Per node: slot 0 the extra speed of the segment it starts, slot 1 its landing marker; -1 unset.
    int m_aNodeParam[roll_tables::MAX_NODES][2];
    int m_nCurNode = 0;
    int m_nStartNode = 0;
    int m_nLastNode = 0;
    RNS m_Spline;
    float m_fSpeed = 0.0f;
    irr::core::vector3df m_vDir;
    int m_nSinkCount = 0;
    int m_nRunCount = 0;
    bool m_bRolling = false;
    bool m_bStopAtEnd = false;
    bool m_bEnded = false;
    irr::core::aabbox3df m_AttackBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    ISfxParticle* m_pRollSmoke = nullptr;
    CSfxBaleFireParticle* m_pFire[4] = {};
    bool m_bRollSoundWanted = false;
    bool m_bRollSoundPlaying = false;

private:
    //! Steps 4 and 5 of the set-up: the start node nearest the position, the position there, the speed, the
    //! direction to the next node.
    void PlaceAtStartNode();
    //! What the end of the path does after the sinking: placed objects return to their start (and stop there when
    //! asked), spawned ones count a run and leave after the fourth.
    void EndOfPath();
    //! Marks the object inactive, unless it is a carriage holding its box (the collision world ignores an inactive
    //! owner's geom, and a stopped carriage must block).
    void GoInactive();
    //! Leaves the emitter's set, when an emitter made it.
    void LeaveEmitter();
    //! The carriage's box at (x, y - 500, z): registered when it has none, else moved there.
    void PlaceCarriageGeom();
    //! The roll smoke stopped and given back.
    void DropRollSmoke();
    //! One blow of attack type 6 with the damage, or the trunk felled.
    void HitOne(CActorBase* target);
    //! The unit vector from node a to node b, or the raw difference when it has no length.
    irr::core::vector3df NodeDirection(int a, int b) const;
    //! Collects at most 64 way points of the path into out; the count.
    int CollectPath(CGameObject_WayPoint** out) const;
    //! The hero's distance, and the object always shown; the stopped carriage keeps out of the camera's clip, its
    //! box at its place and its fires shown.
    void UpdateClip();
    void SetNodePosition();
    void PlaceFires(bool parked);
};
