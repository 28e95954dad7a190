// The attacking witch (level type 107, spawn id 107): she hovers over the ground and patrols round her home, shielded
// (a blow throws the hero back); when the hero is near she marks the ground under him, throws two bolts at the mark
// and strikes it with a lightning beam, then rests. Her bolts (sound waves, spawn id 9989) call back into her when
// they arrive: whether she is dead, and her ground effect started and stopped. A spawner sends her down from high up.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CSFX_ButterflyParticle;
struct SSfx3DSprite;

class CEnemy_WitchAttack : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_DESCEND = 1,
        STATE_PATROL = 2,
        STATE_CAST = 3,
        STATE_LIGHTNING = 4,
        STATE_REST = 5,
        STATE_HURT = 6,
        STATE_DYING = 7,
        STATE_GONE = 8,
        STATE_NONE = 9,
        STATE_REMOVED = 10,
    };

    static constexpr const char* SCENE_FILE = "Actors/attackwitch01_anim.bdae";
    static constexpr const char* SHADOW_FILE = "Actors/shadow.bdae";
    static constexpr const char* HINT_FILE = "Actors/chest_hint2.bdae";
    static constexpr const char* BEAM_FILE = "Actors/eff_light2.bdae";
    static constexpr const char* AURA_FILE = "Actors/eff_light3.bdae";
    static constexpr const char* STRIKE_FILE = "Actors/eff_light_d.bdae";
    //! The node her bolts and beam leave from.
    static constexpr const char* HAND_NODE = "Dummy01";
    static constexpr float SCENE_SCALE = 1.2f;
    //! A placed witch stands this far above her record's place.
    static constexpr float PLACED_RISE = 500.0f;
    static constexpr int PATROL_RANGE = 3000;
    static constexpr int ATTACK_RANGE = 3000;
    //! The hover height after construction, and the one a descent ends at.
    static constexpr int START_HOVER = -100;
    static constexpr int DESCENT_END = 500;
    static constexpr int DESCENT_STEP = 100;
    //! The mark comes this long before the strike.
    static constexpr int MARK_LEAD = 500;
    static constexpr int BEAM_TIME = 3000;
    //! Bolts and beam leave this far into the cast clip.
    static constexpr int CAST_TIME = 500;
    static constexpr int BOLT_SPAWN_ID = 9989;
    static constexpr int BOLT_LIFETIME = 4000;
    static constexpr int BOLTS_PER_ATTACK = 2;
    static constexpr int BEAM_DAMAGE = 10;
    //! Deleted this many updates after a removal (spawned witches).
    static constexpr int REMOVAL_DELAY = 50;

    CEnemy_WitchAttack();
    //! The sprites and the shadow leave the scene; the spark particle is unloaded.
    ~CEnemy_WitchAttack() override;

    // CActorBase / CActor_Enemy / CEnemy_StateDriven.
    //! CActor_Enemy::Initialize, raised by PLACED_RISE, Init, InitEx, state 0.
    void Initialize() override;
    void Init() override;
    //! Shown at point, which becomes her place and home; state 1.
    void InitForCreate(irr::core::vector3df point) override;
    //! A cinematic drives her; else (spawned, shown or dying) the state's step and the node; the view test always last.
    void Update() override;
    //! The enemies' distance test, except while dying, gone or removed.
    void UpdateForCameraClip() override;
    //! Shown at her hover height with her shadow on the ground below and her geom 500 above; the dying body as it is.
    void UpdateRotateAndPosition() override;
    //! The glow follows while she patrols.
    void SetVisiable(bool visible) override;
    //! She hurts only with bolts and beam.
    irr::core::aabbox3df* GetAttackBox() override { return nullptr; }
    //! ±180 about her shown place, all four corners turned with her facing; 100 to 600 up.
    irr::core::aabbox3df* GetBeAttackBox() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! A spawned witch keeps no record.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;

    // What her bolts call back.
    //! Dying or gone.
    virtual bool IsDead() { return m_eState == STATE_DYING || m_eState == STATE_GONE; }
    //! The strike shown at the marked point (with its sparks when sparks is not 0).
    virtual void StartEleEffectOnGround(int sparks);
    //! The strike hidden, its sparks stopped.
    virtual void StopEleEffectOnGround();

    IActor_AI* m_pPatrolAI = nullptr;
    IActor_AI* m_pDieAI = nullptr;
    int m_nPatrolRange = 0;
    int m_nAttackRange = 0;
    irr::core::vector3df m_vHome;
    //! The next patrol begins with the longer first wait.
    bool m_bFirstPatrol = false;
    SSfx3DSprite* m_pHintSprite = nullptr;
    SSfx3DSprite* m_pBeamSprite = nullptr;
    SSfx3DSprite* m_pAuraSprite = nullptr;
    SSfx3DSprite* m_pStrikeSprite = nullptr;
    CSFX_ButterflyParticle* m_pSparkParticle = nullptr;
    //! ms between strikes while patrolling; BEAM_TIME during the beam. The state's ms are m_nStateTime.
    int m_nInterval = 0;
    bool m_bTargetMarked = false;
    bool m_bBeamOn = false;
    //! The glow follows her visibility.
    bool m_bEffectsOn = false;
    irr::core::vector3df m_vBeamStart;
    irr::core::vector3df m_vStrikePoint;
    int m_nCastCount = 0;
    //! Her place raised by the hover height: where she is drawn and hit.
    irr::core::vector3df m_vShownPos;
    int m_nHoverHeight = START_HOVER;

    // The rows' entries and steps.
    void EnterStart();
    void StepStart();
    void EnterDescend();
    void StepDescend();
    void EnterPatrol();
    void StepPatrol();
    void EnterCast();
    void StepCast();
    void EnterLightning();
    void StepLightning();
    void EnterRest();
    void StepRest();
    void EnterHurt();
    void StepHurt();
    void EnterDying();
    void StepDying();
    void EnterGone();
    void EnterRemoved();

protected:
    //! A reload hides her effects; the living start over with the longer first wait, the dead lose their shadow.
    void OnRecordLoaded(bool alive) override;

private:
    //! Loads one of her effect models into sprite, hidden under the root (once); false (one log line) when the
    //! file is missing.
    bool LoadSprite(SSfx3DSprite* sprite, const char* file);
    //! The hand node's place, or hers without the node (one log line).
    irr::core::vector3df HandPosition();
    //! One bolt from the hand at the marked point.
    void CastBolt();
    //! The beam from the hand to the marked point.
    void StartBeam();
    //! Whether the beam's segment meets the hero's hit box; if so and he takes ordinary hits, he is hurt.
    void BeamAttack();
    //! Mark, beam and strike hidden, the sparks stopped, the beam no longer hurting.
    void EndLightning();
    void HideSprites();
    bool m_bNodeLogged = false;
    bool m_bParticleLoaded = false;
};
