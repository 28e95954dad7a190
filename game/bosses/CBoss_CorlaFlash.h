// The heroine boss's flying clone (run-time 9982): a glowing copy of her flying straight from her toward a point near
// the hero with a red trail, gone when it touches the ground, when past its aim point it is more than 2000 from the
// hero, or when it hits the hero (damage 10). It cannot be attacked.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CAIManager;
class CGame;
class CSfxTrailSceneNode;

class CBoss_CorlaFlash : public CActor_Enemy
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_FLYING = 1,
        STATE_STRUCK = 7,
        STATE_GONE = 8,
    };

    static constexpr int SPAWN_ID = 9982;
    static constexpr const char* SCENE_FILE = "Actors/corla_effect_6.bdae";
    static constexpr const char* TRAIL_TEXTURE = "sfx/red_trace.tga";
    static constexpr int FLY_SOUND = 444;
    static constexpr float LOST_DISTANCE = 2000.0f;
    static constexpr int DAMAGE = 10;

    CBoss_CorlaFlash();
    ~CBoss_CorlaFlash() override;

    //! A clone made by the level's actor manager (level's, else the game's); null when none could be made.
    static CBoss_CorlaFlash* CreateTempActor(CGame* game, CAIManager* level = nullptr);
    //! Starts the clone: the straight path from start to target at the speed cut to a whole number, the model
    //! turned along the flight's horizontal part, shown, state 0.
    void InitForTemp(irr::core::vector3df start, irr::core::vector3df target, float speed);
    //! The shortest-arc turn carrying +z onto the flight's horizontal direction (dx, dz), normalised here.
    static irr::core::quaternion FlightTurn(float dx, float dz);

    void EnterState(int state);
    void UpdateState();
    void UpdateAttack();
    int GetState() const { return m_eState; }
    CSfxTrailSceneNode* Trail() const { return m_pTrail; }

    // The actor and enemy operations it overrides.
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE) override { return false; }
    void RemoveSceneNode() override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    void InitForTemp() override;
    //! One step of its own path: no snapping at the end, the clone flies on past its aim point; true once the
    //! distance from the start reaches the path's length.
    bool UpdatePos() override;
    void Init() override;
    void InitEx() override {}
    void SetParam(irr::core::vector3df from, irr::core::vector3df to, float speed) override;
    void UpdateForCameraClip() override {}
    //! Its flight is its own straight path through walls: no ground walk (which would pull it down, and a drop past
    //! the fall kill would leave it struck in mid-air for good).
    void MoveEnemy() override {}

private:
    int m_eState = STATE_START;
    CSfxTrailSceneNode* m_pTrail = nullptr;
    bool m_bTrailRegistered = false;
    irr::core::quaternion m_qTurn;
};
