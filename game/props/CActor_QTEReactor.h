// The quick-time trigger: a level script starts the HUD's interaction button through it (script method 8) and gets
// the player's result back as the record's success or failure script. The HUD reads the started flag, the tracer
// kind and the button position, and writes the result.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_QTEReactor : public CActor_Prop
{
public:
    CActor_QTEReactor() = default;
    //! The HUD forgets the reactor when it still holds it.
    ~CActor_QTEReactor() override;

    // CActorBase.
    void Render() override {}
    void UpdateRotateAndPosition() override {}
    //! A result in while started: the success script for 0, the failure script otherwise, once. Shown from the
    //! first update on.
    void Update() override;
    //! The scripts of event keys 9 and 10, no result yet, active and shown.
    void Initialize() override;
    //! Method 8: args[0] -1 cancels (a running event fails, the HUD's button stops); any other value starts an
    //! event of that tracer kind at the button position (args[1], args[2]). Other methods go to the base.
    void ExecuteMethod(int method, int argc, int* args) override;

    int m_nSuccessScript = -1;
    int m_nFailScript = -1;
    //! Set while the quick-time event waits for the player (the HUD's started flag).
    int m_bPending = 0;
    //! -1 undecided, 0 success, 1 failure; the HUD writes 0 or 1.
    int m_nResult = -1;
    //! The button position in layout units: the script's ints as floats.
    float m_fButtonX = 0.f;
    float m_fButtonY = 0.f;
    //! The stroke sequence to draw (a POINT_TRACER_MANAGER_TYPE).
    int m_nTracerType = 0;

private:
    //! The HUD of the play session, or the hero's when the session has none.
    HUD* ReactorHUD() const;
    bool m_bShown = false;
};
