// The spider's venom spit (spawn id 9987): hangs at the spider's mouth for a second, then flies straight on past its
// aim, dripping, until it reaches the ground or is far from the hero; it hurts the hero once on contact.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CActorsManager;
class CSFX_SpiderSpitParticle;

class CEnemy_SpiderSilk : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_HANG = 0,
        STATE_FLY = 1,
        STATE_STOPPED = 7,
        STATE_GONE = 8,
    };

    static constexpr int SPAWN_ID = 9987;
    static constexpr const char* SCENE_FILE = "Actors/spidervenom_effects02.bdae";
    static constexpr const char* PARTICLE_TEXTURE = "sfx/particle_spiderspit.tga";
    static constexpr float MODEL_SCALE = 6.0f;
    //! Real-time ms it hangs before flying.
    static constexpr unsigned int HANG_MS = 1000;
    //! Past its aim it ends once this far from the hero.
    static constexpr float LOSE_DISTANCE = 2000.0f;
    static constexpr int DAMAGE = 10;
    static constexpr int SOUND_SPIT = 397;

    CEnemy_SpiderSilk();
    //! The drip goes with the spit.
    ~CEnemy_SpiderSilk() override;

    //! A new spit from the actor manager, or null when none could be made.
    static CEnemy_SpiderSilk* CreateTempActor(CActorsManager* actors);
    using CActor_Enemy::InitForTemp;
    //! Placed at start, turned to fly towards target at speed units an update, shown, its drip loaded; state 0.
    void InitForTemp(const irr::core::vector3df& start, const irr::core::vector3df& target, float speed);

    //! The model, drawn additive, scale 6; state 0.
    void Init() override;
    void InitEx() override {}
    //! The enemy's update, the state's step, the hit, the node.
    void Update() override;
    //! The node follows the position (it keeps the turn of its flight).
    void UpdateRotateAndPosition() override;
    //! Never hidden by the camera.
    void UpdateForCameraClip() override {}
    //! The step goes on past the segment's end; true once it is covered.
    bool UpdatePos() override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE /*type*/) override { return false; }
    //! Stops it where it is.
    int BeAttacked(ATTACK_PARAM* hit) override;

    //! The turn carrying +y onto the unit direction d.
    static irr::core::quaternion FlightTurn(const irr::core::vector3df& d);

    CSFX_SpiderSpitParticle* m_pSpitParticle = nullptr;
    int m_nSpeed = 0;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vTarget;
    unsigned int m_nStateStart = 0;

    // The rows' entries and steps.
    void EnterHang();
    void StepHang();
    void EnterFly();
    void StepFly();
    void EnterGone();
    //! Touching the hero (not standing on it) hurts him and ends the spit; not while it hangs.
    void UpdateAttack();
};
