/*
 * An image view that accepts touches: when one begins, it asks the ZOR instance's last cover view
 * to open the game information, or does nothing if either is missing.
 */
#include "catalog/ScreenshotView.h"

#include "catalog/WhatsNewViewController.h"
#include "catalog/ZOR.h"
#include "catalog/ZORLog.h"

ScreenshotView::ScreenshotView(platform::SRect frame) : platform::CImageView(frame)
{
    setUserInteractionEnabled(true);
}

ScreenshotView::~ScreenshotView()
{
    trace(128, "Releasing ScreenshotView\n");
}

void ScreenshotView::touchBegan(const platform::STouch&)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (zor && zor->m_lastCoverView)
        zor->m_lastCoverView->openGameInformation();
}
