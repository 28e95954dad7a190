// A screenshot of the cover pages' overlay that takes touches: touching it opens the information page of the game
// the cover page last seen shows.
#pragma once

#include "platform/views/CImageView.h"

class ScreenshotView : public platform::CImageView
{
public:
    explicit ScreenshotView(platform::SRect frame);
    ~ScreenshotView() override;

    void touchBegan(const platform::STouch& touch) override;
};
