// The base of every enemy: one state numbering, the owned behaviour object, the damage model with awards and death
// counting, the distance clip, the ground move along the facing, the flung body, the ground shadow, the hit and attack
// boxes, projectiles aimed at the hero and the straight path. A kind fills a state table (state -> clip, loop, speed,
// sound, effects), its boxes and its checkpoint record; see game/enemies/README.md.
#pragma once

#include "game/actors/CActorBase.h"

#include <vector>

class CEnemyAI;
class CSfxTrailSceneNode;
struct SAttackBoxTable;

enum ENEMY_STATE
{
    ENEMY_STATE_NONE = 0,
    ENEMY_STATE_WAIT = 1,
    ENEMY_STATE_PLAYOUT = 2,
    ENEMY_STATE_WALK = 3,
    ENEMY_STATE_RUN = 4,
    ENEMY_STATE_ATTACK = 5,
    ENEMY_STATE_CHARGE = 6,
    ENEMY_STATE_TURN_HOME = 7,
    ENEMY_STATE_GO_HOME = 8,
    ENEMY_STATE_REST = 9,
    ENEMY_STATE_TURN = 10,
    ENEMY_STATE_SCARED = 11,
    ENEMY_STATE_HURT = 12,
    ENEMY_STATE_DIE = 13,
    ENEMY_STATE_SEIZED = 14,
    ENEMY_STATE_PRE_DIE = 15,
    ENEMY_STATE_DIE_FALL = 16,
    ENEMY_STATE_RECOVER = 17,
    ENEMY_STATE_BOSS_REACTION = 18,
    ENEMY_STATE_DISAPPEAR = 19,
    ENEMY_STATE_BOSS_CHARGE = 20,
    ENEMY_STATE_BOSS_AIM = 21,
    ENEMY_STATE_SCARED_END = 23,
    ENEMY_STATE_TAKE_OFF = 24,
    ENEMY_STATE_LANDING = 25,
    ENEMY_STATE_GO_TO_POINT = 26,
    ENEMY_STATE_DROP_IN = 28,
    ENEMY_STATE_LANDED = 29,
};

//! One row of a kind's state table: what entering the state starts. Kinds list the states they animate; a state
//! missing from the table starts nothing.
struct SEnemyStateRow
{
    //! Leaves m_nMoveSpeed as it is.
    static constexpr int KEEP_SPEED = 0x7FFFFFFF;
    //! Flags: turn to the hero first; play the sound on a new channel.
    static constexpr int FACE_HERO = 0x1;
    static constexpr int SOUND_CHANNEL = 0x2;

    int nState = 0;
    //! Clip index, -1 for none.
    int nClip = -1;
    bool bLoop = false;
    int nSpeed = KEEP_SPEED;
    //! Sound id, -1 for none.
    int nSound = -1;
    int nFlags = 0;
};

//! What a projectile or effect made by CreateCaster is handed: where it starts, where it aims, a third vector and
//! two integers (the spawn id's table says which it reads).
struct SCasterSetup
{
    int nSpawnId = 0;
    irr::core::vector3df vFrom;
    irr::core::vector3df vTo;
    irr::core::vector3df vThird;
    int nFirst = 0;
    int nSecond = 0;
};

//! The side of a caster actor that CreateCaster sets up; projectile classes derive from it beside CActorBase.
class ICasterSetup
{
public:
    virtual ~ICasterSetup() = default;
    virtual void InitForCaster(const SCasterSetup& setup) = 0;
};

class CActor_Enemy : public CActorBase
{
public:
    //! The frame-time divisor of the per-1/15 s speeds.
    static constexpr float FRAME_DIVISOR = 66.666664f;
    //! Beyond this the enemy is hidden and frozen.
    static constexpr float CLIP_DISTANCE = 30000.0f;
    //! A collision move that drops more than this kills.
    static constexpr float FALL_KILL_DROP = 800.0f;
    //! Ordinary hits are refused this long into the hurt state.
    static constexpr float HURT_GUARD_MS = 150.0f;
    //! The disappear blink lasts while the update count stays at most this.
    static constexpr int BLINK_UPDATES = 50;
    //! The shadow vanishes at this height above the ground.
    static constexpr float SHADOW_FADE_HEIGHT = 1800.0f;

    CActor_Enemy();
    ~CActor_Enemy() override;

    // Operations the enemy adds.
    virtual void AddAwardBouns();
    virtual void AddAttackEffect();
    virtual void AddDieSmokeEffect();
    //! Records the previous state and enters the new one; the base plays the kind's state table row (kinds that
    //! need more override it and call ApplyStateRow themselves).
    virtual void SetEnemyState(int state, int param);
    virtual void SetEnemyAI(int type);
    virtual void RemoveCurAI();
    //! The attack kind to start against target, or -1.
    virtual int CheckAttackTo(CActorBase* target);
    //! Turns the facing toward m_nTargetAngle by at most step; returns the wrapped difference before the turn.
    virtual int StickRotationAngleToTarget(int step);
    virtual void UpdateShadowInDie();
    virtual bool UpdatePos();
    //! Moves along the facing by m_nMoveSpeed (per 1/15 s) times the frame factor.
    virtual void MoveEnemy();
    //! A run-time actor of spawnId set up from the enemy (block: floats, or null), or null when none could be made;
    //! a made actor without the caster side, or a setup whose block or target is missing, gets no set-up (one log
    //! line each).
    virtual CActorBase* CreateCaster(int spawnId, void* block);
    //! The set-up CreateCaster hands out for spawnId; false when the id is unknown or its block or target is missing.
    bool GetCasterSetup(int spawnId, const float* block, SCasterSetup& out);
    virtual void DefeatDie();
    virtual void ScareDie();
    virtual void FaceToHero();
    virtual void TargetToHero();
    virtual void RotateToAim(const irr::core::vector3df& point);
    virtual void InitForCreate(irr::core::vector3df pos);
    virtual void Init() {}
    virtual void InitEx() {}
    virtual bool CheckEnemyOverDest(irr::core::vector3df dest, int radius);
    virtual bool IsInFrontOfHero() const { return false; }
    virtual void SetParam(irr::core::vector3df from, irr::core::vector3df to, float speed);
    //! The distance clip; hides CActorBase's camera test.
    virtual void UpdateForCameraClip();

    // CActorBase.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void METHOD_ACTIVATE(int) override {}
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    void RemoveSceneNode() override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    bool IsEnemy() const override { return true; }
    int BeAttacked(ATTACK_PARAM* hit) override;
    void SetCinematicState(int) override {}
    void Initialize() override;
    void InitForTemp() override;

    // Shared helpers the kinds and behaviours use.
    //! Loads the kind's model under the scene root, hidden, with its first timeline; without one the enemy stays
    //! out of play (one log line). True when the enemy has a model.
    bool LoadModel(const char* file);
    void LoadShadow();
    //! The upright cylinder the enemy blocks with (flag 0x43, owned by the enemy), unless it has one.
    void AddBodyGeom(float width, float height, float depth);
    //! Unregisters and deletes the body geom, if any.
    void RemoveBodyGeom();
    bool IsLiving() const;
    //! The enemy's state table row of state, or null.
    const SEnemyStateRow* FindStateRow(int state) const;
    //! Plays the row of state: face the hero, clip, speed, sound.
    void ApplyStateRow(int state);
    //! The box of table at the timeline's time, turned with the facing and moved to the enemy; null (m_AttackBox
    //! untouched) in frames the table does not list.
    irr::core::aabbox3df* GetTableAttackBox(const SAttackBoxTable& table);
    //! The box of a table entry for a given facing, without looking at the clock.
    bool GetTableEntryBox(const SAttackBoxTable& table, int frame, int facing, irr::core::aabbox3df& out) const;
    //! The white ribbon behind a flung body: taken from the effects pool, textured and started; null when the pool
    //! has none.
    CSfxTrailSceneNode* StartDieTrail();
    //! One point of a flung body's ribbon, 100 above the body, laid across the camera's view.
    void AddDieTrailPoint(CSfxTrailSceneNode* trail);
    //! While a flung death rises or falls (states 13, 15, 16 with a rise speed), the model is drawn at the body's
    //! height.
    void PlaceFlungModel();
    //! The body geom, if any, follows the position.
    void UpdateBodyGeom();
    //! The 20-byte checkpoint record several kinds keep: int32 hit points, an int32 of the kind's choosing and the
    //! position (a null pos is neither written nor read). Both report the size; without a buffer they copy nothing
    //! and return false.
    static constexpr int STATUS_RECORD_SIZE = 20;
    bool SaveStatusRecord(unsigned char* record, void* buffer, int* size, int word, const irr::core::vector3df* pos);
    bool LoadStatusRecord(unsigned char* record, const void* buffer, int* size, int& hp, int& word,
                          irr::core::vector3df* pos);
    //! A restored enemy with no hit points left: 0 hit points, hidden, out of play.
    void RestoreBeaten();
    //! A restored living enemy: hit points and body back, hidden until the camera clip shows it.
    void RestoreLiving(int hp, float width, float height, float depth);
    //! Plays a sound when the hero is within range (a negative range: always).
    void PlayEnemySound(int id, float range, bool channel);
    //! One update of the disappear blink: shown for counts ending in 0 to 5, hidden 6 to 9; switched off and hidden
    //! past BLINK_UPDATES. Returns true once switched off.
    bool UpdateBlink(int count);
    //! Whether the segment from a to b crosses box (separating axes: the box's three, the segment's, and their
    //! crosses).
    static bool SegmentHitsBox(const irr::core::vector3df& a, const irr::core::vector3df& b,
                               const irr::core::aabbox3df& box);
    //! Closed overlap on all three axes.
    static bool BoxesOverlap(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b);
    //! The shadow's tilt for ground normal n: the shortest turn carrying up onto (-n.x, n.y, -n.z).
    static irr::core::quaternion ShadowTilt(const irr::core::vector3df& n);
    //! The shadow's scale at height h above the ground, never below 0.
    static float ShadowScale(float h);
    //! The stage's hero, or null.
    CActorBase* GetStageHero() const;
    //! The current stage index of the level (0 without one).
    int GetCurrentStage() const;

    // The kind's table (set in its constructor).
    const SEnemyStateRow* m_pStateTable = nullptr;
    int m_nStateTableSize = 0;

    irr::scene::ISceneNode* m_pShadowNode = nullptr;
    int m_eEnemyState = ENEMY_STATE_NONE;
    int m_ePrevEnemyState = ENEMY_STATE_NONE;
    CEnemyAI* m_pCurAI = nullptr;
    irr::scene::ISceneNodeAnimator* m_pAnimator = nullptr;
    irr::core::aabbox3df m_BeAttackBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    irr::core::aabbox3df m_AttackBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    //! Per 1/15 s along the facing (negative backs off); the tactic components write it too before MoveEnemy.
    int m_nMoveSpeed = 0;
    irr::core::vector3df m_vHomePosition;
    int m_nHomeAngle = 0;
    irr::core::vector3df m_vMoveVelocity;
    irr::core::vector3df m_vGroundNormal{0.0f, 1.0f, 0.0f};
    float m_fChaseRange = 0.0f;
    float m_fHomeRangeSq = 0.0f;
    int m_nTargetAngle = 0;
    int m_nWalkPhase = 0;
    float m_fBodyHeight = 0.0f;
    float m_fMaxRiseSpeed = 0.0f;
    float m_fRiseLimit = 800.0f;
    float m_fRiseSpeed = 0.0f;
    float m_fGroundHeight = 0.0f;
    bool m_bClipWhileDying = true;
    CActorBase* m_pTarget = nullptr;
    float m_fHurtTime = 0.0f;
    bool m_bCollideWhileDying = false;
    bool m_bNoDieSmoke = false;
    bool m_bDieSmokeDone = false;
    bool m_bCountDefeat = false;
    float m_fReturnDistSq = 0.0f;
    float m_fReturnWalkedSq = 0.0f;
    irr::core::vector3df m_vReturnStart;
    int m_nDropHeight = 0;
    int m_nLandHeight = 0;
    irr::core::vector3df m_vLineStart;
    irr::core::vector3df m_vLineEnd;
    irr::core::vector3df m_vLinePos;
    irr::core::vector3df m_vLineStep;
    float m_fLineSpeed = 0.0f;
    float m_fLineLength = 0.0f;
    float m_fLineTravelled = 0.0f;
};
