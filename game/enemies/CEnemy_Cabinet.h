// The walking cabinet (level type 101): waits until the hero comes near, then walks its way-point chain leg by leg,
// turning at each way point and changing its gait on every leg: it walks one leg and runs the next, dropping coins
// and throwing fans of three scissors at the hero while it runs. No award at its death; no collision geom, no shadow.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CActor_GiftCircle;
class CEnemy_CabinetScissor;

class CEnemy_Cabinet : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_WALK = 2,
        STATE_TURN = 5,
        // Chase, return and attack are numbered but nothing enters them.
        STATE_CHASE = 6,
        STATE_RETURN = 7,
        STATE_ATTACK = 8,
        STATE_HURT = 9,
        STATE_DYING = 11,
        STATE_GONE = 13,
    };

    static constexpr const char* SCENE_FILE = "Actors/cabinet_anim.bdae";
    //! m_nMoveSpeed while walking (per 1/15 s) and the leg's path speed.
    static constexpr int WALK_SPEED = 45;
    static constexpr float MODEL_SCALE = 1.5f;
    static constexpr float BOX_SCALE = 1.5f;
    //! The turn toward the next leg, per update.
    static constexpr int TURN_STEP = 4096;
    //! Real ms between two coin drops (and throws) while running.
    static constexpr unsigned int DROP_PERIOD_MS = 700;
    //! Coins dropped in the cabinet's life, and how long each lies before it goes.
    static constexpr int MAX_COINS = 7;
    static constexpr int COIN_LIFETIME_MS = 5000;
    //! The hero must be nearer than this for a throw.
    static constexpr float THROW_RANGE = 2000.0f;
    //! The scissors start and aim this high above the cabinet and the hero; their speed per update.
    static constexpr float THROW_HEIGHT = 200.0f;
    static constexpr float THROW_SPEED = 100.0f;
    //! Hits are refused this long into the hurt state.
    static constexpr float HURT_GUARD_MS = 300.0f;
    //! Real ms between two foot smokes, walking and running.
    static constexpr unsigned int SMOKE_PERIOD_WALK_MS = 600;
    static constexpr unsigned int SMOKE_PERIOD_RUN_MS = 450;
    static constexpr float RUN_CLIP_SPEED = 2.0f;
    //! Sounds: the walk, the run, the death.
    static constexpr int SOUND_WALK = 395;
    static constexpr int SOUND_RUN = 444;
    static constexpr int SOUND_DIE = 388;

    //! No body geom; the record keeps the hit points only (the rest 0); the ring a cinematic's effect 0 shows.
    CEnemy_Cabinet();
    ~CEnemy_Cabinet() override;

    // --- CActorBase / CActor_Enemy --------------------------------------------------------------------------------
    //! The model at 1.5, the wake distance, the hit points and the first leg from the actor's way point.
    void Init() override;
    //! The snapping doors' box of the frame, turned with the facing and scaled by BOX_SCALE; null in other frames.
    irr::core::aabbox3df* GetAttackBox() override;
    //! 240 wide and deep, 400 high from the feet.
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! Refused while dying and gone, and in the first HURT_GUARD_MS of a hurt.
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    bool IsCanbeScare() const override { return false; }
    int GetScareDistance() const override { return 1000; }
    bool IsInFrontOfHero() const override { return true; }
    //! When visible: the clip, the state's step, then the cinematic (with the ring) or the move, the node and the foot
    //! smoke; last, the camera test.
    void Update() override;
    //! Hurt first; then the blow off the hit points; without any left, dying. Always true; no award, no chips.
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! A cinematic's effect 0 switched on starts the ring at the cabinet.
    void SetEffect(int effect, bool on) override;
    //! Whether a snap reaches target: 0 for the near snaps, else 0 or 1 at even odds; -1 (facing kept) for none.
    int CheckAttackTo(CActorBase* target) override;
    //! The move along the facing, without the fall kill.
    void MoveEnemy() override;

    //! One coin (kind 0) thrown away from the hero with a lifetime, at most MAX_COINS in the cabinet's life.
    virtual void AddAwardBonus();

    int m_nWakeDistance = 0;
    int m_nWalkSpeed = 0;
    //! Real time of the last throw, or of the start of the leg.
    unsigned int m_nThrowTime = 0;
    //! 1 walking, 0 running; flipped at the start of every leg.
    int m_nGait = 0;
    unsigned int m_nSmokeTime = 0;
    //! The current leg's start and end; null when the chain is missing or open there (no leg to walk).
    CGameObject_WayPoint* m_pWayPoint = nullptr;
    CGameObject_WayPoint* m_pNextWayPoint = nullptr;
    int m_nAwardCount = 0;
    float m_fBoxScale = BOX_SCALE;
    CActor_GiftCircle* m_pGiftCircle = nullptr;
    bool m_bGiftCircleOn = false;

    //! Whether a leg is set up to walk.
    bool HasLeg() const { return m_pWayPoint && m_pNextWayPoint; }

    // The rows' entries and steps.
    void EnterWait();
    void StepWait();
    void EnterWalk();
    void StepWalk();
    void EnterTurn();
    void StepTurn();
    void EnterHurt();
    void StepHurt();
    void EnterDying();
    void StepDying();
    void EnterGone();

protected:
    //! A living cabinet loaded back gets its hit points and the set-up of Init again (walking from its first leg,
    //! no coins dropped yet); a dead one none.
    void OnRecordLoaded(bool alive) override;

private:
    //! The set-up Init and a load share: wake distance, speed, the first leg, scale, no coins yet.
    void SetUpWalk();
    //! The leg from m_pWayPoint to m_pNextWayPoint as the straight path (nothing without both).
    void SetUpLeg();
    //! After a leg or a hurt: the next leg when there is one, else standing.
    void WalkOnIfAble();
    //! The fan of three scissors at the hero.
    void Throw();
    //! In the walk: a foot smoke at the front every SMOKE_PERIOD_* ms of real time.
    void AddSmokeEffect();
    //! Plays a sound unless it is playing already.
    void PlayUnlessPlaying(int id);
};
