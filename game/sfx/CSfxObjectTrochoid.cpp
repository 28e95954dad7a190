/*
 * Draws the recent points of several objects as blue lines in world space. Points, tail, head and
 * state sit in parallel arrays under the same object index, and the points of one object form a
 * ring that wraps at m_nPoints. Update flips the shared toggle, while Render reads the rings
 * without changing them.
 */
#include "game/sfx/CSfxObjectTrochoid.h"

#include "engine/core/CMatrix4.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"
#include "game/system/CIrrDevice.h"

// Negative counts become 0. The vectors are sized from m_nObjects and m_nPoints, so those two must
// stay declared ahead of them in the class.
CSfxObjectTrochoid::CSfxObjectTrochoid(int objects, int points)
    : m_nObjects(objects > 0 ? objects : 0), m_nPoints(points > 0 ? points : 0),
      m_Points(static_cast<size_t>(m_nObjects), std::vector<irr::core::vector3df>(static_cast<size_t>(m_nPoints))),
      m_nTail(static_cast<size_t>(m_nObjects), 0), m_nHead(static_cast<size_t>(m_nObjects), 0),
      m_nState(static_cast<size_t>(m_nObjects), 0)
{
}

void CSfxObjectTrochoid::Update()
{
    // The count is tested first because m_nState is empty when there are no objects.
    if (m_nObjects > 0 && m_nState[0] != 0)
        m_nToggle = m_nToggle == 0 ? 1 : 0;
}

void CSfxObjectTrochoid::Render()
{
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (!driver || m_nPoints == 0)
        return;
    const irr::core::CMatrix4 saved = driver->getTransform(irr::video::ETS_WORLD);
    driver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    irr::video::SMaterial material;
    const irr::video::SColor red(255, 255, 0, 0);
    material.setAmbientColor(red);
    material.setDiffuseColor(red);
    material.setEmissiveColor(red);
    material.setFlag(irr::video::EMF_LIGHTING, false);
    driver->setMaterial(material);
    const irr::video::SColor blue(255, 0, 0, 255);
    for (int o = 0; o < m_nObjects; ++o)
    {
        const int tail = m_nTail[static_cast<size_t>(o)], head = m_nHead[static_cast<size_t>(o)];
        // Equal tail and head mean an empty ring, so one slot always stays unused. The range tests
        // keep the walk below inside the point array.
        if (m_nState[static_cast<size_t>(o)] <= 1 || head == tail || head < 0 || head >= m_nPoints || tail < 0 ||
            tail >= m_nPoints)
            continue;
        const std::vector<irr::core::vector3df>& pts = m_Points[static_cast<size_t>(o)];
        // The head is one past the newest point. With 5 points, tail 3 and head 1, the walk starts
        // at 0 and draws 0 to 4, then 4 to 3. A lone point draws nothing.
        int i = head == 0 ? m_nPoints - 1 : head - 1;
        while (i != tail)
        {
            const int prev = i == 0 ? m_nPoints - 1 : i - 1;
            driver->draw3DLine(pts[static_cast<size_t>(i)], pts[static_cast<size_t>(prev)], blue);
            i = prev;
        }
    }
    driver->setTransform(irr::video::ETS_WORLD, saved);
}
