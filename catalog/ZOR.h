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
        : m_pApplication(application), m_pWindow(window), m_pView(view), m_nLanguage(language)
    {
    }

    //! True when the catalog has a frame to draw that the view must present.
    bool MustRender() const { return true; }
    //! Draws one catalog frame; true once the catalog has finished closing and must be deleted.
    bool PaintZOR() { return true; }
    void handleTouch(Touch /*touch*/) {}

    int GetLanguage() const { return m_nLanguage; }
    //! The host objects the catalog draws over (not owned).
    void* GetApplication() const { return m_pApplication; }
    void* GetWindow() const { return m_pWindow; }
    void* GetView() const { return m_pView; }

private:
    void* m_pApplication;
    void* m_pWindow;
    void* m_pView;
    int m_nLanguage;
};
