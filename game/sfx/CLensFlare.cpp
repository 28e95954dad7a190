#include "game/sfx/CLensFlare.h"

#include "game/sprite/ASprite.h"

void CLensFlare::Load(ASprite* haloBank)
{
    static const int frames[SPOT_COUNT] = {0, 2, 1, 2, 3, 2, 2, 4};
    static const float factors[SPOT_COUNT] = {1.3f, 0.7f, 0.5f, 0.3f, 0.2f, -0.1f, -0.3f, -0.8f};
    for (int i = 0; i < SPOT_COUNT; ++i)
    {
        m_Spots[i].m_pSprite = haloBank;
        m_Spots[i].m_nFrame = frames[i];
        m_Spots[i].m_fScale = 1.0f;
        m_Spots[i].m_fPosFactor = factors[i];
    }
}

void CLensFlare::Render(int x, int y, int width, int height, bool hidden)
{
    const int dx = x < 0 ? -x : (x > width ? x - width : 0);
    const int dy = y < 0 ? -y : (y > height ? y - height : 0);
    float d = static_cast<float>(dx > dy ? dx : dy);
    if (d > m_fMaxDistance)
        d = m_fMaxDistance;
    const float fade = m_fMinFade + (m_fMaxFade - m_fMinFade) * (1.0f - d / m_fMaxDistance);

    const int cx = width / 2;
    const int cy = height / 2;
    const int vx = static_cast<int>(static_cast<float>(cx - x) * 0.8f);
    const int vy = static_cast<int>(static_cast<float>(cy - y) * 0.8f);
    for (CLensFlareSpot& spot : m_Spots)
    {
        int alpha = 0;
        if (!hidden)
        {
            alpha = static_cast<int>(static_cast<float>(spot.m_Color.getAlpha()) * fade);
            alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
        }
        const int px = cx - static_cast<int>(static_cast<float>(vx) * spot.m_fPosFactor);
        const int py = cy - static_cast<int>(spot.m_fPosFactor * static_cast<float>(vy));
        spot.SetPosAndAlpha(px, py, alpha);
        if (!spot.m_pSprite)
            continue;
        const int scale = static_cast<int>(100.0f * spot.m_fScale);
        const int modules = spot.m_pSprite->GetFModules(spot.m_nFrame);
        for (int m = 0; m < modules; ++m)
            spot.m_pSprite->PaintFModule(spot.m_nFrame, m, px, py, 0, 0, 0, alpha, 0, scale, scale);
    }
}
