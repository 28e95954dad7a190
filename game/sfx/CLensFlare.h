// The sun's screen-space lens flare: eight halo sprites strung along the line from the sun's screen position
// through the screen centre, fading as the sun leaves the screen.
#pragma once

#include "engine/video/SColor.h"

class ASprite;
class CSpecialFXManager;

//! One flare element: the sprite frame it paints, where along the flare line it sits, and where and how opaque it
//! was drawn last.
struct CLensFlareSpot
{
    ASprite* m_pSprite = nullptr;
    int m_nFrame = 0;
    float m_fScale = 1.0f;
    //! 1 sits 80 % of the way from the centre to the sun, 0 at the centre, negative values beyond it.
    float m_fPosFactor = 0.5f;
    irr::video::SColor m_Color = irr::video::SColor(0xFFFFFFFFu);
    int m_nX = 0;
    int m_nY = 0;
    int m_nAlpha = 0;

    void SetPosAndAlpha(int x, int y, int alpha)
    {
        m_nX = x;
        m_nY = y;
        m_nAlpha = alpha;
    }
};

class CLensFlare
{
public:
    static constexpr int SPOT_COUNT = 8;

    explicit CLensFlare(CSpecialFXManager* manager) : m_pManager(manager) {}
    ~CLensFlare() = default;

    //! Puts the spots on the halo bank with their frames and places along the flare line; the flare only refers
    //! to the bank.
    void Load(ASprite* haloBank);
    void Update() {}

    //! Draws the flare for a sun at screen position (x, y) on a width x height screen; hidden draws it transparent.
    void Render(int x, int y, int width, int height, bool hidden);

    const CLensFlareSpot& GetSpot(int i) const { return m_Spots[i]; }

private:
    CLensFlareSpot m_Spots[SPOT_COUNT];
    float m_fMaxDistance = 3000.0f;
    float m_fMaxFade = 1.0f;
    float m_fMinFade = 0.0f;
    int m_nUnused = 0;
    CSpecialFXManager* m_pManager;
};
