// A hole of the whack-a-mole game (level type 242): while the HUD's game runs it pops up a head (CActor_Instance)
// after a random wait, and waits again once the head has gone. The hole shows only while a head is up.
#pragma once

#include "game/actors/CActorBase.h"

class CActor_Instance;
class HUD;

class CActor_MiniActor : public CActorBase
{
public:
    enum ACTOR_STATE
    {
        STATE_HEAD_UP = 0,
        STATE_WAITING = 3,
    };

    static constexpr const char* SCENE_FILE = "Actors/swamp_rathole.bdae";
    static constexpr float SCALE = 2.0f;
    //! The node stands this far above the hole's place.
    static constexpr float NODE_RAISE = 50.0f;
    //! The wait before a head is drawn from 0 to this (ms of real time).
    static constexpr int MAX_WAIT = 20000;
    //! The head's spawn id.
    static constexpr int HEAD_SPAWN_ID = 9980;

    CActor_MiniActor() = default;

    //! The HUD that runs the game and keeps its score: the one of actor's stage hero, or null.
    static HUD* GameHUD(const CActorBase* actor);
    //! Whether the play session's whack-a-mole flag is set (the HUD's countdown runs), asked through GameHUD.
    static bool IsGameRunning(const CActorBase* actor);
    //! A head's kind for a draw r of 1 to 15: 0 for 1, 1 for 2 to 4, 2 for 5 to 11, 3 for 12 to 15.
    static int KindOfDraw(int r);

    // CActorBase.
    //! Its geom's bounds, or null: a hole has none, so it is never hit itself.
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE /*type*/) override { return m_pHead != nullptr; }
    void Render() override {}
    //! The camera test, the state's step, the node.
    void Update() override;
    //! The node turned and 50 above the place; shown (scaled by how far the head is up) only while a head is up.
    void UpdateRotateAndPosition() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! The record's place, the model at scale 2, the first wait drawn.
    void Initialize() override;

    void UpdateState();

    CActor_Instance* m_pHead = nullptr;
    int m_nHitPoints = 0;
    irr::core::aabbox3df m_AttackBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    irr::core::aabbox3df m_BeAttackBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    int m_nWaitTime = 0;
    unsigned int m_nWaitStart = 0;
    int m_eState = STATE_WAITING;

private:
    void StartWait();
    //! The geom's box into box, or null without a geom.
    irr::core::aabbox3df* GeomBox(irr::core::aabbox3df& box) const;
};
