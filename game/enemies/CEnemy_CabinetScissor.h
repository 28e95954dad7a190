// A pair of scissors thrown by the walking cabinet (spawn id 9981): flies on an arc from the cabinet toward a point,
// rising 500 above the straight line halfway and falling below it after the point; it goes when it meets the
// ground, when it reaches its point with the hero far away, or when it hurts the hero. It has no record and no camera
// test, and takes no hits.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CAIManager;

class CEnemy_CabinetScissor : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_FLYING = 1,
        STATE_STOPPED = 7,
        STATE_GONE = 8,
    };

    static constexpr int SPAWN_ID = 9981;
    static constexpr const char* SCENE_FILE = "Actors/scissors.bdae";
    static constexpr float MODEL_SCALE = 0.05f;
    //! The arc's height at d of L: int(ARC × d / L − ARC × d² / L²), 500 at the middle.
    static constexpr float ARC = 2000.0f;
    //! Past the end of its path it flies on while the hero is within this.
    static constexpr float KEEP_FLYING_RANGE = 2000.0f;
    //! Half the size of its attack box on every axis.
    static constexpr float BOX_HALF = 50.0f;
    static constexpr int DAMAGE = 10;

    //! No body geom.
    CEnemy_CabinetScissor();

    //! A scissor made by the level's actor manager (its InitForTemp run), or null when none could be made.
    static CEnemy_CabinetScissor* CreateTempActor(CAIManager* level);

    //! Thrown from start toward target at speed (units per update, whatever the frame time): its path, turned
    //! along it, shown at start, flying.
    void InitForTemp(const irr::core::vector3df& start, const irr::core::vector3df& target, float speed);
    using CActor_Enemy::InitForTemp;

    // --- CActorBase / CActor_Enemy --------------------------------------------------------------------------------
    //! The model at MODEL_SCALE, idle.
    void Init() override;
    //! No record: a thrown scissor lives only in the moment.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    //! Every update, seen or not: the clip, the state's step, the blow on the hero, the node.
    void Update() override;
    //! No camera or distance test: a thrown scissor is always shown.
    void UpdateForCameraClip() override {}
    //! The node goes where the scissor is, keeping the turn of its throw.
    void UpdateRotateAndPosition() override;
    bool IsAttackAble(ATTACKTER_TYPE /*type*/) override { return false; }
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! Stops it where it is.
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! One step along the straight path (SetParam's), on past its end, and the arc over it (m_vArcPos); true once
    //! the travelled distance reaches the path's length. A path of length 0 has no arc.
    bool UpdatePos() override;

    int m_nSpeed = 0;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vTarget;
    //! The point on the arc over the path's point.
    irr::core::vector3df m_vArcPos;
    unsigned int m_nStartTime = 0;

    // The rows' entries and steps.
    void EnterIdle();
    void EnterFlying();
    void StepFlying();
    void EnterGone();

private:
    //! The blow on the hero when its box meets him (not while he stands on it): 10, then gone.
    void UpdateAttack();
    //! Without a hero everyone is far.
    bool HeroFartherThan(float distance) const;
};
