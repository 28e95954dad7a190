// The final boss (level type 205): a rider on a flying goose that circles the way points of its level while it runs
// three phases of eggs, feathers, dark magic and summoned witches, can be locked and dragged down by the shackle
// chain, lands under the electric ring in its last phase and hands the end of the fight to the level script.
// The fight is in CActor_Boss_TarvikPobo.cpp and CActor_Boss_TarvikPoboAttacks.cpp, the flight along the way
// points in CActor_Boss_TarvikPoboFlight.cpp.
#pragma once

#include "game/bosses/CBossBase.h"
#include "game/bosses/CBossSkeleton.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

namespace irr
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace irr

class CActor_AIRotateMove;
class CActor_Hero;
class CActorsManager;
class CGameCamera;
class CM3DXPhysicsGeom;
class CSFX_ButterflyParticle;

class CActor_Boss_TarvikPobo : public CBossBase
{
public:
    enum BOSS_TARVIK_POBO_STATE
    {
        STATE_CREATE = 0,
        STATE_ATTACK = 1,
        STATE_MAGIC_BALL = 2,
        STATE_WATCHING = 3,
        STATE_ZOOM = 4,
        STATE_BIG_LIGHT = 5,
        STATE_UNUSED = 6,
        STATE_LOCKED = 7,
        STATE_HURT = 8,
        STATE_DYING = 9,
        STATE_OFF = 10,
        STATE_COUNT = 11
    };

    enum BOSS_TARVIK_CHASE_STATE
    {
        CHASE_FLY = 0,
        CHASE_HOVER = 1,
        CHASE_FLY_BACK = 2,
        CHASE_HELD = 3,
        CHASE_TURN = 4
    };

    static constexpr const char* SCENE_FILE = "Actors/enemy_goose_anim.bdae";
    static constexpr const char* SHADOW_FILE = "Actors/shadow.bdae";
    static constexpr const char* TEXTURE_NORMAL = "Actors/enemy_tarvik_alpharef.tga";
    static constexpr const char* TEXTURE_BURNT = "Actors/enemy_tarvik_bomb_alpharef.tga";
    static constexpr const char* SKIN_MATERIAL = "objlast_Felk02";

    static constexpr int MAX_WAY_POINTS = 20;
    static constexpr int PART_COUNT = 4;

    // The summon table's slots: three witches, three besom witches, the chain witch.
    static constexpr int SLOT_WITCH = 0;
    static constexpr int SLOT_BESOM = 3;
    static constexpr int SLOT_CHAIN_WITCH = 6;
    static constexpr int SUMMON_SLOTS = 7;

    // The weapon pool's slots: the electric ring, five bolts, three casters.
    static constexpr int POOL_RING = 0;
    static constexpr int POOL_BOLT = 1;
    static constexpr int BOLT_COUNT = 5;
    static constexpr int POOL_CASTER = 6;
    static constexpr int CASTER_COUNT = 3;
    static constexpr int POOL_SIZE = 9;

    CActor_Boss_TarvikPobo();
    ~CActor_Boss_TarvikPobo() override;

    // --- actor operations ------------------------------------------------------------------------------------------
    //! Writes nothing: the fight goes on from where it is after a restore.
    void Save(void* buffer, int* size) override;
    //! The first black hole pauses and bolts 0 to 3 reset; nothing of the boss is read.
    void Load(void* buffer, int* size) override;
    //! The level script's methods 0 to 6; other arguments are ignored.
    void METHOD_ACTIVATE(int arg) override;
    //! The body box's current bounds; null once the box is gone (switched off).
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    bool IsEnemy() const override { return true; }
    void Initialize() override;
    //! 0 no hit, 1 the body, 2 + part for the part cylinders 0 to 3.
    int CheckBeAttached(irr::core::aabbox3df* box, CActorBase* attacker, ATTACK_PARAM* hit) override;

    // --- fight -----------------------------------------------------------------------------------------------------
    //! The int is not used.
    void EnterState(BOSS_TARVIK_POBO_STATE state, int arg = 0);
    void UpdateState();
    int GetState() const { return m_Skeleton.GetState(); }
    int GetPreviousState() const { return m_Skeleton.GetPreviousState(); }
    void StartQTEFlag() { m_bQTE = 1; }
    //! The burnt texture (true) or the normal one on the skin's material.
    void ChangeTexture(bool burnt);
    //! Fires event 0..3 (keys 8..11).
    void OnMessageCallback(int arg);
    //! A summoned witch forgets herself when she dies.
    void ClearSummonSlot(CActorBase* witch);

    // --- attacks (CActor_Boss_TarvikPoboAttacks.cpp) ---------------------------------------------------------------
    void Boss_Attack_ThrowEgg(bool homing, int count);
    void Boss_Attack_ThrowPlume();
    void Boss_Attack_Effect_CreateMagicBall();
    void Boss_Attack_SummonWitch();
    //! Caster k (0..2) placed at its way point and cast with kind.
    void CastMagic(int caster, int kind);
    //! Caster 1 raises the electric ring at way point n-1; casters 2 and 3 descend at theirs without an effect.
    void CastRing();
    //! The three casters hidden (switching off).
    void HideCasters();
    //! Method 6: the bomb ball dropped from the boss.
    void DropBombBall();
    //! The first black hole, if any, pauses (a restore).
    void PauseBlackHole();
    //! Bolts 0 to 3 of the pool reset (events and restores; bolt 4 keeps what it does).
    void ResetBolts();
    //! Watching: no summoned witch left, no chain lying about or carried.
    bool FieldClear() const;
    //! Method 0 and 2: hero and boss back at the saved positions, the boss turned half a turn.
    void RestoreSavedPositions();
    //! How many actors the summons at the current phase and summon counter makes.
    int SummonCount() const;
    //! The radius of a volley of count eggs round the hero.
    static float EggRadius(int count);
    //! The delay of the made egg number k (0 for the first made around the hero): 180, 260, ...
    static float EggDelay(int made);

    // --- flight (CActor_Boss_TarvikPoboFlight.cpp) -----------------------------------------------------------------
    void LoadWayPoint();
    void SetChaseState(BOSS_TARVIK_CHASE_STATE state);
    void UpdateChaseState();
    //! 1 when the current way point is kept, 0 when a new one was chosen.
    int CheckCurIfNearnest();
    //! Slides the boss by offset through the collision world; whether it moved on the ground plane.
    bool MoveByPull(irr::core::vector3df offset);
    int GetChaseState() const { return m_nChaseState; }

    // --- state rows' entries and steps -----------------------------------------------------------------------------
    void EnterAttack();
    void EnterMagicBall();
    void EnterWatching();
    void EnterZoom();
    void EnterBigLight();
    void EnterLocked();
    void EnterDying();
    void EnterOff();
    void StepCreate();
    void PorcessState_Attack();
    void StepMagicBall();
    void PorcessState_Watching();
    void StepZoom();
    void PorcessState_BigLight();
    void PorcessState_Locked();
    void StepHurt();
    void PorcessState_Die();

    // --- helpers ---------------------------------------------------------------------------------------------------
    //! Way point n - k (k from 1), clamped into the list.
    const irr::core::vector3df& WayPointFromEnd(int k) const;
    //! Entry i of the way point list clamped into it; the boss's position when the list is empty.
    irr::core::vector3df WayPoint(int i) const;
    CActorsManager* Actors() const;
    CGameCamera* Camera() const;
    CActor_Hero* Hero() const;
    irr::core::vector3df HeroPosition() const;
    int HeroState() const;
    //! Ground height below (x, z) searched from 65535; false when none is found.
    bool GroundBelow(float x, float z, float& height) const;
    irr::core::vector3df BonePosition(irr::scene::ISceneNode* bone) const;
    //! Whether the current clip is clip and has ended.
    bool ClipEnded(int clip);
    void PlayClip(int clip, bool loop);
    void PlayHitChip(const irr::core::vector3df& at);
    CActorBase* Weapon(int slot) const { return m_Weapons.Get(slot); }
    CActorBase* Summon(int slot) const { return m_Summons.Get(slot); }

    // --- fight data ------------------------------------------------------------------------------------------------
    CBossSkeleton m_Skeleton;
    int m_nPhase = 0;
    float m_fStateTimer = 0.0f;
    int m_nAttackCount = 0;
    int m_nSummonCount = 0;
    float m_fEggIntervalA = 5000.0f;
    float m_fEggIntervalB = 2000.0f;
    int m_bOneShot = 0;
    int m_bAlternate = 0;
    int m_bPhaseStart = 0;
    int m_bQTE = 0;
    int m_nBigLightStep = 0;
    irr::core::vector3df m_vSavedHeroPos;
    irr::core::vector3df m_vSavedBossPos;
    CBossActorPool m_Summons;
    CBossActorPool m_Weapons;
    irr::scene::ISceneNode* m_pLeftHand = nullptr;
    irr::scene::ISceneNode* m_pRightHand = nullptr;
    irr::scene::ISceneNode* m_pPelvis = nullptr;
    irr::scene::ISceneNode* m_pSpine = nullptr;
    //! The body box is the actor's body geom (kind 3); the parts are the skeleton's.
    irr::core::aabbox3df m_BeAttackBox;
    irr::scene::ISceneNode* m_pShadowNode = nullptr;
    irr::video::ITexture* m_pTextureNormal = nullptr;
    irr::video::ITexture* m_pTextureBurnt = nullptr;
    CSFX_ButterflyParticle* m_pButterfly = nullptr;
    unsigned char m_bMusic = 0;
    float m_fWingTimer = 0.0f;
    float m_fClipLength = 0.0f;

    // --- flight data -----------------------------------------------------------------------------------------------
    irr::core::vector3df m_aWayPoints[MAX_WAY_POINTS];
    int m_nWayPointCount = 0;
    int m_nCurWayPoint = 0;
    int m_nPrevWayPoint = 0;
    float m_fFlightHeight = 0.0f;
    int m_nChaseState = CHASE_HOVER;
    irr::core::vector3df m_vFlyStart;
    irr::core::vector3df m_vFlyDir;
    float m_fFlyTime = 0.0f;
    float m_fFlyLength = 0.0f;
    //! Circles the current way point while hovering.
    CActor_AIRotateMove* m_pCircle = nullptr;
};
