// The skeleton mage (level types 161 and 220): patrols round its home; once it has seen the hero it casts a ring of
// three fireballs that circle it for 1.5 s, burning a hero caught between 300 and 600 from it, and while the ring
// turns it breathes a stream of flames along a line towards him; then it rests and casts again. The fireballs and
// flames are effects it owns, not actors.
#pragma once

#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/enemies/CEnemy_SkeletonBody.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/SSfx3DSprite.h"

class CEnemy_SkeletonMage : public CEnemy_SkeletonBody
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_PATROL = 1,
        STATE_BREATH = 2,
        STATE_CAST = 3,
        STATE_REST = 4,
        STATE_HURT = 5,
        STATE_DIE = 6,
        STATE_GONE = 7,
    };

    static constexpr const char* SCENE_FILE = "Actors/skeleton_witch_anim.bdae";
    //! Level type 220's model.
    static constexpr const char* SCENE_FILE_LARGE = "Actors/skeletonl_witch_anim.bdae";
    static constexpr int TYPE_LARGE = 220;
    static constexpr const char* FIREBALL_FILE = "Actors/skeleton_witch_fireball.bdae";
    static constexpr float FIREBALL_SCALE = 3.0f;
    static constexpr int RING_FIREBALLS = 3;
    static constexpr int BREATH_FLAMES = 5;
    //! The ring: its life, radius, height over the mage, turn (radians per ms, half a turn a second) and the
    //! band in which it burns the hero, who must be less than BURN_ABOVE over the mage.
    static constexpr int RING_MS = 1500;
    static constexpr float RING_RADIUS = 500.0f;
    static constexpr float RING_RISE = 50.0f;
    static constexpr float RING_TURN_SPEED = 0.0031416f;
    static constexpr float RING_FLAME_RISE = 0.2f;
    static constexpr float BURN_NEAR = 300.0f;
    static constexpr float BURN_FAR = 600.0f;
    static constexpr float BURN_ABOVE = 400.0f;
    static constexpr int BURN_DAMAGE = 10;
    //! The breath: starts this far out 500 ms into its clip and runs out at 2 units a ms for 3000 units.
    static constexpr int BREATH_START_MS = 500;
    static constexpr float BREATH_AHEAD = 500.0f;
    static constexpr float BREATH_SPEED = 2.0f;
    static constexpr float BREATH_LENGTH = 3000.0f;
    static constexpr float BREATH_FLAME_RISE = 0.5f;
    static constexpr int BREATH_DAMAGE = 20;
    //! The rests add up to this before the first ends.
    static constexpr int REST_MS = 600;
    static constexpr int SOUND_CAST = 387;
    static constexpr int SOUND_BREATH = 437;

    CEnemy_SkeletonMage();
    ~CEnemy_SkeletonMage() override;

    void Init() override;
    //! The frame while visible: the clip, the state's step, the breath, the ring, the node; then the camera test.
    void Update() override { UpdateThenCameraClip(); }
    //! A box of no size at the mage: it hurts only by fire.
    irr::core::aabbox3df* GetAttackBox() override;
    //! 0 (an attack) when target is nearer than the attack range, else -1.
    int CheckAttackTo(CActorBase* target) override;

    //! The ring's fireballs and the breath's flames, one update each.
    void UpdateForMagic();
    void UpdateFireAttack();
    //! Where the breath's flame is this update.
    irr::core::vector3df BreathPoint() const { return m_vBreathStart + m_vBreathDir * m_fBreathTime; }

    IActor_AI* m_pPatrolAI = nullptr;
    int m_nPatrolRadius = 0;
    int m_nAttackRange = 0;
    int m_nIdleTime = 0;
    // The ring.
    bool m_bRingOn = false;
    int m_nRingTime = 0;
    int m_nRingDuration = 0;
    irr::core::vector3df m_vRingCastPos;
    SSfx3DSprite m_aFireballs[RING_FIREBALLS];
    CActor_AIRotateMove m_aRingMoves[RING_FIREBALLS];
    CSFX_FireTailParticle m_aRingFlames[RING_FIREBALLS];
    // The breath.
    CSFX_FireTailParticle m_aBreathFlames[BREATH_FLAMES];
    int m_nBreathIndex = 0;
    irr::core::vector3df m_vBreathStart;
    irr::core::vector3df m_vBreathDir;
    float m_fBreathTime = 0.0f;
    bool m_bBreathOn = false;
    bool m_abBreathEmitted[BREATH_FLAMES] = {};

    // The rows' entries and steps.
    void EnterStart();
    void StepStart();
    void EnterPatrol();
    void StepPatrol();
    void EnterBreath();
    void StepBreath();
    void EnterCast();
    void StepCast();
    void EnterRest();
    void StepRest();
    void EnterHurt();
    void StepHurt();
    void EnterDie();

protected:
    //! The breath's flames, then the ring.
    void UpdateEffects() override;
    //! Back by its record (alive or not): the ring and the breath end, their fireballs hidden and flames out.
    void OnRecordLoaded(bool alive) override;

private:
    //! The cast when the target is in range, else patrol.
    void Decide();
    void StartRing();
    void EndRing();
    void StartBreath();
    void EndBreath();
};
