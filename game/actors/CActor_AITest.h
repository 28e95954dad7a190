// A run-time actor (spawn id 9993) that tries a patrol component on the roll-barrel model; nothing spawns it in play.
#pragma once

#include "game/actors/CActorBase.h"

class IActor_AI;

class CActor_AITest : public CActorBase
{
public:
    static constexpr const char* MODEL = "Actors/roll_barrel.bdae";
    //! Frames all test actors wait in state 0 before patrolling.
    static constexpr int WAIT_FRAMES = 50;

    CActor_AITest();
    ~CActor_AITest() override;

    void Initialize() override;
    void InitForTemp() override;
    void Update() override;
    void Render() override {}
    //! Writes only the position into the node.
    void UpdateRotateAndPosition() override;

    IActor_AI* m_pPatrol = nullptr;
    int m_nState = 0;
    //! The frame counter shared by every test actor.
    static int s_nFrameCounter;

private:
    void LoadModel();
};
