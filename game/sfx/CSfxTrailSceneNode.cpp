// The ribbon trail: spline resampling on each new track point, length stepping and triangle building each frame.
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/ITexture.h"

using irr::core::vector3df;

namespace
{
const STrailStartParam kHeroHit = {200, 0, 10, 40.0f};
const STrailStartParam kShieldNose = {50, 0, 32, 40.0f};
const STrailStartParam kEnemyFlying = {200, 0, 32, 40.0f};
const STrailStartParam kStrongBossHit = {300, 0, 64, 40.0f};
const STrailStartParam kStrongHit = {300, 0, 16, 40.0f};
const STrailStartParam kFlyStone = {100, 0, 64, 40.0f};

// Takes a copy because normalize works in place. A triangle without area therefore gets a zero
// normal.
vector3df Normalised(vector3df v)
{
    return v.normalize(); // a zero vector stays zero
}
} // namespace

const STrailStartParam& STrailStartParam::GetHeroHitTrailParam()
{
    return kHeroHit;
}
const STrailStartParam& STrailStartParam::GetFlyRotateShieldNoseTrailParam()
{
    return kShieldNose;
}
const STrailStartParam& STrailStartParam::GetEnemyDueFlyingTrailParam()
{
    return kEnemyFlying;
}
const STrailStartParam& STrailStartParam::GetStrongBossHitTrailParam()
{
    return kStrongBossHit;
}
const STrailStartParam& STrailStartParam::GetStrongHitTrailParam()
{
    return kStrongHit;
}
const STrailStartParam& STrailStartParam::GetFlyStoneTrailParam()
{
    return kFlyStone;
}

CSfxTrailSceneNode::CSfxTrailSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, int id)
    : irr::scene::ISceneNode(parent, manager, id), m_Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    m_Material.setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    m_Material.setFlag(irr::video::EMF_LIGHTING, false);
    // Both kinds of culling are off, so the ribbon shows from either side as it twists.
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    m_Material.setFlag(irr::video::EMF_FRONT_FACE_CULLING, false);
    m_Material.setFlag(irr::video::EMF_WIREFRAME, false);
    // The building code below never grows m_Box to fit the ribbon, so culling by that box could
    // hide a visible trail.
    setAutomaticCulling(irr::scene::EAC_OFF);
    Reset();
}

CSfxTrailSceneNode::~CSfxTrailSceneNode()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (irr::video::ITexture* texture = m_Material.getTexture(0))
        if (driver)
            driver->removeTexture(texture);
}

void CSfxTrailSceneNode::Reset()
{
    m_nSampleCount = 0;
    m_nVertexCount = 0;
    m_nIndexCount = 0;
    for (int i = 0; i < MAX_SAMPLES; ++i)
    {
        m_EdgeA[i].set(0.0f, 0.0f, 0.0f);
        m_EdgeB[i].set(0.0f, 0.0f, 0.0f);
    }
    m_nDelayCounter = 0;
    m_nDelay = 0;
    m_nMaxLength = 0;
    m_nLength = 0;
    m_nFirstSample = 0;
    m_Box.reset(0.0f, 0.0f, 0.0f);
    m_bActive = false;
    m_bFading = false;
    // Old spline nodes must go, or a restarted trail would be joined to the previous one.
    m_SplineA.Init();
    m_SplineB.Init();
    m_nTrackCount = 0;
    m_fSpacing = 0.0f;
    m_nSegmentSamples = 0;
}

void CSfxTrailSceneNode::Start(const STrailStartParam& param)
{
    // Has to come first, since it zeroes the fields that are set next.
    Reset();
    m_fSpacing = param.Spacing;
    // One sample per 10 units of spacing, rounded down: 40 gives 4 samples a segment. A spacing
    // under 20 gives fewer than 2, and Resample then produces nothing.
    m_nSegmentSamples = static_cast<int>(param.Spacing / 10.0f);
    m_nDelay = param.Delay;
    // The length counts samples along the ribbon, not world units.
    m_nMaxLength = param.Length < MAX_LENGTH ? param.Length : MAX_LENGTH;
    m_fWidth = m_fWidth2 = static_cast<float>(param.Width);
    m_bActive = true;
}

void CSfxTrailSceneNode::AddTrackPointWithNormal(const vector3df& point, const vector3df& side)
{
    if (!m_bActive)
        return;
    // The two edges run half a width to each side of the track, so side should have unit length. A
    // width of 200 puts them 100 away on either side.
    const vector3df half = side * (m_fWidth2 * 0.5f);
    m_SplineA.AddNode(point + half);
    // Both splines receive one node per track point to stay in step. The track count rises only
    // when the second spline's AddNode returns 0.
    if (m_SplineB.AddNode(point - half) == 0)
        ++m_nTrackCount;
    m_SplineA.BuildSpline(1);
    m_SplineB.BuildSpline(1);
    Resample();
}

// Rebuilds both edges from the newest segment back to the oldest, so sample 0 is the newest end of
// the trail. With 3 track points and 4 samples a segment, spline segment 1 fills samples 0 to 3
// and segment 0 fills 4 to 7. Samples 3 and 4 are the same track point, since each segment
// includes both its ends.
void CSfxTrailSceneNode::Resample()
{
    const int s = m_nSegmentSamples;
    m_nSampleCount = 0;
    // Fewer than two samples a segment cannot span it; such spacings are never asked for.
    if (s < 2)
        return;
    for (int g = m_nTrackCount - 1; g >= 1; --g)
    {
        const int base = m_nSampleCount;
        for (int j = 0; j < s; ++j)
        {
            // Runs from 0 to 1 inclusive, which is why at least two samples are needed: with one,
            // the divisor would be 0.
            const float t = static_cast<float>(j) / static_cast<float>(s - 1);
            // Slots are filled from the back of the segment, because t grows toward the newer
            // point while the index grows toward the older one.
            m_EdgeA[base + s - 1 - j] = m_SplineA.GetPosition(g - 1, 0, t);
            m_EdgeB[base + s - 1 - j] = m_SplineB.GetPosition(g - 1, 0, t);
            // Stopping a segment's length short of the end keeps base + s - 1 inside the arrays
            // when another segment begins.
            if (++m_nSampleCount >= MAX_SAMPLES - s)
                return;
        }
    }
}

void CSfxTrailSceneNode::Update()
{
    // Waits until there are more samples than the delay skips, as the ribbon needs at least two
    // past that point.
    if (!m_bActive || m_nSampleCount - 1 <= m_nDelay)
        return;
    // The delay counts twice: as calls to wait before the ribbon appears, and as samples skipped
    // behind the newest end.
    if (m_nDelayCounter < m_nDelay)
    {
        ++m_nDelayCounter;
        return;
    }
    m_nFirstSample = m_nDelay;
    // Three quarters of a segment per call, in whole samples. At 4 samples a segment the step is
    // 3, so with a maximum of 10 the length goes 3, 6, 9, 12 and then settles at 10.
    const int step = (3 * m_nSegmentSamples) / 4;
    if (m_bFading)
    {
        m_nLength -= step;
        if (m_nLength <= 0)
        {
            m_nLength = 0;
            // A fading trail ends itself here. BuildTriangles still runs with length 0 and empties
            // the buffers.
            m_bActive = false;
        }
    }
    else if (m_nLength >= m_nMaxLength)
        m_nLength = m_nMaxLength;
    else
        m_nLength += step;
    BuildTriangles();
}

// Turns n samples into n - 1 quads of two triangles each, with six unshared vertices per quad; 4
// samples give 18 vertices. U goes from 0 at the newest end to 1 at the tail, while V is 1 on edge
// A and 0 on edge B.
void CSfxTrailSceneNode::BuildTriangles()
{
    m_nVertexCount = 0;
    m_nIndexCount = 0;
    const int n = m_nLength;
    // One sample makes no quad, and would also divide by zero below. The counts are already 0, so
    // nothing is drawn.
    if (n <= 1)
        return;
    const irr::video::SColor white(0xFFFFFFFFu);
    const float h = 1.0f / static_cast<float>(n - 1);
    auto put = [&](const vector3df& p, const vector3df& normal, float u, float v)
    {
        m_Vertices[m_nVertexCount] = irr::video::S3DVertex(p, normal, white, irr::core::vector2df(u, v));
        m_Indices[m_nIndexCount++] = static_cast<irr::u16>(m_nVertexCount++);
    };
    // A quad is started only if all six of its vertices fit, so the buffer never ends in half a
    // quad.
    for (int i = 0; i < n - 1 && m_nVertexCount + 6 <= MAX_VERTICES; ++i)
    {
        const int k = m_nFirstSample + i;
        if (k + 1 >= MAX_SAMPLES)
            break;
        const vector3df &a0 = m_EdgeA[k], &b0 = m_EdgeB[k], &a1 = m_EdgeA[k + 1], &b1 = m_EdgeB[k + 1];
        // Each triangle has its own flat normal, because the four corners of a twisted quad need
        // not lie in one plane.
        const vector3df n1 = Normalised((b1 - a0).crossProduct(b0 - a0));
        const vector3df n2 = Normalised((a1 - a0).crossProduct(b1 - a0));
        const float u0 = static_cast<float>(i) * h, u1 = static_cast<float>(i + 1) * h;
        put(a0, n1, u0, 1.0f);
        put(b0, n1, u0, 0.0f);
        put(b1, n1, u1, 0.0f);
        put(a0, n2, u0, 1.0f);
        put(b1, n2, u1, 0.0f);
        put(a1, n2, u1, 1.0f);
    }
}

void CSfxTrailSceneNode::OnRegisterSceneNode()
{
    // The automatic pass follows the material, so the additive blend puts the ribbon among the
    // transparent nodes.
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, &m_Material, nullptr, irr::scene::ESNRP_AUTOMATIC);
    // The base class registers the children, so this call is made even when the trail itself is
    // not registered.
    ISceneNode::OnRegisterSceneNode();
}

void CSfxTrailSceneNode::render(void*)
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!m_bActive || !driver)
        return;
    // The ribbon's points are world positions.
    const irr::core::CMatrix4 world = driver->getTransform(irr::video::ETS_WORLD);
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    driver->setMaterial(m_Material);
    // Fewer than three indices make no triangle. Vertices are not shared, so a third of their
    // count is the number of triangles.
    if (m_nIndexCount > 2)
        driver->drawVertexPrimitiveList(m_Vertices, m_Indices, 0, static_cast<irr::u32>(m_nVertexCount),
                                        static_cast<irr::u32>(m_nVertexCount / 3), irr::video::EVT_STANDARD,
                                        irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT);
    driver->setTransform(irr::video::ETS_WORLD, world);
}
