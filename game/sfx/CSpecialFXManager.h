// The stage's pooled special effects: the particle pool with its ranges, the screen shakes, the shock wave and the
// lens flare, stepped and drawn once a frame by the level driver and the play session.
#pragma once

#include "engine/core/vector3d.h"

class CGame;
class CLensFlare;
class CSfxShockWave;
class ISfxParticle;
class ASprite;
class CSfxTrailSceneNode;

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

class CSpecialFXManager
{
public:
    static constexpr int PARTICLE_SLOTS = 120;
    static constexpr int PARTICLE_RANGES = 10;
    static constexpr int DASH_SMOKE_SLOT = 40;
    static constexpr int TRAIL_NODES = 16;
    static constexpr int TRAIL_REGISTRY = 512;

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
    //! Looks up the stage's waterfall way points (used by the water-drop overlay, not built yet).
    void ReloadWayPoint() {}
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

    // Particle hand-out: the next member of the range, stopped first if it still plays; null on an empty slot.
    ISfxParticle* GetFootSmokeParticle() { return GetParticle(RANGE_FOOT_SMOKE); }
    ISfxParticle* GetJumpSmokeParticle() { return GetParticle(RANGE_JUMP_SMOKE); }
    ISfxParticle* GetRollSmokeParticle() { return GetParticle(RANGE_ROLL_SMOKE); }
    ISfxParticle* GetHitChipParticle() { return GetParticle(RANGE_HIT_CHIP); }
    ISfxParticle* GetCastleDoorParticle() { return GetParticle(RANGE_CASTLE_DOOR); }
    ISfxParticle* GetBaleFireParticle() { return GetParticle(RANGE_BALE_FIRE); }
    ISfxParticle* GetShockSmokeParticle() { return GetParticle(RANGE_SHOCK_SMOKE); }
    ISfxParticle* GetParticle(E_PARTICLE_RANGE range);

    //! Puts a loaded particle into a pool slot; the manager owns it from then on (deletes what the slot held).
    void SetPoolParticle(int slot, ISfxParticle* particle);
    ISfxParticle* GetPoolParticle(int slot) const;

    //! The next pooled trail node; one still running is cut off first. Null when the pool is not loaded.
    CSfxTrailSceneNode* GetTrailNode();
    //! Registers an actor-owned trail node for stepping and drawing; nothing when all entries are taken.
    void AddTrailSfx(CSfxTrailSceneNode* node);
    void RemoveTrailSfx(CSfxTrailSceneNode* node);
    bool IsTrailRegistered(const CSfxTrailSceneNode* node) const;

    // Shakes.
    void OpenSfxShakeScreen(SHAKE_SCREEN_TYPE type, int a, int b);
    void SetSfxShakeScreenSwingForSustainType(int a);
    void OpenSfxShakeScreenNew(const SShakeScreenNewStartPrarm& param);
    void CloseSfxShakeScreen();
    //! Steps the shakes and writes the camera's shake offset (or the manager's own when there is no camera).
    void UpdateShakeScreenSfx();
    const irr::core::vector3df& GetShakeOffset() const { return m_vShakeOffset; }

    //! The dash smoke switch the cart hero writes every frame.
    bool m_bCartSmoke = false;

    CGame* GetGame() const { return m_pGame; }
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

    CGame* m_pGame;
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
};
