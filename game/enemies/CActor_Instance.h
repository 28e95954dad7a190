// A head of the whack-a-mole game (spawn id 9980), popped up by its hole (CActor_MiniActor): it rises, stays up for
// a while and sinks again. Three kinds give or cost points when hit; the fourth is a bomb that hurts the hero.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CActor_MiniActor;
struct SSfx3DSprite;

class CActor_Instance : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_UP = 0,
        STATE_RISING = 1,
        STATE_SINKING = 2,
        STATE_GONE = 4,
    };
    //! The kinds of head.
    enum EKind
    {
        KIND_GOLD = 0,
        KIND_BOMB = 1,
        KIND_PLAIN = 2,
        KIND_FRIEND = 3,
        KIND_COUNT = 4,
    };

    //! The head's models by kind.
    static const char* const SCENE_FILES[KIND_COUNT];
    //! How far down a head is when fully sunk, its step an update while rising or sinking, and how deep it may be
    //! and still be hit.
    static constexpr int DEPTH_DOWN = 500;
    static constexpr int DEPTH_STEP = 30;
    static constexpr int HIT_DEPTH = 200;
    //! How long a head stays up (ms of real time).
    static constexpr unsigned int UP_TIME = 6000;
    //! The hero nearer than this sets the bomb off.
    static constexpr float BOMB_REACH = 200.0f;
    //! The scores of a hit, by kind (the bomb's is its blow instead).
    static constexpr int GOLD_SCORE = 20;
    static constexpr int PLAIN_SCORE = 5;
    static constexpr int FRIEND_PENALTY = 10;
    static constexpr int BOMB_DAMAGE = 10;
    //! The hero's state when he hits the friend: knocked back.
    static constexpr int HERO_KNOCKED_BACK = 19;

    //! The kind of the head being made, read by its Init.
    static int s_nType;

    CActor_Instance();

    // CActorBase / CActor_Enemy.
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! While less than HIT_DEPTH below its hole, until it has gone.
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    //! The enemy's frame, the state's step, the bomb's fuse, the node, the camera test.
    void Update() override;
    //! At its hole, sunk by m_nDepth.
    void UpdateRotateAndPosition() override;
    //! The score (or the bomb's blow) of its kind; then it goes. A head that has gone takes no more hits.
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! The model of s_nType, scale 1, rising.
    void Init() override;
    //! No geom.
    void InitEx() override {}
    //! Always shown.
    void UpdateForCameraClip() override;
    //! A run-time head keeps no record.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;

    CActor_MiniActor* m_pHole = nullptr;
    int m_nKind = KIND_PLAIN;
    int m_nDepth = DEPTH_DOWN;
    unsigned int m_nStateStart = 0;

    // The rows' entries and steps.
    void EnterUp();
    void StepUp();
    void EnterRising();
    void StepRising();
    void EnterSinking();
    void StepSinking();
    void EnterGone();
    void StepGone();

private:
    //! The bomb goes off by itself when the hero is near.
    void CheckFuse();
    //! The clip of rising and sinking: the friend's own.
    int MovingClip() const;
    //! A pooled sprite shown once at the head, if free.
    void ShowSprite(SSfx3DSprite* sprite, bool faceCamera);
};
