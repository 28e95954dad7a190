// The base of every thrown, fired or cast projectile and of the placed actors that throw them: what the kinds share
// is written once here (state rows, the owned motion component, trail and one-shot sprites, the hits on the hero and
// on other actors, the ground query, the end), so a kind is its table and a few steps.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/actors/CActorStateTable.h"
#include "game/enemies/CActor_Enemy.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"

class CActor_Hero;
class CActorsManager;
class ISfxParticle;
class CSfxTrailSceneNode;
class CSpecialFXManager;
class IActor_AI;
struct IAIStateData;
struct SSfx3DSprite;
struct STrailStartParam;

class CActor_Projectile;

//! One state of a kind: what entering it does and what each update in it does (either may be null).
using SProjectileStateRow = SActorStateRow;

//! A kind's member function as a row handler; the row is only ever run on that kind.
#define PROJECTILE_HANDLER(Kind, Function) ACTOR_STATE_HANDLER(Kind, Function)

//! What a kind's constructor fills: its model, its look, its boxes, its trail and its blow.
struct SProjectileTable
{
    enum ETrail
    {
        TRAIL_NONE = 0,
        //! The fly-stone preset.
        TRAIL_FLY_STONE = 1,
        //! Width, delay, length and spacing of the table.
        TRAIL_CUSTOM = 2,
        //! The strong boss-hit preset.
        TRAIL_STRONG_BOSS_HIT = 3,
    };

    const char* szModel = nullptr;
    float fScale = 1.0f;
    //! The model drawn additively (material type 13 on every mesh node).
    bool bAdditive = false;
    //! The model's clip played at set-up, -1 for none.
    int nClip = -1;
    bool bClipLoop = true;
    //! The attack box about the position.
    irr::core::vector3df vBoxMin{-40.0f, -40.0f, -40.0f};
    irr::core::vector3df vBoxMax{40.0f, 40.0f, 40.0f};
    int nTrail = TRAIL_NONE;
    const char* szTrailTexture = "sfx/red_trace.tga";
    int nTrailWidth = 0;
    int nTrailDelay = 0;
    int nTrailLength = 0;
    float fTrailSpacing = 0.0f;
    //! The blow on the hero.
    int nHitType = ATTACK_TYPE_NORMAL;
    int nDamage = 10;
};

class CActor_Projectile : public CActorBase, public ICasterSetup
{
public:
    //! The frame-time divisor of the per-1/15 s speeds.
    static constexpr float FRAME_DIVISOR = 66.666664f;
    //! Where the ground query starts from.
    static constexpr float GROUND_QUERY_TOP = 65535.0f;
    //! One-shot sprites a projectile may own.
    static constexpr int MAX_SPRITES = 8;
    //! Particle effects a projectile may own.
    static constexpr int MAX_PARTICLES = 8;
    //! The material type that draws effect models adding to the scene.
    static constexpr int MATERIAL_TRANS_ADD = 13;

    //! The trail node is made at once (no parent, id -1) when the table asks for one; it is started by InitModel.
    explicit CActor_Projectile(const SProjectileTable& table);
    //! The trail leaves the effects manager before it is dropped; sprites leave the scene root; owned particles are
    //! unloaded; the motion goes.
    ~CActor_Projectile() override;

    // The state machine. EnterState stores the state and runs the row's entry; UpdateState runs the row's step.
    virtual void EnterState(int state);
    virtual void UpdateState();
    int GetState() const { return m_nState; }
    //! The rows of the kind; states without a row have no entry and no step.
    void SetStateTable(const SProjectileStateRow* rows, int count);

    // CActorBase.
    //! An ended projectile does nothing (the manager updates it once more before deleting it); otherwise the state
    //! step, then the position and facing onto the node. A step that leaves no finite place ends the projectile where
    //! it was (one log line).
    void Update() override;
    static bool IsFinitePlace(const irr::core::vector3df& p);
    void Render() override {}
    void InitForTemp() override {}
    irr::core::aabbox3df* GetAttackBox() override;

    // ICasterSetup: kinds a caster makes override it; the base logs that the kind takes no caster set-up.
    void InitForCaster(const SCasterSetup& setup) override;
    //! Whether a caster's set-up is sound: its floats finite and its block words inside the int range. A refused
    //! set-up gets one log line and ends the projectile at once (the manager deletes it): the throw does not happen.
    bool AcceptCasterSetup(const SCasterSetup& setup);

    //! A kind placed by a level record: the record copied, the table's model loaded (hidden) and placed.
    void InitPlaced();

    // --- services the kinds share -----------------------------------------------------------------------------
    //! The table's model loaded under the scene root (scaled, additive, its clip), exempt from the camera clip, and
    //! the trail started and registered when the table has one. False without a model (one log line): the kind
    //! flies without a body.
    bool InitModel();
    //! The model file of the table loaded hidden under the root, or null (one log line).
    irr::scene::ISceneNode* LoadModelNode(const char* file) const;
    //! A marker model hidden under the root, its clip 0 looping when it has a timeline; null when the file is
    //! missing (one log line). The caller owns it.
    irr::scene::ISceneNode* LoadLoopingMarker(const char* file) const;
    //! The owned motion component of a type (the parameter as CreateActorAI takes it), replacing any earlier one.
    IActor_AI* CreateMotion(int type, void* param);
    IActor_AI* GetMotion() const { return m_pMotion; }
    //! Advances the motion by the frame time in whole ms and takes its position (the state's leading vector).
    //! record: the component's own state record for components whose state is larger than the plain one (the trace
    //! move's); null reads the plain record.
    irr::core::vector3df StepMotion(IAIStateData* record = nullptr);
    //! The owned ballistic motion (made with the default gravity when there is none) started at start with the
    //! velocity: direction v / |v| (v itself when it is zero) at speed |v|.
    void LaunchParabola(const irr::core::vector3df& start, const irr::core::vector3df& velocity);

    //! A track point at p with the side vector; nothing without a started trail.
    void TrailPoint(const irr::core::vector3df& p, const irr::core::vector3df& side = irr::core::vector3df(0, 1, 0));
    //! The trail shrinks away.
    void FadeTrail();
    CSfxTrailSceneNode* GetTrail() const { return m_pTrail; }

    //! A one-shot effect model owned by the projectile: hidden under the root, its timeline (when the first
    //! animator's length is above 0) rewound, not looping, ending in SSfx3DSprite::AnimFinishedNew. Null when the
    //! file is missing or the projectile owns MAX_SPRITES already (one log line).
    SSfx3DSprite* AddSprite(const char* file);
    //! Shows the sprite at p and plays it once from its start; its finished flag clears when it has a timeline (a
    //! model without a clip has nothing to wait for and stays finished).
    static void PlaySprite(SSfx3DSprite* sprite, const irr::core::vector3df& p);
    //! Hides the sprite (its node stays owned).
    static void HideSprite(SSfx3DSprite* sprite);
    //! Loads a record the kind keeps itself as AddSprite loads its own (hidden under the root, its timeline rewound,
    //! not looping, ending in AnimFinishedNew); false with one log line when the file is missing.
    bool LoadSprite(SSfx3DSprite& sprite, const char* file) const;
    //! Plays the sprite's clip 0 looping from where its timeline stands (from its start when rewind), its end
    //! reported through AnimFinishedNew; its finished flag clears. Neither shown nor moved.
    static void LoopSprite(SSfx3DSprite* sprite, bool rewind);
    //! The shortest turn carrying +z onto d's direction: none for a zero d, half a turn about the vertical for -z.
    //! Models drawn along their z axis (bolts, beams, waves) are turned so.
    static irr::core::quaternion TurnFromZ(const irr::core::vector3df& d);

    //! A particle effect owned by the projectile from now on (made in the kind's constructor): stopped at the end,
    //! unloaded and deleted with the projectile. Null and one owned already are ignored; past MAX_PARTICLES it is
    //! deleted at once (one log line) and false comes back: the kind must forget it.
    bool OwnParticle(ISfxParticle* particle);
    //! The particle gets the game and is loaded (set its type and textures first); nothing for null.
    void LoadParticle(ISfxParticle* particle) const;
    //! OwnParticle, then LoadParticle: the particle, or null when it could not be owned.
    ISfxParticle* AddParticle(ISfxParticle* particle);

    // The hero.
    CActor_Hero* GetHero() const;
    //! The bone of that name in the hero's model that holds a weapon; his right hand where the model lacks it (one
    //! log line while logged is clear, which it then sets). Null without a hero or his model.
    static irr::scene::ISceneNode* FindHeroHandBone(CActorBase* hero, const char* name, bool& logged);
    CActorsManager* GetActors() const;
    CSpecialFXManager* GetEffects() const;
    //! The hero, when it takes ordinary hits now (IsAttackAble(0)); else null.
    CActor_Hero* AttackableHero() const;
    //! The hero hit when its hit box and box overlap (closed); true when a hit was sent.
    bool HitHeroByBox(const irr::core::aabbox3df& box, int type, int damage);
    //! The hero hit when the segment from a to b crosses its hit box (separating axes).
    bool HitHeroBySegment(const irr::core::vector3df& a, const irr::core::vector3df& b, int type, int damage);
    //! The hero hit when its position is nearer p than dist (horizontally only when asked).
    bool HitHeroWithin(const irr::core::vector3df& p, float dist, bool horizontal, int type, int damage);
    //! The blow sent to the hero without a test (the caller tested); true when sent.
    bool SendHeroHit(int type, int damage, const irr::core::vector3df& point = irr::core::vector3df());
    //! Every other actor the box reaches (CheckAttckByAttackBox, excluding up to two level types); true when one
    //! accepted the hit.
    bool HitOthersByBox(irr::core::aabbox3df& box, int type, int damage, int excludedType1 = -1,
                        int excludedType2 = -1);

    //! One update of a thrown weapon's straight flight along the facing through the collision world (mover: the one
    //! whose geoms the move ignores, flag 0): where ground h lies below the point reached, x and z are taken and the
    //! height falls by fallRate x factor x age (ms since the throw); true with h in ground. False, nothing moved,
    //! where there is none.
    bool StepStraightThrow(float speed, float fallRate, float age, CActorBase* mover, float* ground);
    //! One update of a weapon rolling or sliding along the facing on the ground (flag 1) at speed x factor, the speed
    //! falling by decay x factor; true once it has come to rest (speed 0).
    bool StepRoll(float& speed, float decay, CActorBase* mover);

    //! The ground height below (x, z), asked from GROUND_QUERY_TOP; false (out untouched) when there is none.
    bool GroundBelow(float x, float z, float* out) const;
    //! The frame time in whole milliseconds.
    int FrameMs() const { return static_cast<int>(m_fFrameTime); }
    //! The frame time over FRAME_DIVISOR.
    float FrameFactor() const { return m_fFrameTime / FRAME_DIVISOR; }

    //! The end: hidden, trail fading, sprites hidden, owned particles and the kind's effects stopped, geom
    //! unregistered, inactive.
    void EndProjectile();
    bool IsEnded() const { return m_bEnded; }
    //! What a kind stops at its end beyond the shared parts (loops, particles).
    virtual void StopEffects() {}

    //! A run-time actor of spawnId from the stage's manager, or null with one log line naming the maker (the
    //! manager's table may be full).
    CActorBase* SpawnProjectile(int spawnId, const char* maker) const;
    //! One warning naming the kind.
    void LogProjectile(const char* what) const;
    //! A sound effect from its start, not looped (tests listen here).
    virtual void PlayProjectileSound(int id);

    //! The attack box about p by the table's offsets (scaled by the kind where it says).
    irr::core::aabbox3df BoxAt(const irr::core::vector3df& p) const;

    const SProjectileTable& m_Table;
    int m_nState = 0;
    irr::core::vector3df m_vBoxMin;
    irr::core::vector3df m_vBoxMax;
    irr::core::aabbox3df m_AttackBox;

protected:
    CActorStateTable m_States;
    IActor_AI* m_pMotion = nullptr;
    CSfxTrailSceneNode* m_pTrail = nullptr;
    bool m_bTrailRegistered = false;
    SSfx3DSprite* m_pSprites[MAX_SPRITES] = {};
    int m_nSpriteCount = 0;
    ISfxParticle* m_pParticles[MAX_PARTICLES] = {};
    int m_nParticleCount = 0;
    bool m_bEnded = false;
};
