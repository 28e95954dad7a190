// The game's 26 pad key states: held, a one-frame pressed edge with its latch, plus release and click windows and a
// hold counter, stepped once a frame.
#pragma once

#include "engine/core/irrTypes.h"

//! The pressed edge of one key.
struct SKeyPressed
{
    int bFlag;  //!< 1 while the edge is visible
    int nAge;   //!< 0 when raised, 1 after one aging step
    int bLatch; //!< 1 from the key's going down until its going up; an edge is raised only while it is 0
};

//! Keys are reported down and up by the HUD, the touch pad and the on-screen pad; UpdateKeyStatus ages an edge so
//! that one raised before it is seen by exactly one frame. Key numbers outside 0..KEY_COUNT-1 are ignored and read
//! as idle.
class CPad
{
public:
    static const int KEY_COUNT = 26;

    //! All keys up, no edge.
    CPad();
    virtual ~CPad() = default;

    //! The key went down (down true) or up. A key reported down again while latched raises no new edge.
    void KeyClick(int key, bool down);

    //! Once per normal frame: ages the pressed edges, ends the release and click windows of the previous frame and
    //! counts up the hold counter of every held key.
    void UpdateKeyStatus();
    //! Puts every key up and clears every edge, latch and window.
    void ClearKeyPress();

    bool IsKeyHold(int key) const;
    bool IsKeyPressed(int key) const;
    //! Whether the key went up since the previous frame's update (kept through one update).
    bool IsKeyReleased(int key) const;
    //! Whether the key completed a click (down, then up) in the current window.
    bool IsKeyClicked(int key) const;
    //! Clicks counted while the click state lasts: clicks that follow each other frame after frame add up.
    int GetKeyClickCount(int key) const;
    //! Frames the key has been held, counting from 1 at the press; stops at 0xFFFF. 0 while up.
    irr::u16 GetKeyHoldCount(int key) const;

protected:
    //! Called at the end of every KeyClick with its arguments; nothing here.
    virtual void OnKeyClick(int /*key*/, bool /*down*/) {}

private:
    //! Life of a one-frame window: set between two updates, kept through the next update, cleared by the one after.
    enum EKeyStage : irr::u8
    {
        STAGE_NONE = 0,
        STAGE_NEW = 1,
        STAGE_KEPT = 2,
    };

    static bool IsValidKey(int key) { return key >= 0 && key < KEY_COUNT; }
    static void StepStage(irr::u8& stage);

    irr::u16 m_KeyHold[KEY_COUNT];
    SKeyPressed m_KeyPressed[KEY_COUNT];
    irr::u16 m_holdCount[KEY_COUNT];
    irr::u8 m_released[KEY_COUNT];
    irr::u8 m_clicked[KEY_COUNT];
    irr::u8 m_clickCount[KEY_COUNT];
};
