// The online client's display: one landscape mode of 1024 x 768 on the game's view, which the platform layer has
// already opened, so the display only names the mode and its size.
#pragma once

namespace qmlive
{

enum DisplayMode
{
    kDisplayMode1024x768 = 0
};

struct SScreenSize
{
    int width;
    int height;
};

//! The screen size of each display mode.
inline constexpr SScreenSize kScreenSize[] = {{1024, 768}};

class CQMLiveDisplay
{
public:
    //! The view exists before the client does: nothing can fail here.
    bool InitializeScreen() { return true; }
    void SetDisplayMode(int mode) { m_nMode = mode; }
    //! The one mode there is, whatever was asked for.
    int GetDisplayMode() const { return kDisplayMode1024x768; }
    //! The mode last asked for (1 until the front object asks for its mode).
    int GetRequestedMode() const { return m_nMode; }

private:
    int m_nMode = 1;
};

} // namespace qmlive
