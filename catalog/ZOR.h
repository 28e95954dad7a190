// The cross-promotion catalog: a placeholder until the catalog lands. It draws nothing and finishes on its first
// frame, so the catalog state hands back to the front end at once.
#pragma once

//! One platform touch as the view hands it over.
struct Touch
{
    int phase;   //!< 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
    float prevX; //!< previous location in the view
    float prevY;
    float x;     //!< current location in the view
    float y;
    int tapCount;
};

class ZOR
{
public:
    //! Over the host's application, window and view, in a catalog language.
    ZOR(void* application, void* window, void* view, int language)
        : m_nLanguage(language)
    {
        // The host objects matter once there is a catalog to show.
        (void)application;
        (void)window;
        (void)view;
    }

    //! True when the catalog has a frame to draw that the view must present.
    bool MustRender() const { return true; }
    //! Draws one catalog frame; true once the catalog has finished closing and must be deleted.
    bool PaintZOR() { return true; }
    void handleTouch(Touch /*touch*/) {}

    int GetLanguage() const { return m_nLanguage; }

private:
    int m_nLanguage;
};
