// Frame lists.
#include "game/sprite/ASpriteAnim2.h"

#include "game/sprite/ASprite.h"

// Steps through timed entries, each update charging one tick to the entry that Draw then paints
// through the borrowed bank's frame modules.
void ASpriteAnim2::Update()
{
    m_bEnd = false;
    if (m_frames.empty())
        return;
    _frameInfo& current = m_frames[m_nCurrent];
    // Tested before the tick is added, so an entry of duration 3 stays current for three updates
    // and the fourth moves on.
    if (current.elapsed >= current.duration)
    {
        current.elapsed = 0;
        if (++m_nCurrent >= m_frames.size())
        {
            m_nCurrent = 0;
            m_bEnd = true;
        }
    }
    ++m_frames[m_nCurrent].elapsed;
}

void ASpriteAnim2::Draw()
{
    if (m_frames.empty() || !m_pSprite)
        return;
    const _frameInfo& entry = m_frames[m_nCurrent];
    EXT_DRAW_INFO ext;
    ext.angle = entry.angle;
    for (int i = 0; i < m_pSprite->GetFModules(entry.frame); ++i)
        m_pSprite->PaintFModule(entry.frame, i, entry.x, entry.y, 0, 0, 0, entry.alpha, 0, entry.scaleX, entry.scaleY,
                                entry.angle != 0 ? &ext : nullptr);
}
