// A ballistic flight under constant gravity, built from a constant move across and an accelerated move up and
// down, with the aiming solvers and the covered-distance check of a throw.
#pragma once

#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIConstantMove.h"

struct SAIParabolaMoveParam : IAIInitParam
{
    irr::core::vector3df vStart;
    irr::core::vector3df vDirection;
    float fFactor = 0.0f;
};

class CActor_AIParabolaMove : public IActor_AI
{
public:
    static constexpr float DEFAULT_GRAVITY = 0.0098f;

    explicit CActor_AIParabolaMove(float gravity = DEFAULT_GRAVITY) : m_fGravity(gravity) {}

    void Initialize(IAIInitParam* param) override;
    void Update(int ms) override;
    void GetAIStateData(IAIStateData* state) override;
    //! Update, then true once the horizontal distance travelled exceeds the aimed one.
    bool Update_Check(int ms);

    // The solvers never give NaN or infinity: a flight time that is not positive gives the zero vector.
    static void CalcAimAt_HThrow(const irr::core::vector3df& from, const irr::core::vector3df& to,
                                 irr::core::vector3df& out, float g);
    static void CalcAimAt(const irr::core::vector3df& from, const irr::core::vector3df& to,
                          const irr::core::vector3df& spread, const float& unused, irr::core::vector3df& out, float g,
                          bool arc);
    void CalcAimAt1(const irr::core::vector3df& from, const irr::core::vector3df& to, irr::core::vector3df& out,
                    float g, float factor, float height, bool byFactor, bool falling);

    float m_fGravity;
    int m_nElapsed = 0;
    SAIParabolaMoveParam m_Param;
    IAIStateData m_State;
    float m_fAimDistance = 0.0f;
    float m_fCheckSpeed = 0.0f;
    float m_fTravelled = 0.0f;
    CActor_AIConstantMove m_Horizontal;
    CActor_AIAcceleratedMove m_Vertical;
};
