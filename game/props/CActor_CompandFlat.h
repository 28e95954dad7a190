// The sliding plank: it slides out along its look-at direction and back, carrying the hero. Kinds 1 and 3 cycle by
// themselves; kinds 2 and 4 wait for a script before each run out.
#pragma once

#include "game/props/CActor_Prop.h"

//! The length of a plank's run, one for all planks: each plank set up sets it, the last one set up decides.
extern int COMPANDFLAT_LENGTH;

class CActor_CompandFlat : public CActor_Prop
{
public:
    enum PLANK_STATE
    {
        STATE_IDLE = 0,
        STATE_EXTEND = 1,
        STATE_EXTENDED = 2,
        STATE_RETRACT = 3,
        STATE_RETRACTED = 4,
    };

    //! One update of the run by ms milliseconds: the waits, the slide out (the first one shorter by the initial
    //! extension) and back, the passenger carried.
    void UpdateState(float ms);
    //! Whether the kind is one of the four a plank has.
    bool HasKind() const { return m_nKind >= 1 && m_nKind <= 4; }

    // CActorBase.
    //! A waiting plank of kind 2 or 4 starts its run out; the argument is not read.
    void METHOD_ACTIVATE(int on) override;
    void Update() override;
    //! The node, then the box to the node "Dummy01" (to the position without it), turned by the facing.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_nKind = 0;
    int m_nSpeed = 0;
    int m_nWait = 0;
    int m_nInitExtension = 0;
    int m_eState = STATE_IDLE;
    int m_nWaitTimer = 0;
    int m_nTravelled = 0;
    irr::core::vector3df m_vDirection;
    unsigned char m_bFirstExtended = 0;
    CActor_Hero* m_pPassenger = nullptr;
    irr::scene::ISceneNode* m_pDummy = nullptr;

private:
    void EnterState(int state);
    //! One slide step towards the limit in sign's direction; true when it reached the limit.
    bool Slide(float ms, int limit, float sign);
};
