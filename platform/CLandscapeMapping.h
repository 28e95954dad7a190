// How the portrait view (768 x 1024 points) lies in the landscape window (1024 x 768 points) for the two landscape
// device orientations: 3 (landscape left, the view's top edge on the player's left) and 4 (landscape right), and for
// the portrait status bar (1) of pages that stand upright.
#pragma once

namespace platform
{

struct SPoint
{
    float x = 0.f;
    float y = 0.f;
};

class CLandscapeMapping
{
public:
    static constexpr int kViewWidth = 768;
    static constexpr int kViewHeight = 1024;
    static constexpr int kWindowWidth = kViewHeight;
    static constexpr int kWindowHeight = kViewWidth;

    //! The status bar's portrait orientation: the view upright, scaled to the window's height, centred.
    static constexpr int kPortrait = 1;
    static constexpr int kLandscapeLeft = 3;
    static constexpr int kLandscapeRight = 4;

    //! A window point (top-left origin) as a point of the portrait view (top-left origin).
    static SPoint viewFromWindow(int orientation, SPoint window);
    //! The inverse: where a view point shows in the window.
    static SPoint windowFromView(int orientation, SPoint view);
};

} // namespace platform
