// The help pages.
#include "game/menu/CMenuHelpPages.h"

#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

namespace
{
// Shows a set of numbered help pages that two arrow buttons turn in a circle. Open starts at the
// first page, Update follows one touch on the arrows and changes m_nPage on release, and Render
// draws the backdrop, the arrows, the page's picture or heading, its text and its number.
// Positions come from m_Placement, so the same code serves both layouts, INFO and PAUSE.
constexpr int BANK_MENU = 1;
constexpr int BANK_PICTURES = 4;
constexpr int FONT = CMenuHelpPages::FONT;
constexpr int TITLE = 23552;
} // namespace

// Filled in by position, so the order must match the members of SPlacement. The last two
// rectangles are the touch areas of the left and right arrows.
const CMenuHelpPages::SPlacement CMenuHelpPages::INFO = {
    89,         {17, 335},  {150, 92},  {420, 92},  {300, 120}, {255, 270},          {255, 290},         {275, 262},
    {295, 295}, {275, 165}, {305, 195}, {305, 195}, 240,        {304, 120},          {305, 225},         3,
    240,        {305, 225}, 3,          240,        {435, 285}, {145, 80, 200, 140}, {395, 80, 463, 140}};
const CMenuHelpPages::SPlacement CMenuHelpPages::PAUSE = {
    127,        {97, 335},  {230, 92},  {440, 92},  {350, 114}, {295, 270},          {295, 290},         {315, 262},
    {345, 295}, {315, 165}, {345, 200}, {345, 195}, 190,        {350, 115},          {352, 155},         1,
    190,        {352, 175}, 1,          240,        {445, 305}, {227, 80, 280, 140}, {422, 80, 480, 140}};

// Picks the text id, position, anchor and width of a page. The ids do not follow the page order:
// page 0 takes 23554 and page 1 takes 23553, so the id cannot be computed from the page. Any page
// past 5 gets the last entry.
CMenuHelpPages::SPageText CMenuHelpPages::PageText(const SPlacement& p, int page)
{
    switch (page)
    {
    case 0:
        return {23554, p.Text01, 1, 240};
    case 1:
        return {23553, p.Text01, 1, 240};
    case 2:
        return {23555, p.Text2, 1, p.Text23Width};
    case 3:
        return {23556, p.Text3, 1, p.Text23Width};
    case 4:
        return {23558, p.Text45, p.Text45Anchor, p.Text45Width};
    case 5:
        return {23559, p.Text45, p.Text45Anchor, p.Text45Width};
    default:
        return {23557, p.Text6, p.Text6Anchor, p.Text6Width};
    }
}

void CMenuHelpPages::DrawNumber(const SPlacement& p, StringManager* strings, int page)
{
    if (!strings)
        return;
    // Builds a one-character string, so page 3 shows as 4. This works for single digits only, that
    // is for pages 0 to 8.
    const wchar_t number[2] = {static_cast<wchar_t>(L'1' + page), 0};
    strings->DrawString(FONT, number, p.Number.X, p.Number.Y, 0);
}

void CMenuHelpPages::Open()
{
    m_nPage = 0;
    m_bLeftPressed = m_bRightPressed = false;
    // Forgets a touch still held from an earlier visit, whose release could otherwise turn the
    // page.
    m_pTouch = nullptr;
}

// Returns true only on the call in which a release over an arrow turned the page. A press merely
// lights the arrow and remembers the touch.
bool CMenuHelpPages::Update(const CMouseEventManager* touches)
{
    if (!touches)
        return false;
    if (const STouchEvent* e = touches->isRegionClicked(&m_Placement.Left))
    {
        m_bLeftPressed = true;
        m_bRightPressed = false;
        m_pTouch = e->pTouch;
    }
    if (const STouchEvent* e = touches->isRegionClicked(&m_Placement.Right))
    {
        m_bRightPressed = true;
        m_bLeftPressed = false;
        m_pTouch = e->pTouch;
    }
    if (!m_pTouch)
        return false;
    // Sliding from one arrow to the other moves the highlight along. Away from both, the last lit
    // arrow stays lit until the release.
    if (touches->isMoved(m_pTouch))
    {
        if (touches->isRegionMoved(&m_Placement.Left, m_pTouch))
        {
            m_bLeftPressed = true;
            m_bRightPressed = false;
        }
        else if (touches->isRegionMoved(&m_Placement.Right, m_pTouch))
        {
            m_bRightPressed = true;
            m_bLeftPressed = false;
        }
    }
    if (!touches->isUnClicked(m_pTouch))
        return false;
    bool turned = false;
    if (touches->isRegionUnClicked(&m_Placement.Left, m_pTouch))
    {
        // PAGES is added before the subtraction because the remainder of a negative number is
        // negative in C++; from page 0 this leads to the last page.
        m_nPage = (m_nPage + PAGES - 1) % PAGES;
        turned = true;
    }
    else if (touches->isRegionUnClicked(&m_Placement.Right, m_pTouch))
    {
        m_nPage = (m_nPage + 1) % PAGES;
        turned = true;
    }
    m_bLeftPressed = m_bRightPressed = false;
    // Dropped on each release, also one beside the arrows, so the next turn needs a new press.
    m_pTouch = nullptr;
    return turned;
}

void CMenuHelpPages::Render(CGame* game, StringManager* strings) const
{
    const SPlacement& p = m_Placement;
    ASprite* menu = game ? game->GetSprite(BANK_MENU) : nullptr;
    ASprite* pictures = game ? game->GetSprite(BANK_PICTURES) : nullptr;
    ASprite* arrows = game ? game->GetSprite(BANK_ARROWS) : nullptr;
    // The backdrop is painted first, as the arrows, pictures and texts go on top of it.
    if (menu)
        menu->PaintFrame(p.BackFrame, p.Back.X, p.Back.Y);
    if (arrows)
    {
        // Each arrow has two neighbouring frames, the higher one for pressed: 8 and 9 for left, 10
        // and 11 for right.
        arrows->PaintFrame(m_bLeftPressed ? 9 : 8, p.LeftArrow.X, p.LeftArrow.Y);
        arrows->PaintFrame(m_bRightPressed ? 11 : 10, p.RightArrow.X, p.RightArrow.Y);
    }
    auto picture = [pictures](int frame, const SPoint& at)
    {
        if (pictures)
            pictures->PaintFrame(frame, at.X, at.Y);
    };
    auto heading = [strings](int id, const SPoint& at)
    {
        if (strings)
            strings->DrawString(FONT, id, at.X, at.Y, 1);
    };
    // Draws only what differs between pages: the title and pictures on 0 and 1, one picture on 2
    // and 3, a heading on the rest. Text and number follow below for all of them.
    switch (m_nPage)
    {
    case 0:
    case 1:
        if (strings)
        {
            // The font is shared, so its line space is changed for the title alone and put back
            // before the page text is drawn.
            const int spacing = strings->GetFontLineSpace(FONT);
            strings->SetFontLineSpace(FONT, 6);
            strings->DrawPage(FONT, TITLE, p.Title.X, p.Title.Y, 1, 180);
            strings->SetFontLineSpace(FONT, spacing);
        }
        if (m_nPage == 0)
            picture(52, p.Picture0);
        else
        {
            picture(0, p.Picture1a);
            picture(1, p.Picture1b);
        }
        break;
    case 2:
        picture(6, p.Picture23);
        break;
    case 3:
        picture(2, p.Picture23);
        break;
    case 4:
        heading(23560, p.Heading);
        break;
    case 5:
        heading(23561, p.Heading);
        break;
    default:
        heading(23562, p.Heading);
        break;
    }
    const SPageText text = PageText(p, m_nPage);
    if (strings)
        strings->DrawPage(FONT, text.Id, text.At.X, text.At.Y, text.Anchor, text.Width);
    DrawNumber(p, strings, m_nPage);
}
