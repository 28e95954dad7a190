// One finger stroke of a quick-time event: followed from the touch that begins it to its release, then judged
// against its start and end points.
#pragma once

class CGame;
class CMouseEventManager;

class CPointTracer
{
public:
    //! What UpdateTracer reports.
    enum ETracerCode
    {
        TRACER_IDLE = 0,
        TRACER_BEGAN = 1,
        TRACER_DOWN = 2,
        TRACER_RELEASED = 3,
    };
    //! A stroke succeeds when it begins and ends closer than this (layout units) to its targets.
    static constexpr float TARGET_RADIUS = 50.f;

    //! A stroke from (startX, startY) to (endX, endY) in layout units, read from the game's touch queue.
    CPointTracer(float startX, float startY, float endX, float endY, CGame* game);
    virtual ~CPointTracer() = default;

    //! Follows the stroke for one frame; returns an ETracerCode. On release the succeeded flag is set.
    int UpdateTracer();

    int m_bSucceeded = 0;
    int m_nReserved = 0;
    //! The finger followed, null when none (only compared, never dereferenced).
    const void* m_pTouch = nullptr;
    float m_fTouchStartX = 0.f, m_fTouchStartY = 0.f;
    float m_fTouchEndX = 0.f, m_fTouchEndY = 0.f;
    float m_fTargetStartX, m_fTargetStartY;
    float m_fTargetEndX, m_fTargetEndY;
    CMouseEventManager* m_pMouseEventManager = nullptr;
    CGame* m_pGame;

    //! Screen pixels to layout units: the larger of the two screen proportions.
    static float LayoutFactor();
};
