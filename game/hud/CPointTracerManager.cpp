// Quick-time stroke sequences and their guide animation.
#include "game/hud/CPointTracerManager.h"

#include "game/flow/CGame.h"
#include "game/hud/CPointTracer.h"
#include "game/sprite/ASpriteInstance.h"

#include "engine/os/Printer.h"

// Builds a quick-time sequence from a table of stroke kinds and walks through it one stroke at a
// time. Initialize must come first; then UpdateTracerManager, called once a frame, lets the
// current stroke read the touches and moves on when it succeeds, while RenderTracer draws the
// guide. A failed stroke ends the whole sequence, and the guide's last animation has to play out
// before the sequence reports that it is done.
const int TracerPos[8] = {197, -5, 30, 157, 30, -5, 197, 157};

namespace
{
constexpr int GUIDE_DROP = 190;

//! One kind of sequence: its strokes (offsets from the button), first waiting and failure animations.
struct SKind
{
    int strokes;
    int offsets[8];
    int firstAnim;
    int failAnim;
};
// A stroke takes four offsets (start x and y, end x and y), so a one-stroke kind fills just the
// first four. The first row repeats TracerPos and has to change with it.
const SKind KINDS[4] = {
    {2, {197, -5, 30, 157, 30, -5, 197, 157}, 0, 15},
    {1, {197, -5, 30, 157}, 0, 14},
    {1, {30, -5, 197, 157}, 8, 16},
    {1, {36, 156, 36, 156}, 11, 17},
};
//! The two-swipe kind shows this animation when its first stroke fails.
constexpr int FIRST_STROKE_FAIL_ANIM = 14;
} // namespace

CPointTracerManager::~CPointTracerManager()
{
    DeleteStrokes();
}

void CPointTracerManager::DeleteStrokes()
{
    for (CPointTracer* stroke : m_Strokes)
        delete stroke;
    m_Strokes.clear();
    m_nStrokeCount = 0;
    m_nCurrent = 0;
}

const CPointTracer* CPointTracerManager::GetStroke(int i) const
{
    return i >= 0 && i < m_nStrokeCount ? m_Strokes[static_cast<size_t>(i)] : nullptr;
}

void CPointTracerManager::Initialize(POINT_TRACER_MANAGER_TYPE kind, irr::core::vector2df position, ASprite* bank,
                                     ASpriteInstance* instance)
{
    m_nKind = kind;
    m_fPosX = position.X;
    m_fPosY = position.Y;
    m_pSprite = bank;
    m_pInstance = instance;
    DeleteStrokes();
    if (kind < 0 || kind > 3)
    {
        irr::os::Printer::log("quick-time: unknown stroke kind", irr::ELL_WARNING);
        return;
    }
    const SKind& k = KINDS[kind];
    CGame* game = CGame::GetGame();
    for (int i = 0; i < k.strokes; ++i)
    {
        // With the button at (100, 100), stroke 1 of the two-swipe kind runs from (130, 95) to
        // (297, 257).
        const int* o = k.offsets + 4 * i;
        m_Strokes.push_back(new CPointTracer(m_fPosX + o[0], m_fPosY + o[1], m_fPosX + o[2], m_fPosY + o[3], game));
    }
    m_nStrokeCount = k.strokes;
    m_nFirstAnim = k.firstAnim;
    m_nFailAnim = k.failAnim;
    if (m_pInstance)
        m_pInstance->StartAnim(bank, m_nFirstAnim, static_cast<int>(m_fPosX), static_cast<int>(m_fPosY) + GUIDE_DROP,
                               ASpriteInstance::LOOP_FOREVER);
}

int CPointTracerManager::UpdateTracerManager()
{
    if (m_pInstance)
        m_pInstance->Update();
    // A sequence of an unknown kind has nothing to draw or wait for.
    if (m_nStrokeCount == 0)
        return MANAGER_DONE;
    // Past the last stroke only the guide is waited for; this also keeps the index into m_Strokes
    // below in range.
    if (m_nCurrent >= m_nStrokeCount)
        return !m_pInstance || m_pInstance->IsAnimOver() ? MANAGER_DONE : MANAGER_FINISHING;
    // A stroke's success animation, once played, gives way to the waiting animation of the next stroke.
    if (m_pInstance && (m_pInstance->GetAnim() & 1) && m_pInstance->IsAnimOver())
        m_pInstance->SetAnim(m_nFirstAnim + 2 * m_nCurrent, ASpriteInstance::LOOP_FOREVER);
    CPointTracer* stroke = m_Strokes[static_cast<size_t>(m_nCurrent)];
    if (stroke->UpdateTracer() != CPointTracer::TRACER_RELEASED)
        return MANAGER_RUNNING;
    if (stroke->m_bSucceeded)
    {
        // A success animation directly follows its waiting one: stroke 1 of kind 0 waits on 2 and
        // succeeds on 3.
        if (m_pInstance)
            m_pInstance->SetAnim(m_nFirstAnim + 2 * m_nCurrent + 1, 0);
        ++m_nCurrent;
        return MANAGER_RUNNING;
    }
    const int fail = (m_nKind == POINT_TRACER_TWO_SWIPES && m_nCurrent == 0) ? FIRST_STROKE_FAIL_ANIM : m_nFailAnim;
    if (m_pInstance)
        m_pInstance->SetAnim(fail, 0);
    // Skipping the remaining strokes makes MANAGER_FAILED a one-time code; later calls report
    // finishing or done.
    m_nCurrent = m_nStrokeCount;
    return MANAGER_FAILED;
}

void CPointTracerManager::RenderTracer()
{
    if (m_pInstance)
        m_pInstance->Draw();
}
