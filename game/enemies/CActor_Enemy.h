// The base of every enemy: one state numbering, the owned behaviour object, the damage model with awards and death
// counting, the distance clip, the ground move along the facing, the flung body, the ground shadow, the hit and attack
// boxes, projectiles aimed at the hero and the straight path. A kind fills a state table (state -> clip, loop, speed,
// sound, effects), its boxes and its checkpoint record; see game/enemies/README.md.
#pragma once

#include "game/actors/CActorBase.h"

#include <vector>

class CActor_Boss_TarvikPobo;
class CActorsManager;
class CEnemyAI;
class IActor_AI;
struct SAITacticChaseState;
class CGameObject_WayPoint;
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

//! A kind's body geom: its size and geom kind (4 an upright cylinder, 3 a box).
struct SEnemyBody
{
    float fWidth = 200.0f;
    float fHeight = 400.0f;
    float fDepth = 200.0f;
    int nKind = 4;
};

//! One kind of death (state 13's parameter) of a kind's death table: the clip and what the body does.
struct SEnemyDeathRow
{
    static constexpr int FACE_HERO = 0x1;
    //! The dying body keeps colliding with the level.
    static constexpr int COLLIDE = 0x2;
    //! Flung: rise speed and its top set to fRise.
    static constexpr int FLING = 0x4;
    //! Not hidden by the distance clip while it dies.
    static constexpr int NO_CLIP = 0x8;
    //! The body starts at the enemy's height.
    static constexpr int BODY_HEIGHT = 0x10;
    //! Turned to the target's facing plus half a turn (thrown the way the blow went).
    static constexpr int TURN_AWAY = 0x20;
    //! The ribbon behind the body starts (unless on).
    static constexpr int TRAIL = 0x40;

    int nKind = 0;
    int nClip = -1;
    bool bLoop = false;
    int nSpeed = SEnemyStateRow::KEEP_SPEED;
    int nFlags = 0;
    float fRise = 0.0f;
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
    //! False when a block float taken as an int was not a number or outside the int range (that int reads 0).
    bool bIntsInRange = true;
};

//! The parameter block CreateCaster reads for a spawn id: its length in words, the float words it converts to ints
//! and the words that hold an int32 as they stand (bit i for word i); every other word is a float.
struct SCasterBlockLayout
{
    int nSpawnId = 0;
    int nWords = 0;
    unsigned nIntWords = 0;
    unsigned nWholeWords = 0;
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
    //! The final boss, whose summon slots summoned witches leave when they die.
    static constexpr int TYPE_FINAL_BOSS = 205;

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
    //! One step of the straight path: StepLine(1).
    virtual bool UpdatePos();
    //! Moves along the facing by m_nMoveSpeed (per 1/15 s) times the frame factor; a collision move that drops more
    //! than FALL_KILL_DROP kills.
    virtual void MoveEnemy();
    //! A run-time actor of spawnId set up from the enemy (block: floats, or null), or null when none could be made;
    //! a made actor without the caster side, or a setup whose block or target is missing, gets no set-up (one log
    //! line each).
    virtual CActorBase* CreateCaster(int spawnId, void* block);
    //! The set-up CreateCaster hands out for spawnId; false when the id is unknown or its block or target is missing.
    bool GetCasterSetup(int spawnId, const float* block, SCasterSetup& out);
    //! The block layout of spawnId, or null when CreateCaster reads no block for it.
    static const SCasterBlockLayout* GetCasterBlockLayout(int spawnId);
    virtual void DefeatDie();
    //! The booking of a defeat on stage: achievement kind 0, the stage's mission count, the stage's defeat counter.
    //! The bosses that are no enemies book theirs here too.
    static void BookDefeat(int stage);
    virtual void ScareDie();
    //! Kinds that never reach DefeatDie or ScareDie: nothing beats them for good (the wheel, the statue), they
    //! leave uncounted (bats, lizards, the rolling stone), or they are pieces of another enemy (the whack-a-mole
    //! heads, the cabinet's scissors, the spider's spit). They are no part of the stage's count of enemies.
    static bool NeverFinishes(int type);
    virtual void FaceToHero();
    virtual void TargetToHero();
    virtual void RotateToAim(const irr::core::vector3df& point);
    virtual void InitForCreate(irr::core::vector3df pos);
    virtual void Init() {}
    virtual void InitEx() {}
    virtual bool CheckEnemyOverDest(irr::core::vector3df dest, int radius);
    virtual bool IsInFrontOfHero() const { return false; }
    //! Whether hero faces this enemy within a quarter turn (false without a hero): the roar's front.
    bool IsFacedBy(const CActorBase* hero) const;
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
    //! Home (position and facing) is here and now; then the behaviour of aiType, set up with the properties and
    //! flag (the temporary flag for most kinds).
    void StartHomeBehaviour(int aiType, int flag);
    //! The behaviour of aiType set up with the properties and flag; the flag is kept for RestartBehaviour.
    void StartBehaviour(int aiType, int flag);
    //! Starts the behaviour over as it was set up (a restored record's restart); kinds that start it otherwise
    //! override.
    virtual void RestartBehaviour();
    void LoadShadow();
    //! The kind's body geom (flag 0x43, owned by the enemy), unless it has one.
    using CActorBase::AddBodyGeom;
    void AddBodyGeom(const SEnemyBody& body);
    //! Loads the kind's scene into the root, hidden, with its timeline, unless the enemy has one; without a model
    //! (or a scene manager) the enemy stays out of play, one log line. True only when a model was loaded now.
    bool LoadEnemyScene(const char* file);
    bool IsLiving() const;
    //! The enemy's state table row of state, or null.
    const SEnemyStateRow* FindStateRow(int state) const;
    //! Plays the row of state: face the hero, clip, speed, sound.
    void ApplyStateRow(int state);
    //! The swing of a two-swing table (listed frames) that reaches target: -1 none (the facing kept), 0 the first
    //! swing (entries before secondFirst), 1 only the second. Closer than 400 to the hero the facing is first
    //! snapped to the target and stays so when a swing reaches.
    int FindReachingSwing(CActorBase* target, const SAttackBoxTable& table, int secondFirst);
    //! The third punch's pre-die: face the hero, lift the body from where it stands at rise and go on into the flung
    //! death (13, kind 1).
    void FlingFromPreDie(float rise = 25.0f);
    //! The disappear: geom gone, ribbon stopped, no more collision (kinds whose deaths go uncounted end so).
    void Disappear();
    //! The villagers' disappear: Disappear, then the defeat counted when it was one.
    void DisappearCounted();
    //! Whether a body falling (or flung) where no ground is below it has dropped out of play: more than
    //! FALL_KILL_DROP below fromY, where its fall began.
    static bool IsLostInFall(bool groundBelow, float fromY, float y);
    //! A flung body lost in a fall: the kind's disappear (which counts the defeat as the kind counts it), then out
    //! of play at once, without the blink where it can no longer be seen.
    void FallOutOfPlay();
    //! Taken out of play whole (state 14): geom gone, no more collision, switched off and hidden.
    void SeizedOutOfPlay();
    //! The last state of the kinds that run their own state machine: geom gone, model hidden, switched off, the
    //! defeat counted.
    void GoneCounted();
    //! The stage's actors: through the AI manager, else through the background; null without either.
    CActorsManager* StageActors() const;
    //! The final boss (the first actor of type 205) while it takes part in the fight; a switched-off boss is none.
    CActor_Boss_TarvikPobo* ActiveFinalBoss() const;
    //! A summoned witch that dies: every summon slot of the final boss that holds her is cleared, whether the boss
    //! still fights or not.
    void LeaveFinalBossSlots();
    //! MoveEnemy's move without its fall kill: m_vMoveVelocity from the speed and facing, the step with collision
    //! (spared: an actor whose geoms do not block) unless a dying state moves straight. True when the collision
    //! world moved the enemy.
    bool MoveAlongFacing(CActorBase* spared = nullptr);
    //! For kinds that tactic components drive: outside a cinematic id is a component's clip request (1000 x its type
    //! + a sub-index), played as the clip TacticClip gives; in a cinematic id is the clip itself.
    void PlayTacticAnimation(int id, bool loop);
    //! The kind's clip for a component's request; -1 plays nothing.
    virtual int TacticClip(int /*type*/, int /*sub*/) const { return -1; }
    //! Plays the death row of kind from rows (nothing when the kind is not listed).
    void ApplyDeathRow(const SEnemyDeathRow* rows, int count, int kind);
    //! The villagers' endings: 13 (geom gone, the death row of param), 15 (FlingFromPreDie) and 19
    //! (DisappearCounted). False, nothing done, for any other state.
    bool ApplyVillagerEnding(int state, int param, const SEnemyDeathRow* rows, int count);
    //! When the node shows a flung body at the body height: in states 13, 15 and 16 with a rise speed, or (the
    //! strong villager and the villager boss, whose bodies leave play when they start to fall) only while it rises
    //! in state 13.
    enum EFlungBody
    {
        FLUNG_WHILE_MOVING,
        FLUNG_WHILE_RISING_IN_DEATH,
    };
    //! The node shows a flung body at the body height (by rule); the body geom follows the enemy (its box refreshed
    //! when refresh).
    void PlaceBodyAndGeom(bool refresh, EFlungBody rule = FLUNG_WHILE_MOVING);
    //! The chase component set up from here after target round territory within radius, at speed and turn (per
    //! 100 ms), stopping within reach and giving up beyond giveUp.
    void StartChase(IActor_AI* chase, CActorBase* target, const irr::core::vector3df& territory, float radius,
                    float speed, float turn, float reach, float giveUp);
    //! The random patrol (type 11) set up from here about home after target: its start kind, radius, walking and
    //! turning speeds (hundredths per ms) and the distance it notices the target within.
    void StartPatrolAbout(IActor_AI* patrol, CActorBase* target, const irr::core::vector3df& home, int kind,
                          float radius, float walk, float turn, float notice);
    //! Starts die (a CActor_AITacticDie) from a point along a direction: strength in hundreds of units, the death
    //! kind, blinking at the end, and (clipFirst) the kind's clip before a flight.
    void StartFlightFrom(IActor_AI* die, const irr::core::vector3df& from, const irr::core::vector3df& direction,
                         float strength, int kind, bool blink, bool clipFirst);
    //! One update of the chase by ms: the enemy takes its position and facing; out gets the component's state.
    void FollowChase(IActor_AI* chase, int ms, SAITacticChaseState& out);
    //! The hit box (-halfWidth, 0, -halfDepth) to (halfWidth, height, halfDepth) in the enemy's own frame, turned
    //! with the facing (a horizontal extent below 100 becomes exactly 100), moved to the enemy, into m_BeAttackBox.
    irr::core::aabbox3df* FacingBeAttackBox(float halfWidth, float halfDepth, float height);
    //! The box of table at the timeline's time, turned with the facing and moved to the enemy; null (m_AttackBox
    //! untouched) in frames the table does not list.
    irr::core::aabbox3df* GetTableAttackBox(const SAttackBoxTable& table);
    //! The box of a table entry for a given facing, without looking at the clock.
    bool GetTableEntryBox(const SAttackBoxTable& table, int frame, int facing, irr::core::aabbox3df& out) const;
    //! One update of the disappear blink: shown for counts ending in 0 to 5, hidden 6 to 9; switched off and hidden
    //! past BLINK_UPDATES. Returns true once switched off.
    bool UpdateBlink(int count);
    //! Whether the segment from a to b crosses box (separating axes: the box's three, the segment's, and their
    //! crosses).
    static bool SegmentHitsBox(const irr::core::vector3df& a, const irr::core::vector3df& b,
                               const irr::core::aabbox3df& box);
    //! The box over the footprint lo..hi (x and z, all four corners turned with the facing plus half a turn) and
    //! lo..hi in y, moved to at; a level extent narrower than its minimum span becomes that span about at.
    irr::core::aabbox3df TurnedFootprintBox(const float lo[3], const float hi[3], float minSpanX, float minSpanZ,
                                            const irr::core::vector3df& at) const;
    //! The squared distance from a to b over x and z.
    static float HorizontalDistSq(const irr::core::vector3df& a, const irr::core::vector3df& b);
    //! The shadow's scale at height h above the ground for a shadow gone at fade, never below 0.
    static float ShadowScale(float h, float fade = SHADOW_FADE_HEIGHT);
    //! The shadow under a body h above the ground: scaled by ShadowScale(h, fade), 20 above the ground, tilted to
    //! m_vGroundNormal.
    void PlaceShadow(float h, float fade);
    //! Looks for the ground under the enemy from high above: its height into m_fGroundHeight, whether there is any
    //! into m_bGroundBelow (without a background nothing is looked up and the ground stays as set).
    void FindGroundBelow();
    //! Advances m_vLinePos by factor steps of the straight path; true (m_vLinePos on the end) once the path's length
    //! is covered.
    bool StepLine(float factor);

    // The ribbon behind a flung (or flying-off) body, from the effects pool: one per enemy, for every kind.
    //! Starts the ribbon unless one is on, when the pool has a trail node; else nothing.
    void AddDieFlyingEffect();
    //! Lets a started ribbon fade and forgets it.
    void StopDieTrail();
    //! While shown, the ribbon gets a point at (x, body height + 100, z) across the camera's view; the base Update
    //! calls it every update, so kinds only start and stop the ribbon.
    void UpdateDieTrail();

    // The 20-byte checkpoint record: int32 hit points, int32 active flag (kinds that keep it, else 0), the set-up
    // position.
    // Kinds that keep one set m_bKeepsRecord (and the rules below) in their constructor: the base Save writes it,
    // their Load calls RestoreFromRecord.
    static constexpr int RECORD_SIZE = 20;
    //! Writes the hit points and the active flag (withActive) or 0 into m_aSaveBlock and copies it out.
    void SaveRecord(void* buffer, int* size, bool withActive);
    //! Keeps the current position as the record's set-up position.
    void RecordSetUpPosition();
    //! Copies a record in. With hit points above 0 (or, when acceptRestored, -100 with the active flag) the enemy
    //! gets them back at the recorded position (also home; a position that is not finite leaves it where it is and
    //! goes into the record), hidden, active, its ribbon stopped, and true is returned; otherwise hit points 0,
    //! hidden and switched off.
    bool LoadRecord(void* buffer, int* size, bool acceptRestored);
    //! Copies a record in and reads its hit points and active flag; false (nothing read) without a buffer.
    bool ReadRecord(void* buffer, int* size, int& hp, int& active);
    //! Back at the record's position (also home) with hp, hidden and out of view.
    void PlaceAtRecord(int hp);
    //! A kind's Load: the record copied in (LoadRecord, -100 accepted when the kind keeps the active flag); back in
    //! play, its behaviour starts over (RestartBehaviour) and its body geom is rebuilt. True when back in play.
    bool RestoreFromRecord(void* buffer, int* size, const SEnemyBody& body);
    //! The kind keeps a checkpoint record; without, Save and Load move no bytes.
    bool m_bKeepsRecord = false;
    //! The record keeps the active flag, and -100 hit points with it come back in play.
    bool m_bRecordKeepsActive = false;
    //! A save records where the enemy stands, not where it was set up.
    bool m_bRecordWhereStanding = false;

    // The kind's table (set in its constructor).
    const SEnemyStateRow* m_pStateTable = nullptr;
    int m_nStateTableSize = 0;

    irr::scene::ISceneNode* m_pShadowNode = nullptr;
    int m_eEnemyState = ENEMY_STATE_NONE;
    int m_ePrevEnemyState = ENEMY_STATE_NONE;
    CEnemyAI* m_pCurAI = nullptr;
    //! The flag the behaviour was set up with (StartBehaviour).
    int m_nBehaviourFlag = 0;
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
    //! The last look for the ground under a flung body found some (m_fGroundHeight is then its height).
    bool m_bGroundBelow = true;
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
    CSfxTrailSceneNode* m_pDieTrail = nullptr;
    bool m_bDieTrailOn = false;
    unsigned char m_aSaveBlock[RECORD_SIZE] = {};
    irr::core::vector3df m_vLineStart;
    irr::core::vector3df m_vLineEnd;
    irr::core::vector3df m_vLinePos;
    irr::core::vector3df m_vLineStep;
    float m_fLineSpeed = 0.0f;
    float m_fLineLength = 0.0f;
    float m_fLineTravelled = 0.0f;
    //! The spawner's slot holding this enemy, cleared when the enemy is deleted first; null when none holds it.
    CActorBase** m_ppSpawnSlot = nullptr;

private:
    //! Takes the enemy back out of the play session's count of enemies created and of its stage's total: a kind
    //! that never finishes, once its type is known (set-up of a placed or a run-time enemy), or one out of play
    //! from its set-up for want of its model.
    void LeaveStageCount();
    //! Counted among the play session's enemies created, and in its stage's total of enemies.
    bool m_bCountedCreated = false;
    bool m_bCountedInTotal = false;
};
