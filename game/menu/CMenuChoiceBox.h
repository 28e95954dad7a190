// The modal choice boxes of the front end (Yes/No, the three difficulties): texts that light up while pressed, the
// released choice reported on a later call once the click flash is over, and an optional back button.
#pragma once

#include "game/menu/CGameMenuItem.h"

#include "engine/core/rect.h"

class CMouseEventManager;

class CMenuChoiceBox
{
public:
    static constexpr int MAX_CHOICES = 3;
    static constexpr int FONT_NORMAL = 7;
    static constexpr int FONT_PRESSED = 8;

    //! What one call saw.
    struct SEvent
    {
        int report = 0;    //!< 1-based choice reported this call (its flash is over), 0 none
        int released = 0;  //!< 1-based choice released this call: the screen plays its sound and flash
        bool back = false; //!< the back button was released
    };

    //! count rectangles, and a back button when back is not null.
    void Reset(int count, const irr::core::rect<int>* rects, const irr::core::rect<int>* back);
    void Update(const CMouseEventManager* touches, bool clickRunning, SEvent& out);
    //! Puts the texts firstString, firstString + 1, ... on the middles of the choices' rectangles.
    void PlaceLabels(int firstString);
    //! Draws each choice's text in its font: pressed or not.
    void DrawLabels();

    CGameMenuItem& GetLabel(int index) { return m_Label[index]; }

    int GetFont(int index) const { return m_nFont[index]; }
    bool IsBackPressed() const { return m_bBackPressed; }

private:
    int m_nCount = 0;
    irr::core::rect<int> m_Rect[MAX_CHOICES];
    irr::core::rect<int> m_Back;
    bool m_bHasBack = false;
    int m_nFont[MAX_CHOICES] = {FONT_NORMAL, FONT_NORMAL, FONT_NORMAL};
    int m_nResult = 0;
    const void* m_pTouch = nullptr;
    bool m_bBackPressed = false;
    CGameMenuItem m_Label[MAX_CHOICES] = {CGameMenuItem(nullptr), CGameMenuItem(nullptr), CGameMenuItem(nullptr)};
};
