// The seven help pages that the help and about screen and the pause menu both show, each in its own placement: a
// background, two arrows that turn the pages round, the page's pictures and texts, and its number.
#pragma once

#include "engine/core/rect.h"

class CGame;
class CMouseEventManager;
class StringManager;

class CMenuHelpPages
{
public:
    static constexpr int PAGES = 7;
    static constexpr int BANK_ARROWS = 6;

    struct SPoint
    {
        int X, Y;
    };
    //! Where one screen draws the pages (layout units).
    struct SPlacement
    {
        int BackFrame; //!< of bank 1
        SPoint Back, LeftArrow, RightArrow, Title, Picture0, Picture1a, Picture1b, Text01, Picture23, Text2, Text3;
        int Text23Width;
        SPoint Heading, Text45;
        int Text45Anchor, Text45Width;
        SPoint Text6;
        int Text6Anchor, Text6Width;
        SPoint Number;
        irr::core::rect<int> Left, Right; //!< touch rectangles of the arrows
    };
    static const SPlacement INFO;
    static const SPlacement PAUSE;

    //! A page's body text: its string and where and how wide it is laid out (font slot FONT).
    struct SPageText
    {
        int Id;
        SPoint At;
        int Anchor, Width;
    };
    static constexpr int FONT = 1;
    static SPageText PageText(const SPlacement& placement, int page);
    //! Draws page's number (0 for "1") where the placement puts it.
    static void DrawNumber(const SPlacement& placement, StringManager* strings, int page);

    explicit CMenuHelpPages(const SPlacement& placement) : m_Placement(placement) {}

    //! Page 0, arrows up, no finger followed.
    void Open();
    //! Follows the arrows; true when a release turned the page (the screen plays its browse sound).
    bool Update(const CMouseEventManager* touches);
    void Render(CGame* game, StringManager* strings) const;

    int GetPage() const { return m_nPage; }
    bool IsLeftPressed() const { return m_bLeftPressed; }
    bool IsRightPressed() const { return m_bRightPressed; }
    const SPlacement& GetPlacement() const { return m_Placement; }

private:
    const SPlacement& m_Placement;
    int m_nPage = 0;
    bool m_bLeftPressed = false;
    bool m_bRightPressed = false;
    const void* m_pTouch = nullptr;
};
