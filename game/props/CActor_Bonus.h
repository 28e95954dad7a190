// The coin pickup (level type 10, spawn id 10) and the one award scatter through which defeated enemies, broken props
// and opened chests release pickups.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/PropTables.h"

#include <vector>

class CAIManager;
class CGame;

//! One award scatter asked of CActor_Bonus::CreateAwardBouns (the award log's record).
struct SAwardBounsCall
{
    int nKind = 0;
    int nCount = 0;
    irr::core::vector3df vFrom;
    irr::core::vector3df vDirection;
    int nLifeTime = 0;
};

class CActor_Bonus : public CActor_Prop
{
public:
    //! Where the flight's screen part ends: the HUD's coin counter.
    static constexpr int FLY_TARGET_X = 403;
    static constexpr int FLY_TARGET_Y = 52;
    //! The flight places the node between the coin and the hero for this many updates, then follows the screen.
    static constexpr int FLY_WORLD_STEPS = 4;
    //! The coin is counted in this update of its flight (at 18/20 of the screen part).
    static constexpr int FLY_COUNT_STEP = 10;

    CActor_Bonus() = default;
    //! Drops the shadow (the prop base).
    ~CActor_Bonus() override = default;

    //! Scatters count pickups of an award kind (AWARD_BONUS_TYPE) from origin, thrown generally along direction
    //! (normalised here; a zero vector stays zero); the lifetime (ms, 0 none) goes to scattered coins. Nothing for a
    //! negative kind, a kind above 3 or a count of 0 or less. The pickups are the level's temporary actors; the
    //! scatter stops at the first that cannot be made (every actor slot taken), with one log line. level: the level
    //! driver whose actors take them (null: the game's).
    static void CreateAwardBouns(CGame* game, int kind, int count, irr::core::vector3df origin,
                                 irr::core::vector3df direction, int lifeTime, CAIManager* level = nullptr);
    //! The two award pairs of a record (kinds and counts, lifetime 0) scattered from source's position away from the
    //! stage's hero (no direction when they stand on one point or there is no hero), through source's level.
    static void CreateAwardPairs(CActorBase* source, int kindA, int countA, int kindB, int countB);
    //! Test seam: while set, every scatter asked with a count above 0 is also appended here.
    static std::vector<SAwardBounsCall>* s_pAwardLog;

    // CActorBase.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void SetPosition(int x, int y, int z, bool apply) override;
    void SetLookAt(int x, int y, int z, bool apply) override;
    void SetUpActor() override { UpdateRotateAndPosition(); }
    //! The coin and its shadow leave the scene root.
    void RemoveSceneNode() override;
    void Render() override {}
    void Update() override;
    //! Faces the record's look-at point from (0, 0, -1), stands at the position, shadow on the ground.
    void UpdateRotateAndPosition() override;
    //! A placed coin: the record, the models, counted as placed in the stage, resting, taken within reach.
    void Initialize() override;
    //! A scattered coin: the models, active, thrown, taken from anywhere.
    void InitForTemp() override;

    //! Starts the flight to the hero: the hero's screen point, the coin sparkle and the coin sound.
    void Fly();
    //! Counts the coin (stage, total, achievements, HUD, settings file) and takes it out of play.
    void SetUnable();
    //! Places a freshly scattered coin at (x, y, z) with its kind, throw velocity (x and z per update, cut toward
    //! zero) and lifetime.
    void InitForCreate(float x, float y, float z, int kind, const irr::core::vector3df& velocity, int lifeTime);
    //! The shadow on the ground below the coin.
    void InitShadow();
    //! State 0: the spin (clip 0) looped; state 1: one of the two throw clips, once.
    void SetCurAnimaByState();
    //! Loads the coin and its shadow.
    void Init();
    //! Shows or hides the coin and its shadow as the game camera sees it.
    void UpdateForCameraClip();
    //! Whether the coin is shown without its shadow (property 2 above 0).
    bool HidesShadow();

    int m_nState = 0;
    int m_nCollectMode = 0;
    int m_nThrowSpeedX = 0;
    int m_nThrowSpeedZ = 0;
    int m_nLifeTime = 0;
    unsigned int m_uCreateTime = 0;
    bool m_bFlying = false;
    irr::core::vector3df m_vFaceDir;
    int m_nFlyStep = 0;
    int m_nScreenStep = 0;
    irr::core::position2di m_vFlyScreenStart;
    irr::core::position2di m_vFlyScreenTarget;
};
