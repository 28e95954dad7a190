// The shared machinery of the menu screens.
#include "game/menu/CGameMenuBase.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/menu/CGameMenuItem.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Timer.h"
#include "engine/video/IVideoDriver.h"

// Holds the state menu screens share and draws their common parts. StartMenuAnim and EndMenuAnim
// each raise a flag; while one is up, Render steps the dim ramp, and Update lowers it once the
// panel animation is held, a finished closing also setting the exit flag. Text items made by
// InitMenuItem or AddLabel belong to the item list until Release deletes them. The timed wait is
// separate: WaitToExit sets a deadline and UpdateWaitToExit polls it.
CGameMenuBase::CGameMenuBase(CHQGameWndSession* session) : m_pSession(session), m_pGame(CGame::GetGame())
{
}

CGameMenuBase::~CGameMenuBase()
{
    // The items belong to Release, which the screens' destructors run; only the list's storage goes here.
    m_vMenuItem.clear();
    // The instance goes before the kept banks are dropped, since a drop may free a bank whose last
    // reference was this screen's.
    delete m_pMenuAnim;
    for (irr::u32 i = 0; i < m_vKeptSprites.size(); ++i)
        m_vKeptSprites[i]->drop();
}

// Each call adds one reference and one list entry, so a bank asked for twice is also dropped twice
// by the destructor. A missing bank is not listed, which lets the destructor drop entries without
// a null test.
ASprite* CGameMenuBase::KeepSprite(int bank)
{
    ASprite* sprite = m_pGame ? m_pGame->GetSprite(bank) : nullptr;
    if (sprite)
    {
        sprite->grab();
        m_vKeptSprites.push_back(sprite);
    }
    return sprite;
}

int CGameMenuBase::RampAlpha(int frame, bool opening)
{
    // Multiplying before dividing keeps the steps: frame 5 gives 5 * 80 / 17 = 23 when opening and
    // 12 * 80 / 17 = 56 when closing. Past frame 17 the value rests at 80 or 0.
    const int n = frame < 17 ? frame : 17;
    return (opening ? n : 17 - n) * 80 / 17;
}

irr::core::rect<int> CGameMenuBase::RefRect(int left, int top, int right, int bottom)
{
    const float wp = GetWidthProportion();
    const float hp = GetHeightProportion();
    return irr::core::rect<int>(static_cast<int>(left * wp), static_cast<int>(top * hp), static_cast<int>(right * wp),
                                static_cast<int>(bottom * hp));
}

void CGameMenuBase::EndMenuAnim(int anim)
{
    if (m_pMenuAnim)
        m_pMenuAnim->SetAnim(anim, 0);
    m_nAnimFrame = 0;
    m_bEndAnim = true;
}

void CGameMenuBase::StartMenuAnim(int anim)
{
    if (m_pMenuAnim)
        m_pMenuAnim->SetAnim(anim, 0);
    m_nAnimFrame = 0;
    m_bStartAnim = true;
}

void CGameMenuBase::Render()
{
    // The resting alpha equals the end of the opening ramp, so the overlay does not jump when
    // Update lowers the opening flag.
    int alpha = 80;
    if (m_bStartAnim || m_bEndAnim)
    {
        alpha = RampAlpha(m_nAnimFrame, m_bStartAnim);
        if (m_nAnimFrame < 17)
            ++m_nAnimFrame;
    }
    DrawBackGround(alpha);
}

void CGameMenuBase::RenderMenuItem()
{
    for (irr::u32 i = 0; i < m_vMenuItem.size(); ++i)
        if (m_vMenuItem[i])
            m_vMenuItem[i]->Draw();
}

int CGameMenuBase::Update()
{
    // Without a panel animation nothing counts as held, so this method neither lowers a flag nor
    // sets the exit flag. With both flags up, the opening one is lowered first and the exit waits
    // for a later call.
    const bool held = m_pMenuAnim && m_pMenuAnim->IsHeld();
    if (m_bStartAnim && held)
        m_bStartAnim = false;
    else if (m_bEndAnim && held)
    {
        m_bEndAnim = false;
        m_bExit = true;
    }
    return -1;
}

void CGameMenuBase::Release()
{
    // The list keeps its length, so old indices stay in range and GetMenuItem answers null for
    // them; the drawing methods test for that.
    for (irr::u32 i = 0; i < m_vMenuItem.size(); ++i)
    {
        delete m_vMenuItem[i];
        m_vMenuItem[i] = nullptr;
    }
}

void CGameMenuBase::Initialize()
{
    InitRect();
}

void CGameMenuBase::InitSprite(int bank, int x, int y)
{
    // The bank is borrowed without a reference, unlike those from KeepSprite. A second call
    // replaces the earlier instance.
    m_pMenuAnimSprite = m_pGame ? m_pGame->GetSprite(bank) : nullptr;
    delete m_pMenuAnim;
    m_pMenuAnim = GAME_NEW ASpriteInstance(m_pMenuAnimSprite);
    m_pMenuAnim->SetAchievable(false);
    m_pMenuAnim->SetPosition(x, y);
}

void CGameMenuBase::InitMenuItem(int count, int firstString, int font)
{
    // The count is set, not added to, so it matches the list only if the list was empty before.
    // String ids run on from the first: 100 with count 3 gives 100, 101 and 102.
    m_nMenuItemCount = count;
    for (int i = 0; i < count; ++i)
    {
        CGameMenuItem* item = GAME_NEW CGameMenuItem(this);
        item->m_nStringID = firstString + i;
        item->m_nFont = font;
        m_vMenuItem.push_back(item);
    }
}

int CGameMenuBase::AddLabel(int stringId, const irr::core::rect<int>& zone)
{
    CGameMenuItem* item = GAME_NEW CGameMenuItem(this);
    item->m_nStringID = stringId;
    item->PlaceOn(zone);
    m_vMenuItem.push_back(item);
    // Taken from the list's size, so labels may follow items made by InitMenuItem and the returned
    // index still fits GetMenuItem.
    m_nMenuItemCount = static_cast<int>(m_vMenuItem.size());
    return m_nMenuItemCount - 1;
}

void CGameMenuBase::DrawMenuItem(int index, int font)
{
    if (CGameMenuItem* item = GetMenuItem(index))
        item->Draw(font);
}

CGameMenuItem* CGameMenuBase::GetMenuItem(int index) const
{
    return index >= 0 && index < static_cast<int>(m_vMenuItem.size()) ? m_vMenuItem[index] : nullptr;
}

void CGameMenuBase::WaitToExit(int delayMs, int param1, int param2)
{
    m_bWaitToExit = 1;
    m_nWaitParam1 = param1;
    m_nWaitParam2 = param2;
    m_nWaitNow = static_cast<int>(irr::os::Timer::getRealTime());
    m_nWaitEnd = m_nWaitNow + delayMs;
}

bool CGameMenuBase::UpdateWaitToExit()
{
    m_nWaitNow = static_cast<int>(irr::os::Timer::getRealTime());
    // With the end at 10500, a clock of 10000 gives -500 and waits, while one that fell back to
    // 6000 gives -4500 and ends the wait. A delay above 4000 ms would therefore end at the first
    // poll.
    return m_nWaitNow >= m_nWaitEnd || m_nWaitNow - m_nWaitEnd < -4000;
}

void CGameMenuBase::DrawBackGround(int alpha)
{
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (!driver)
        return;
    driver->set2DUseVertexAlpha(true);
    const irr::core::dimension2d<int> size = GetScreenSize();
    driver->draw2DRectangle(irr::video::SColor(alpha, 0, 0, 0), irr::core::rect<int>(0, 0, size.Width, size.Height));
}

void CGameMenuBase::DrawSlideName(int stringId, bool scrolling, int offset)
{
    // The name's middle and its top, and the box's ends, in layout units.
    constexpr int FONT = menu_common::FONT_SLIDE_NAME, X = 190, Y = 79, LEFT = 30, RIGHT = 340;
    StringManager* strings = m_pGame ? m_pGame->GetStringManager() : nullptr;
    if (!strings)
        return;
    if (!scrolling)
    {
        strings->DrawString(FONT, stringId, X, Y, 1);
        return;
    }
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    const irr::core::dimension2d<int> screen = GetScreenSize();
    // Scales the box's ends from a 480-unit width to the screen: at 960 they become 60 and 680.
    // Without a driver the name is still drawn, but not cut.
    if (driver)
        driver->setScissor(
            irr::core::rect<int>(LEFT * screen.Width / 480, 0, RIGHT * screen.Width / 480, screen.Height));
    strings->DrawString(FONT, stringId, X + offset, Y, 1);
    if (driver)
    {
        // The scissor would otherwise stay on and cut whatever is drawn next. The game pointer
        // needs no test here, as the string manager came from it.
        const int scale = m_pGame->GetGameScale();
        driver->setScissor(irr::core::rect<int>(0, 0, screen.Width * scale, screen.Height * scale));
    }
}

void CGameMenuBase::PlaySound(int id)
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlaySound(id, false);
}

bool CGameMenuBase::IsPanelAnimOver(const ASpriteInstance* panel, const ASprite* bank)
{
    // Answering true keeps a screen from waiting on an animation that cannot play.
    if (!panel || !bank || panel->GetAnim() >= bank->GetAnimCount())
        return true;
    return panel->IsAnimOver() || panel->IsHeld() || !panel->IsPlaying();
}
