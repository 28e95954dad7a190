/*
 * Moves a rope between two way points as a damped wave and draws it as two crossed ribbons bent at
 * the grab point. Each update compares the hero's hold with the stored state, and a change sets a
 * new wave centre and half range. The wave then steps towards one bound, turns there, loses some
 * half range and heads for the other until it rests at the centre. Drawing subtracts the wave from
 * the height of the grab point, so a larger value hangs lower.
 */
#include "game/props/CActor_Rope.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/tables/SwingTables.h"

#include "engine/core/CMatrix4.h"
#include "engine/os/Printer.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/ITexture.h"

#include <cstdio>

using irr::core::vector3df;
using namespace swing_tables;

namespace
{
// The floor is tested first, so even a half range of 0 yields ROPE_STEP_MIN and a dying wave still
// travels back to its centre.
float ClampStep(float v, float most)
{
    return v < ROPE_STEP_MIN ? ROPE_STEP_MIN : (v > most ? most : v);
}
} // namespace

CActor_Rope::~CActor_Rope()
{
    if (m_pTexture && m_pDriver)
        m_pDriver->removeTexture(m_pTexture);
    m_Material.setTexture(0, nullptr);
}

float CActor_Rope::GetSwingSize() const
{
    return ROPE_SIZE;
}

int CActor_Rope::FrameMode() const
{
    // The result indexes ROPE_WAVE. Without an AI manager the 30 ms row is used.
    return m_pAIManager && m_pAIManager->GetAIFPSMode() == AI_FPS_MODE_15HZ ? 0 : 1;
}

bool CActor_Rope::HeroHolds() const
{
    const CActor_Hero* hero = GetHero();
    return hero && hero->m_nState == HERO_STATE_ROPE && hero->m_pSwingActor == this;
}

void CActor_Rope::Initialize()
{
    CActorBase::Initialize();
    // A ribbon has two faces to show: the rope is seen from either side.
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    if (m_pDriver)
    {
        m_pTexture = m_pDriver->getTexture(ReadProperty(2) == 1 ? ROPE_TEXTURE_2 : ROPE_TEXTURE);
        m_Material.setTexture(0, m_pTexture);
    }
    m_pTopWayPoint = FindWayPoint(m_nWayPoint1);
    m_pBottomWayPoint = m_pTopWayPoint ? m_pTopWayPoint->GetLinkWayPoint() : nullptr;
    // A missing end does not return early: the wave fields below still get their values, and both
    // ends stay equal, which Render takes as nothing to draw.
    if (!m_pTopWayPoint || !m_pBottomWayPoint)
    {
        // Outside data: without both ends there is no rope to hold or draw.
        char line[96];
        std::snprintf(line, sizeof line, "rope: way point %d %s, so there is no rope", m_nWayPoint1,
                      m_pTopWayPoint ? "links nowhere" : "is missing");
        irr::os::Printer::log(line, irr::ELL_WARNING);
        SetActive(false);
        m_pTopWayPoint = m_pBottomWayPoint = nullptr;
    }
    else
    {
        const vector3df rise(0.0f, ROPE_END_RISE, 0.0f);
        m_vTop = m_pTopWayPoint->GetPosition() + rise;
        m_vBottom = m_pBottomWayPoint->GetPosition() + rise;
    }
    // Half way between the ends and with a wave of 0, the first ribbon drawn is straight.
    m_vGrabPos = (m_vTop + m_vBottom) * 0.5f;
    m_fWave = 0.0f;
    m_fWaveBase = 0.0f;
    m_bWaveDown = 0;
    m_eState = ACTOR_ROPE_FREE;
    m_fWaveAmplitude = ROPE_WAVE_AMPLITUDE;
    m_fWaveStep = ROPE_WAVE[FrameMode()].fStateStep;
}

// The wave value itself is left alone, so the rope sinks to the held centre or rises from it step
// by step instead of jumping.
void CActor_Rope::EnterState(ACTOR_ROPE_STATE s)
{
    m_eState = s;
    m_fWaveBase = s == ACTOR_ROPE_HELD ? ROPE_HELD_SAG : 0.0f;
    m_fWaveAmplitude = ROPE_WAVE_AMPLITUDE;
    m_fWaveStep = ROPE_WAVE[FrameMode()].fStateStep;
}

// The state is not touched, so this centre lasts only until the next EnterState puts the state's
// own one back.
void CActor_Rope::AddWave(int base, int amplitude)
{
    const SRopeWave& k = ROPE_WAVE[FrameMode()];
    m_fWaveBase = static_cast<float>(base);
    m_fWaveAmplitude = static_cast<float>(amplitude);
    m_fWaveStep = ClampStep(m_fWaveAmplitude / k.fShakeDivisor, k.fShakeMax);
}

bool CActor_Rope::IsGrabPositionOutOfRope() const
{
    const float d = (m_vBottom - m_vTop).getLengthSQ();
    // Both distances are compared squared, which needs no root. With ends 1000 apart, a point 200
    // beyond the top is 1200 from the bottom and so out. A point exactly on an end is still in.
    return !((m_vGrabPos - m_vTop).getLengthSQ() <= d && (m_vGrabPos - m_vBottom).getLengthSQ() <= d);
}

void CActor_Rope::TurnStep()
{
    const SRopeWave& k = ROPE_WAVE[FrameMode()];
    // The flag tells which way the value runs, not the rope: while it is set the value falls and
    // the drawn rope rises.
    m_bWaveDown = !m_bWaveDown;
    m_fWaveAmplitude -= ROPE_WAVE_DECAY;
    if (m_fWaveAmplitude < 0.0f)
        m_fWaveAmplitude = 0.0f;
    m_fWaveStep = ClampStep(m_fWaveAmplitude * k.fTurnFactor, k.fTurnMax);
}

void CActor_Rope::UpdateWave()
{
    const float a = m_fWaveAmplitude;
    if (m_bWaveDown)
    {
        const float bound = m_fWaveBase - a;
        // After a change of centre the wave can already lie past its bound. It then only turns,
        // without being pulled to the bound, and moves from the next update on. Leaving the held
        // centre 160 for 0 with half range 40, a rising wave at 160 is past 40 and turns this way.
        if (m_fWave <= bound)
        {
            // With no half range left the wave stays where it is; turning here would flip the
            // direction at every update.
            if (a != 0.0f)
                TurnStep();
            return;
        }
        m_fWave -= m_fWaveStep;
        if (m_fWave <= bound)
        {
            // Stopping exactly on the bound keeps a large step from carrying the wave beyond its
            // range.
            m_fWave = bound;
            TurnStep();
        }
        return;
    }
    const float bound = m_fWaveBase + a;
    if (m_fWave >= bound)
    {
        if (a != 0.0f)
            TurnStep();
        return;
    }
    m_fWave += m_fWaveStep;
    if (m_fWave >= bound)
    {
        m_fWave = bound;
        TurnStep();
    }
}

void CActor_Rope::Update()
{
    // A grab is noticed before the wave step, so the held centre already counts in this update; a
    // release is noticed after it and counts from the next.
    if (m_eState == ACTOR_ROPE_FREE && HeroHolds())
        EnterState(ACTOR_ROPE_HELD);
    UpdateWave();
    if (m_eState == ACTOR_ROPE_HELD && !HeroHolds())
        EnterState(ACTOR_ROPE_FREE);
    if (!m_bShown)
    {
        // The rope has no camera test: it is shown from its first update on.
        m_bShown = true;
        SetVisiable(true);
        m_bInView = 1;
    }
    CActorBase::Update();
}

void CActor_Rope::BuildRibbons(irr::video::S3DVertex out[12]) const
{
    vector3df u = m_vBottom - m_vTop;
    const float length = u.getLength();
    if (length > 0.0f)
        u /= length;
    const vector3df e = u * ROPE_END_OVERHANG;
    // The bend hangs below the grab point by the wave, so a value of 160 draws it 160 lower.
    const vector3df g = m_vGrabPos - vector3df(0.0f, m_fWave, 0.0f);
    const vector3df t = m_vTop - e;
    const vector3df b = m_vBottom + e;
    // A level direction at right angles to the rope. For a vertical rope it has no length, and the
    // test below avoids dividing by zero.
    vector3df across(u.Z, 0.0f, -u.X);
    const float acrossLength = across.getLength();
    if (acrossLength > 0.0f)
        across /= acrossLength;
    const vector3df offsets[2] = {vector3df(0.0f, ROPE_HALF_WIDTH, 0.0f), across * ROPE_HALF_WIDTH};
    // Both ribbons take their lengths along the texture from the upright one.
    const float l1 = (g + offsets[0]).getDistanceFrom(t + offsets[0]);
    const float l2 = (b + offsets[0]).getDistanceFrom(g + offsets[0]);
    // Dividing by the texture's length repeats it instead of stretching it. If that length were
    // 200, parts of 600 and 400 would give 0, 3 and 5.
    const float v[3] = {0.0f, l1 / ROPE_TEXTURE_LENGTH, (l1 + l2) / ROPE_TEXTURE_LENGTH};
    const vector3df points[3] = {t, g, b};
    const irr::video::SColor white(255, 255, 255, 255);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i)
        {
            // The two edges alternate along the rope, the order a triangle strip needs: six
            // vertices make four triangles.
            out[r * 6 + i * 2] = irr::video::S3DVertex(points[i] + offsets[r], vector3df(), white,
                                                       irr::core::vector2df(0.0f, v[i]));
            out[r * 6 + i * 2 + 1] = irr::video::S3DVertex(points[i] - offsets[r], vector3df(), white,
                                                           irr::core::vector2df(1.0f, v[i]));
        }
}

void CActor_Rope::Render()
{
    // A rope without its ends has no length to draw.
    if (!m_pDriver || m_vTop == m_vBottom)
        return;
    irr::video::S3DVertex vertices[12];
    BuildRibbons(vertices);
    // The vertices are already in world space, so the world matrix must be identity while drawing.
    // The old one is kept as a copy and put back for whatever is drawn next.
    const irr::core::CMatrix4 saved = m_pDriver->getTransform(irr::video::ETS_WORLD);
    m_pDriver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    m_pDriver->setMaterial(m_Material);
    static const irr::u16 STRIP[6] = {0, 1, 2, 3, 4, 5};
    for (int r = 0; r < 2; ++r)
        m_pDriver->drawVertexPrimitiveList(vertices + r * 6, STRIP, 0, 6, 4, irr::video::EVT_STANDARD,
                                           irr::scene::EPT_TRIANGLE_STRIP, irr::video::EIT_16BIT);
    m_pDriver->setTransform(irr::video::ETS_WORLD, saved);
}
