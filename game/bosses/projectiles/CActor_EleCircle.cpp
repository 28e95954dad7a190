/*
 * Stands two rings of bolts round a centre and fires them again and again, farther out each time.
 * InitForTemp spawns the bolts, Active_Init places both rings and starts the firing state, and
 * Update then watches one bolt of each ring and calls FireRing when that bolt is ready. Both rings
 * push out the same m_fRadius, so each firing goes beyond the last one of either ring. The bolts
 * must be spawned before Active_Init, and DeActive_Actor gives them up for good.
 */
#include "game/bosses/projectiles/CActor_EleCircle.h"

#include "game/bosses/projectiles/CActor_FlashEle.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::vector3df;
using namespace flash_ele_tables;

namespace
{
//! p turned about the vertical through centre by degrees (from +x toward +z).
vector3df TurnAbout(const vector3df& centre, const vector3df& p, float degrees)
{
    // Turning (100, 0, 0) by 90 degrees about the origin gives (0, 0, 100); the height of p is
    // kept.
    const double t = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const double x = p.X - centre.X, z = p.Z - centre.Z;
    const double c = std::cos(t), s = std::sin(t);
    return vector3df(centre.X + static_cast<float>(x * c - z * s), p.Y, centre.Z + static_cast<float>(x * s + z * c));
}
} // namespace

CActor_EleCircle::CActor_EleCircle() : CActor_Projectile(EleCircleTable())
{
}

CActor_EleCircle::~CActor_EleCircle()
{
    if (m_pMarker)
    {
        // remove() takes the marker out of the scene; drop() then gives up the circle's own
        // reference, after which the pointer must not be used.
        m_pMarker->remove();
        m_pMarker->drop();
        m_pMarker = nullptr;
    }
}

void CActor_EleCircle::Initialize()
{
    CActorBase::Initialize();
    EnterState(CIRCLE_IDLE);
}

void CActor_EleCircle::InitForTemp()
{
    for (int i = 0; i < CIRCLE_RING_BOLTS; ++i)
    {
        m_pInner[i] = dynamic_cast<CActor_FlashEle*>(SpawnProjectile(10001, "flash circle"));
        m_pOuter[i] = dynamic_cast<CActor_FlashEle*>(SpawnProjectile(10001, "flash circle"));
    }
    InitHintEffect();
    SetActive(true);
    EnterState(CIRCLE_IDLE);
}

void CActor_EleCircle::InitHintEffect()
{
    if (m_pMarker)
        return;
    m_pMarker = LoadLoopingMarker(CIRCLE_MARKER_MODEL);
    if (!m_pMarker)
        return;
    m_pMarker->setScale(vector3df(CIRCLE_MARKER_SCALE[0], CIRCLE_MARKER_SCALE[1], CIRCLE_MARKER_SCALE[2]));
}

void CActor_EleCircle::StartEffect(vector3df position)
{
    if (!m_pMarker)
        return;
    m_pMarker->setPosition(position);
    m_pMarker->setVisible(true);
}

// Searches from the top index down, so with bolt 15 missing bolt 14 stands for the ring, and a
// ring with gaps still fires.
CActor_FlashEle* CActor_EleCircle::Watched(CActor_FlashEle* const (&ring)[CIRCLE_RING_BOLTS])
{
    for (int i = CIRCLE_RING_BOLTS - 1; i >= 0; --i)
        if (ring[i])
            return ring[i];
    return nullptr;
}

void CActor_EleCircle::PlaySounds(int times)
{
    for (int i = 0; i < times; ++i)
        PlayProjectileSound(FLASH_SOUND);
}

void CActor_EleCircle::Active_Init(const vector3df& centre, float r)
{
    if (!Watched(m_pInner) || !Watched(m_pOuter))
    {
        LogProjectile("a flash circle without its bolts fires nothing");
        return;
    }
    // The outer ring's distance is the starting value for later firings. With r = 600, an offset
    // of 500 and a step of 400 this is 1100, and the next two firings, whichever ring is ready
    // first, use 1500 and 1900.
    m_fRadius = r + CIRCLE_OUTER_OFFSET;
    m_vCentre = centre;
    vector3df a = centre + vector3df(r, 0.0f, 0.0f);
    vector3df b =
        TurnAbout(centre, centre + vector3df(r + CIRCLE_OUTER_OFFSET, 0.0f, 0.0f), CIRCLE_OUTER_START_DEGREES);
    for (int i = 0; i < CIRCLE_RING_BOLTS; ++i)
    {
        if (m_pInner[i])
            m_pInner[i]->Active_Init(a + vector3df(0.0f, CIRCLE_INNER_HEAD_RISE, 0.0f), a, CIRCLE_INNER_MS,
                                     CIRCLE_INNER_MS, CActor_FlashEle::FLASH_RING);
        // Turned even when the bolt is missing, which leaves a gap instead of shifting the others.
        a = TurnAbout(centre, a, CIRCLE_STEP_DEGREES);
        if (m_pOuter[i])
            m_pOuter[i]->Active_Init(b + vector3df(0.0f, CIRCLE_OUTER_HEAD_RISE, 0.0f), b, CIRCLE_OUTER_MS,
                                     CIRCLE_OUTER_MS, CActor_FlashEle::FLASH_RING);
        b = TurnAbout(centre, b, CIRCLE_STEP_DEGREES);
    }
    if (m_pMarker)
        m_pMarker->setVisible(false);
    m_nFireCount = 0;
    EnterState(CIRCLE_FIRING);
    PlaySounds(CIRCLE_SETUP_SOUNDS);
}

void CActor_EleCircle::FireRing(CActor_FlashEle* const (&ring)[CIRCLE_RING_BOLTS])
{
    m_fRadius += CIRCLE_FIRING_STEP;
    for (CActor_FlashEle* bolt : ring)
        if (bolt)
        {
            bolt->ResetFootAnimPos(m_vCentre, m_fRadius);
            // Leaving the ready state here keeps Update from firing the same ring again on the
            // next frame.
            bolt->EnterState(CActor_FlashEle::FLASH_WARN);
        }
    PlaySounds(CIRCLE_FIRING_SOUNDS);
}

void CActor_EleCircle::Update()
{
    CalculateToHeroDistance();
    CActorBase::Update();
    UpdateRotateAndPosition();
    if (m_nState != CIRCLE_FIRING)
        return;
    CActor_FlashEle* inner = Watched(m_pInner);
    if (inner && inner->GetState() == CActor_FlashEle::FLASH_READY)
    {
        ++m_nFireCount;
        FireRing(m_pInner);
    }
    CActor_FlashEle* outer = Watched(m_pOuter);
    if (outer && outer->GetState() == CActor_FlashEle::FLASH_READY)
        FireRing(m_pOuter);
    // Only inner firings count. The outer ring has had its turn in this update by now, and going
    // idle just stops new firings: the bolts themselves are not touched.
    if (m_nFireCount > CIRCLE_INNER_FIRINGS)
        EnterState(CIRCLE_IDLE);
}

void CActor_EleCircle::DeActive_Actor()
{
    for (int i = 0; i < CIRCLE_RING_BOLTS; ++i)
    {
        if (m_pInner[i])
            m_pInner[i]->DeActive_Actor();
        if (m_pOuter[i])
            m_pOuter[i]->DeActive_Actor();
        // The manager deletes what turned inactive: the circle keeps no pointer to it.
        m_pInner[i] = nullptr;
        m_pOuter[i] = nullptr;
    }
    EnterState(CIRCLE_DEACTIVATED);
    SetActive(false);
}
