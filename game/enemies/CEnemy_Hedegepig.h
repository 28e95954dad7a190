// The porcupine (level type 189): patrols around its home, curls up and rolls at the hero who comes near, and can be
// hurt only while dizzy after the hero's scare, which works only while it stands up after a run.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_Hedegepig : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_DECIDE = 0,
        STATE_PATROL = 1,
        STATE_ALERT = 2,
        STATE_CURL = 3,
        STATE_ROLL = 4,
        STATE_BOUNCE = 5,
        STATE_SLOW_DOWN = 6,
        STATE_STAND_UP = 7,
        STATE_GO_HOME = 8,
        STATE_SCARED = 9,
        STATE_DIZZY = 10,
        STATE_RECOVER = 11,
        STATE_DYING = 12,
        STATE_GONE = 13,
    };

    static constexpr const char* SCENE_FILE = "Actors/porcupine_anim.bdae";
    static constexpr int PATROL_DISTANCE = 800;
    static constexpr int PATROL_LIMIT = 1200;
    //! The hero nearer than this (and inside the territory) sets it rolling.
    static constexpr float NOTICE_DISTANCE = 800.0f;
    //! The patrol walks first, at these walking and turning speeds (hundredths per ms).
    static constexpr int PATROL_WALK_FIRST = 1;
    static constexpr float PATROL_WALK = 100.0f;
    static constexpr float PATROL_TURN = 20.0f;
    //! The curl's clip speed: from CURL_START up by CLIP_STEP an update until CURL_TOP; back down to 1 after the run.
    static constexpr float CURL_START = 0.1f;
    static constexpr float CURL_TOP = 10.5f;
    static constexpr float CLIP_STEP = 1.5f;
    //! Speeds of the runs (units per ms) and how far the roll goes past the hero and the bounce back.
    static constexpr float ROLL_SPEED = 1.2f;
    static constexpr float BOUNCE_SPEED = 0.72f;
    static constexpr float HOME_SPEED = 1.68f;
    static constexpr float ROLL_PAST = 200.0f;
    static constexpr float BOUNCE_BACK = 500.0f;
    static constexpr int ROLL_DAMAGE = 10;
    //! How long it stands after a run, and how long it stays dizzy, once the clip has ended (ms).
    static constexpr int STAND_TIME = 1000;
    static constexpr int DIZZY_TIME = 3000;
    //! The roar's reach, and the reach within which the pad offers its third button while it stands.
    static constexpr int SCARE_DISTANCE = 1500;
    //! The death flight's strength (hundreds of units).
    static constexpr float DIE_STRENGTH = 10.0f;

    CEnemy_Hedegepig();

    // CActorBase / CActor_Enemy.
    //! The record back only with hit points above 0 (home becomes the restored place); otherwise nothing changes.
    void Load(void* buffer, int* size) override;
    //! Its geom's bounds (null without one).
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! Only while dizzy.
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    //! Only while standing up after a run.
    bool IsCanbeScare() const override { return m_eState == STATE_STAND_UP; }
    int GetScareDistance() const override { return SCARE_DISTANCE; }
    //! The pattern's update, then the pad's third button offered while it stands up near the hero.
    void Update() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! Only the scare (11) is taken: it leaves the porcupine scared.
    void SetEnemyState(int state, int param) override;
    //! 1 when target is nearer than PATROL_DISTANCE to home, else 0.
    int CheckAttackTo(CActorBase* target) override;
    void Init() override;
    //! Whether the hero faces it within a quarter turn.
    bool IsInFrontOfHero() const override;

    //! One update of the straight run from m_vTraceFrom to m_vTraceTo; true (at the end, clock 0) once it is there.
    bool UpdateTraceAI();
    //! Starts a straight run from here to to at speed (units per ms).
    void StartTrace(const irr::core::vector3df& to, float speed);

    int m_nDieAttackType = 0;
    IActor_AI* m_pPatrolAI = nullptr;
    IActor_AI* m_pDieAI = nullptr;
    int m_nPatrolDistance = PATROL_DISTANCE;
    int m_nPatrolLimit = PATROL_LIMIT;
    //! Property 7: how far from home the hero may be and still be rolled at.
    int m_nTerritory = 0;
    irr::core::vector3df m_vHome;
    float m_fTraceTime = 0.0f;
    float m_fTraceSpeed = 0.0f;
    irr::core::vector3df m_vTraceFrom;
    irr::core::vector3df m_vTraceTo;

    // The rows' entries and steps.
    void EnterDecide();
    void StepDecide();
    void EnterPatrol();
    void StepPatrol();
    void EnterAlert();
    void StepAlert();
    void EnterCurl();
    void StepCurl();
    void EnterRoll();
    void StepRoll();
    void EnterBounce();
    void StepBounce();
    void StepSlowDown();
    void EnterStandUp();
    void StepStandUp();
    void EnterGoHome();
    void StepGoHome();
    void EnterScared();
    void StepScared();
    void EnterDizzy();
    void StepDizzy();
    void EnterRecover();
    void StepRecover();
    void EnterDying();
    void StepDying();
    void EnterGone();

protected:
    void OnRecordLoaded(bool alive) override;

private:
    //! The hero is nearer than NOTICE_DISTANCE and near enough home (nearer than the territory, or at most at it).
    bool HeroInReach(bool territoryIncluded) const;
    //! A clip that plays once: at its end the next state.
    void StepToAtClipEnd(int next);
};
