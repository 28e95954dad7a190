// A quick-time sequence of finger strokes (two swipes, one swipe or a tap) and the guide animation that shows the
// player what to draw.
#pragma once

#include "engine/core/vector2d.h"

#include <vector>

class ASprite;
class ASpriteInstance;
class CPointTracer;

//! The kind of stroke sequence.
enum POINT_TRACER_MANAGER_TYPE
{
    POINT_TRACER_TWO_SWIPES = 0,
    POINT_TRACER_SWIPE_DOWN_LEFT = 1,
    POINT_TRACER_SWIPE_DOWN_RIGHT = 2,
    POINT_TRACER_TAP = 3,
};

//! Stroke offsets of the two-swipe kind, relative to the button: start and end of stroke 0, then of stroke 1.
extern const int TracerPos[8];

class CPointTracerManager
{
public:
    //! Codes of UpdateTracerManager.
    enum EManagerCode
    {
        MANAGER_FAILED = -1,
        MANAGER_RUNNING = 0,
        MANAGER_FINISHING = 1,
        MANAGER_DONE = 2,
    };

    CPointTracerManager() = default;
    virtual ~CPointTracerManager();
    CPointTracerManager(const CPointTracerManager&) = delete;
    CPointTracerManager& operator=(const CPointTracerManager&) = delete;

    //! Builds the strokes of a kind around the button position and starts the guide on the first waiting animation
    //! 190 units below it. A kind outside 0 to 3 builds no strokes (one log line).
    void Initialize(POINT_TRACER_MANAGER_TYPE kind, irr::core::vector2df position, ASprite* bank,
                    ASpriteInstance* instance);
    //! Advances the sequence by one frame; returns an EManagerCode.
    int UpdateTracerManager();
    //! Draws the guide when there is one.
    void RenderTracer();

    int GetStrokeCount() const { return m_nStrokeCount; }
    int GetCurrentStroke() const { return m_nCurrent; }
    const CPointTracer* GetStroke(int i) const;

    int m_nFirstAnim = 0;
    int m_nFailAnim = 0;
    int m_nCurrent = 0;
    std::vector<CPointTracer*> m_Strokes;
    int m_nStrokeCount = 0;
    POINT_TRACER_MANAGER_TYPE m_nKind = POINT_TRACER_TWO_SWIPES;
    float m_fPosX = 0.f, m_fPosY = 0.f;
    ASpriteInstance* m_pInstance = nullptr;
    ASprite* m_pSprite = nullptr;

private:
    void DeleteStrokes();
};
