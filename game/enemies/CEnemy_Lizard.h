// The wall lizard (level type 204): crawls its way-point chain on a wall or floor, turned to that surface, pauses and
// turns at each point, bites the hero on contact whenever he is open to a blow, and vanishes at the end of its route.
// It is never hit and keeps no checkpoint record.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_Lizard : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_CRAWL = 1,
        STATE_PAUSE = 4,
        STATE_FALLING = 6,
        STATE_END = 8,
    };

    static constexpr const char* SCENE_FILE = "Actors/lizards_anim.bdae";
    static constexpr float MODEL_SCALE = 1.8f;
    //! The most the facing turns in an update of the pause.
    static constexpr int TURN_STEP = 2048;
    static constexpr int BITE_DAMAGE = 10;
    static constexpr int SCARE_DISTANCE = 1000;
    static constexpr int SOUND_BITE = 380;

    CEnemy_Lizard();

    //! CActor_Enemy::Initialize, Init, InitEx: Init starts the route in its pause.
    void Initialize() override;
    void Init() override;
    //! No body geom.
    void InitEx() override {}
    //! While shown: the state's step, the bite, the node; then the camera test.
    void Update() override;
    //! The node turned onto the surface (q_u q_f) at the position.
    void UpdateRotateAndPosition() override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override { return nullptr; }
    bool IsAttackAble(ATTACKTER_TYPE /*type*/) override { return false; }
    bool IsCanbeScare() const override { return false; }
    int GetScareDistance() const override { return SCARE_DISTANCE; }
    bool IsInFrontOfHero() const override { return true; }
    int BeAttacked(ATTACK_PARAM* /*hit*/) override { return 1; }
    //! Only the scare (11) is taken: the lizard falls off.
    void SetEnemyState(int state, int param) override;

    //! The target facing for a leg of direction d against the side vector: the turn from straight up to d.
    static int SurfaceAngle(const irr::core::vector3df& d, const irr::core::vector3df& side);
    //! The node's rotation: the facing turned about up, then up turned onto the surface normal.
    static irr::core::quaternion SurfaceRotation(const irr::core::vector3df& up, int facing);

    int m_nProperty1 = 0;
    int m_nFortyFive = 45;
    //! Least real-time ms of the pause at a way point.
    int m_nWaitTime = 0;
    irr::core::vector3df m_vHome;
    unsigned int m_nTurnStart = 0;
    //! The surface's up vector and the side vector the turns are measured against.
    irr::core::vector3df m_vUp;
    irr::core::vector3df m_vSide;

    // The rows' entries and steps.
    void EnterCrawl();
    void StepCrawl();
    void EnterPause();
    void StepPause();
    void EnterFalling();
    void StepFalling();
    void EnterEnd();
    //! Contact with the hero's hit box bites him while he is alive and open to a blow.
    void UpdateAttack();

protected:
    //! The bite, every update it is shown.
    void UpdateEffects() override { UpdateAttack(); }

private:
    //! A way point's speed, in units per update (the int after its name).
    static float LegSpeed(const CGameObject_WayPoint* point);
    //! Hidden, switched off, out of the scene.
    void LeavePlay();
};
