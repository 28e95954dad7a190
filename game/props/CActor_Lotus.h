// The lotus leaf: it sags when the hero lands on it, holds low while he stands there and springs back when he jumps
// off.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_Lotus : public CActor_Prop
{
public:
    enum ELotusState
    {
        STATE_IDLE = 0,
        STATE_SAGGING = 1,
        STATE_HOLDING = 2,
        STATE_SPRINGING = 3,
    };

    CActor_Lotus() = default;
    ~CActor_Lotus() override = default;

    //! The four states by the passenger's landing and take-off and the clips' ends.
    void UpdateState();

    // CActorBase.
    void Render() override {}
    void Update() override;
    //! The node, then the cylinder turned by the facing at the position.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_eState = STATE_IDLE;
    CActor_Hero* m_pPassenger = nullptr;

private:
    void EnterState(int state, int clip, bool loop);
};
