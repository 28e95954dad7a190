// The stage's pooled special effects: the particle pool with its ranges, the screen shakes, the shock wave and the
// lens flare, stepped and drawn once a frame by the level driver and the play session.
#pragma once

#include "engine/core/vector3d.h"
#include "game/sfx/SSfx3DSprite.h"

class CGame;
class CLensFlare;
class CSfxShockWave;
class ISfxParticle;
class ASprite;
class ASpriteInstance;
class CSfxTrailSceneNode;
class CSfxObjectTrochoid;
class CSfxFootWaterWave;
class CGameObject_WayPoint;
class CSfxFootSmokeParticle;
class CSfxJumpSmokeParticle;
class CSfxRollSmokeParticle;
class CSfxHitChipParticle;
class CSfxCastleDoorParticle;
class CSfxBaleFireParticle;
class CSfxShockSmokeParticle;

enum SFX_2DTYPE
{
    SFX_2DTYPE_ATTACK_FAIL = 0,
};

enum HINT_EFFECT_TYPE
{
    HINT_EFFECT_NONE = 0,
};

enum SHAKE_SCREEN_TYPE
{
    SHAKE_SCREEN_PRESET = 0,
    SHAKE_SCREEN_SUSTAIN = 1,
    SHAKE_SCREEN_JOLT = 2,
};

//! Argument of the ramped shake.
struct SShakeScreenNewStartPrarm
{
    irr::core::vector3df Direction = irr::core::vector3df(0.0f, 1.0f, 0.0f);
    int Peak = 20;
    int Base = 0;
    int Rise = 0;
    int Hold = 4;
    int Fall = 16;
};

//! The three shake mechanisms; each frame's result is one offset along y (or a direction for the ramp).
struct SSfxShakeScreen
{
    static constexpr int PRESET_LENGTH = 15;

    SSfxShakeScreen();

    SHAKE_SCREEN_TYPE m_eType = SHAKE_SCREEN_PRESET;
    bool m_bActive = false;
    // swing: table (a, 0, -a), index, last index
    int m_nSwing = 0;
    int m_aSwing[3] = {0, 0, 0};
    int m_nSwingIndex = 0;
    int m_nSwingLast = 3;
    // jolts
    int m_nJoltLength = 0;
    int m_nJoltAmplitude = 0;
    int m_nJoltFrame = 0;
    // preset
    int m_aPreset[PRESET_LENGTH];
    int m_nPresetLength = PRESET_LENGTH;
    int m_nPresetFrame = 0;
    int m_nPresetStep = 1;
    // ramp
    SShakeScreenNewStartPrarm m_Ramp;
    int m_nRampFrame = 0;
    bool m_bRampActive = false;

    //! Runs swing, typed shake and ramp in that order on the offset; later ones overwrite earlier ones.
    void Step(irr::core::vector3df& offset);
};

class CActor_Hero;
class CAIManager;

class CSpecialFXManager
{
public:
    static constexpr int PARTICLE_SLOTS = 120;
    static constexpr int PARTICLE_RANGES = 10;
    static constexpr int DASH_SMOKE_SLOT = 40;
    static constexpr int TRAIL_NODES = 16;
    static constexpr int TRAIL_REGISTRY = 512;
    static constexpr int SPRITES_3D = 125;
    static constexpr int SPRITE_CURSORS = 17;
    static constexpr int SPRITE_INSTANCES = 10;
    static constexpr int TROCHOIDS = 4;
    static constexpr int WATERFALLS = 32;
    static constexpr int BALE_FIRE_DAMAGE = 10;
    static constexpr int BALE_FIRE_EFFECT_HIT_DAMAGE = 100;

    //! The 3D effect-sprite ranges handed out by a getter, in cursor order.
    enum E_SPRITE_RANGE
    {
        SPRITE_DESTROY = 0,
        SPRITE_FRUIT_DESTROY,
        SPRITE_WATERMELON_DESTROY,
        SPRITE_STONE_DESTROY,
        SPRITE_COIN_EFFECT,
        SPRITE_LIFE_EFFECT,
        SPRITE_WATER_WAVE,
        SPRITE_CREATE_ENEMY,
        SPRITE_BOMB_EFFECT,
        SPRITE_MULE_SMOKE,
        SPRITE_DEFEND,
        SPRITE_LAVA_BOMB,
        SPRITE_SPRAY,
        SPRITE_WATER_WAVE_YELLOW,
        SPRITE_HIT_CHIP,
        SPRITE_RANGE_COUNT
    };

    //! One loaded range of the 125 models: indices, model file, the getter's cursor (-1: loaded, never handed
    //! out) and the materials made additive ("all_add": all of them).
    struct SSpriteRange
    {
        int First;
        int Last;
        const char* File;
        int Cursor;
        const char* AddMaterials[2];
    };
    static const SSpriteRange s_SpriteRanges[17];

    //! One range of the particle pool: [first, last] with its own round-robin cursor.
    enum E_PARTICLE_RANGE
    {
        RANGE_FOOT_SMOKE = 0,
        RANGE_JUMP_SMOKE,
        RANGE_ROLL_SMOKE,
        RANGE_HIT_CHIP,
        RANGE_CASTLE_DOOR,
        RANGE_BALE_FIRE,
        RANGE_SHOCK_SMOKE,
        RANGE_COUNT
    };

    //! The lens-flare switch (non-zero draws it); the level script may write it.
    int m_nLensFlare = 1;

    explicit CSpecialFXManager(CGame* game);
    ~CSpecialFXManager();
    CSpecialFXManager(const CSpecialFXManager&) = delete;
    CSpecialFXManager& operator=(const CSpecialFXManager&) = delete;

    //! Loads the stage's shared effects; nothing without a game.
    void Load();
    //! Brings every pooled particle's frame counts to the level driver's frame mode.
    void SetFPS();
    //! Looks up the stage's "waterfall%d" way points, up to the first missing one.
    void ReloadWayPoint();
    //! One frame of every effect; nothing without a hero.
    void Update();
    //! Draws the 3D effects after the actors; nothing without a hero.
    void Render();
    //! Draws the lens flare for the fixed sun; nothing without a hero.
    void Render2D();
    //! Screen position of a world point through the active camera; false when it cannot be projected.
    static bool ProjectToScreen(const irr::core::vector3df& world, int width, int height, int& x, int& y);
    void Unload();
    //! The water-drop overlay off (pause menu).
    void CloseBeadEffect() { m_bBeadEffect = false; }

    // Particle hand-out: the next member of the range, stopped first if it still plays; null on an empty slot (or
    // a slot holding another kind).
    CSfxFootSmokeParticle* GetFootSmokeParticle();
    //! Also resets the jump-smoke type to 0.
    CSfxJumpSmokeParticle* GetJumpSmokeParticle();
    CSfxRollSmokeParticle* GetRollSmokeParticle();
    CSfxHitChipParticle* GetHitChipParticle();
    CSfxCastleDoorParticle* GetCastleDoorParticle();
    CSfxBaleFireParticle* GetBaleFireParticle();
    CSfxShockSmokeParticle* GetShockSmokeParticle();
    ISfxParticle* GetParticle(E_PARTICLE_RANGE range);

    // 3D effect sprites: the next model of the range, finished first when it still plays, turned to the camera's
    // yaw; the caller restarts it.
    SSfx3DSprite* GetDestroySprite() { return GetSprite(SPRITE_DESTROY); }
    SSfx3DSprite* GetFruitDestroySprite() { return GetSprite(SPRITE_FRUIT_DESTROY); }
    SSfx3DSprite* GetWatermelonDestroySprite() { return GetSprite(SPRITE_WATERMELON_DESTROY); }
    SSfx3DSprite* GetStoneDestroySprite() { return GetSprite(SPRITE_STONE_DESTROY); }
    SSfx3DSprite* GetCoinEffectSprite() { return GetSprite(SPRITE_COIN_EFFECT); }
    SSfx3DSprite* GetLifeEffectSprite() { return GetSprite(SPRITE_LIFE_EFFECT); }
    //! Also sets the timeline speed 3 and the node's scale 1.
    SSfx3DSprite* GetWaterWaveSprite();
    SSfx3DSprite* GetCreateEnemyEffectSprite() { return GetSprite(SPRITE_CREATE_ENEMY); }
    SSfx3DSprite* GetBombEffectSprite() { return GetSprite(SPRITE_BOMB_EFFECT); }
    SSfx3DSprite* GetMuleSmokeEffectSprite() { return GetSprite(SPRITE_MULE_SMOKE); }
    SSfx3DSprite* GetDefendEffectSprite() { return GetSprite(SPRITE_DEFEND); }
    SSfx3DSprite* GetLavaBombEffectSprite() { return GetSprite(SPRITE_LAVA_BOMB); }
    SSfx3DSprite* GetSprayEffectSprite() { return GetSprite(SPRITE_SPRAY); }
    SSfx3DSprite* GetWaterWaveYellowEffectSprite() { return GetSprite(SPRITE_WATER_WAVE_YELLOW); }
    SSfx3DSprite* GetHitChipSprite() { return GetSprite(SPRITE_HIT_CHIP); }
    SSfx3DSprite* GetSprite(E_SPRITE_RANGE range);
    SSfx3DSprite* Get3DSpriteFromRange(int first, int last, int& cursor);
    SSfx3DSprite* Get3DSprite(int index) { return index >= 0 && index < SPRITES_3D ? &m_3DSprite[index] : nullptr; }
    int Get3DSpriteCursor(int i) const { return i >= 0 && i < SPRITE_CURSORS ? m_n3DSpriteCursor[i] : -1; }

    //! The attack-fail mark (instance 2; null before the manager is loaded); type 0 starts its animation, played
    //! twice.
    ASpriteInstance* Get2DSfx(int type);
    ASpriteInstance* GetSpriteInstance(int i) const
    {
        return i >= 0 && i < SPRITE_INSTANCES ? m_pSpriteInstance[i] : nullptr;
    }
    ASprite* GetSpriteBank(int i) const { return i >= 0 && i < 3 ? m_pSprite[i] : nullptr; }
    void OpenHintEffect(int /*type*/) {}
    void CloseHintEffect(int /*type*/) {}
    //! Whether the hero stands within the range of one of the waterfall way points.
    bool IsInBeadEffectRange() const;
    CGameObject_WayPoint* GetWaterfall(int i) const { return i >= 0 && i < WATERFALLS ? m_pWaterfall[i] : nullptr; }

    //! The water-wave trail behind the wading hero on (its Start) and off (its Stop).
    void OpenFootWaterWave();
    void CloseFootWaterWave();
    bool IsFootWaterWaveOn() const { return m_bFootWaterWave; }
    CSfxFootWaterWave* GetFootWaterWave() const { return m_pFootWaterWave; }
    CSfxObjectTrochoid* GetTrochoid(int i) const { return i >= 0 && i < TROCHOIDS ? m_pTrochoid[i] : nullptr; }

    //! Puts a loaded particle into a pool slot; the manager owns it from then on (deletes what the slot held).
    void SetPoolParticle(int slot, ISfxParticle* particle);
    ISfxParticle* GetPoolParticle(int slot) const;

    //! The next pooled trail node; one still running is cut off first. Null when the pool is not loaded.
    CSfxTrailSceneNode* GetTrailNode();
    //! Registers an actor-owned trail node for stepping and drawing; nothing when all entries are taken.
    void AddTrailSfx(CSfxTrailSceneNode* node);
    void RemoveTrailSfx(CSfxTrailSceneNode* node);
    bool IsTrailRegistered(const CSfxTrailSceneNode* node) const;
    //! How many actor-owned trail nodes are registered.
    int GetTrailSfxCount() const;

    // Shakes.
    void OpenSfxShakeScreen(SHAKE_SCREEN_TYPE type, int a, int b);
    void SetSfxShakeScreenSwingForSustainType(int a);
    void OpenSfxShakeScreenNew(const SShakeScreenNewStartPrarm& param);
    void CloseSfxShakeScreen();
    //! Steps the shakes and writes the camera's shake offset (or the manager's own when there is no camera).
    void UpdateShakeScreenSfx();
    const irr::core::vector3df& GetShakeOffset() const { return m_vShakeOffset; }
    //! The shakes' state (what a caller opened last).
    const SSfxShakeScreen& GetShake() const { return m_Shake; }

    //! The dash smoke switch the cart hero writes every frame.
    bool m_bCartSmoke = false;

    CGame* GetGame() const { return m_pGame; }
    //! The level driver the manager reads the hero, camera and stage from (the game's unless set).
    void SetAIManager(CAIManager* driver) { m_pAIManager = driver; }
    CAIManager* Driver() const;
    CSfxShockWave* GetShockWave() const { return m_pShockWave; }
    CLensFlare* GetLensFlare() const { return m_pLensFlare; }
    bool IsBeadEffectOn() const { return m_bBeadEffect; }

private:
    struct SRange
    {
        int First;
        int Last;
    };
    static const SRange s_Ranges[RANGE_COUNT];

    void DashSmoke();
    void BaleFireHits(CActor_Hero* hero);
    void UpdateBeadEffect(CActor_Hero* hero);
    void StartBeadEffect();
    template <class T> T* GetTyped(E_PARTICLE_RANGE range);

    CGame* m_pGame;
    CAIManager* m_pAIManager = nullptr;
    bool m_bBeadEffect = false;
    CLensFlare* m_pLensFlare = nullptr;
    //! Sprite banks: 0 halo (lens flare), 1 water drop, 2 attack-fail mark.
    ASprite* m_pSprite[3] = {};
    SSfxShakeScreen m_Shake;
    irr::core::vector3df m_vShakeOffset;
    ISfxParticle* m_pParticle[PARTICLE_SLOTS] = {};
    int m_nParticleCursor[PARTICLE_RANGES];
    CSfxTrailSceneNode* m_pTrailNode[TRAIL_NODES] = {};
    CSfxTrailSceneNode* m_pTrailSfx[TRAIL_REGISTRY] = {};
    int m_nTrailCursor = 0;
    CSfxShockWave* m_pShockWave = nullptr;
    ASpriteInstance* m_pSpriteInstance[SPRITE_INSTANCES] = {};
    SSfx3DSprite m_3DSprite[SPRITES_3D];
    int m_n3DSpriteCursor[SPRITE_CURSORS];
    CSfxObjectTrochoid* m_pTrochoid[TROCHOIDS] = {};
    CSfxFootWaterWave* m_pFootWaterWave = nullptr;
    bool m_bFootWaterWave = false;
    CGameObject_WayPoint* m_pWaterfall[WATERFALLS] = {};
};
