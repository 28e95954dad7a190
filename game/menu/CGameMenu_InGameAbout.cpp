// The ending screen.
#include "game/menu/CGameMenu_InGameAbout.h"

#include "game/flow/CGame.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/flow/SettingsLayout.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/video/IVideoDriver.h"

namespace
{
constexpr int CENTRE_X = 240;
constexpr int BAND_TOP = -279;
constexpr int BAND_BOTTOM = 549;
constexpr int FONT_BODY = 9;
constexpr int FONT_HEADING = 2;
constexpr int FONT_MEASURE = 4;
constexpr int VERSION_ENTRY = 21506;
} // namespace

CGameMenu_InGameAbout::CGameMenu_InGameAbout(CHQGameWndSession* session) : CGameMenuBase(session)
{
}

CGameMenu_InGameAbout::~CGameMenu_InGameAbout()
{
    Release();
}

bool CGameMenu_InGameAbout::IsSixtyMsFrames() const
{
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    return ai && ai->GetAIFPSMode() == 0;
}

float CGameMenu_InGameAbout::ScrollStep(float offset, bool sixtyMsFrames)
{
    offset -= sixtyMsFrames ? 1.f : 0.5f;
    if (offset > SCROLL_TOP)
        return SCROLL_END;
    if (offset < SCROLL_END)
        return SCROLL_TOP;
    return offset;
}

void CGameMenu_InGameAbout::Initialize()
{
    m_pStringManager = m_pGame ? m_pGame->GetStringManager() : nullptr;
    m_fScroll = 100.f;
    m_nTimer = 0;
    m_nPrompt = 0;
    m_pTouch = nullptr;
    // Achievements 10 and 11 are awarded here once the achievement counters exist.
}

int CGameMenu_InGameAbout::Update()
{
    m_fScroll = ScrollStep(m_fScroll, IsSixtyMsFrames());
    return UpdatePadEvent();
}

int CGameMenu_InGameAbout::UpdatePadEvent()
{
    const CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return 0;
    if (const STouchEvent* e = touches->isClicked())
        m_pTouch = e->pTouch;
    if (!m_pTouch || !touches->isUnClicked(m_pTouch) || m_nTimer <= TAP_AFTER_MS)
        return 0;
    m_pTouch = nullptr;
    m_pGame->SetSettingByte(SETTING_MAIN_MENU_FLAG, 1);
    PlaySound(MENU_SOUND_CONFIRM);
    // Ending the session is the last thing the screen does.
    m_pSession->StopGameWndSession(1);
    return 1;
}

void CGameMenu_InGameAbout::RenderAbout()
{
    if (!m_pStringManager)
        return;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (driver)
        driver->setScissor(irr::core::rect<int>(0, static_cast<int>(24 * GetHeightProportionS2R()),
                                                static_cast<int>(480 * GetWidthProportionS2R()),
                                                static_cast<int>(250 * GetHeightProportionS2R())));
    const ASprite* measureFont = m_pStringManager->GetFont(FONT_MEASURE);
    const int lineHeight = measureFont ? measureFont->GetModuleHeight(0) & 0xFF : 0;
    const int gap = m_pStringManager->IsAsianLanguage() ? 4 : 12;
    int extra = 0;
    for (int k = 0; k < CREDIT_COUNT; ++k)
    {
        const int id = CREDIT_FIRST + k;
        const int lines = m_pStringManager->DrawPage(FONT_MEASURE, id, 600, 86, 1, 300, 0, false, false);
        const int y = static_cast<int>(150.f + 20.f * k + m_fScroll + extra);
        m_nLastEntryY = y;
        if (id == VERSION_ENTRY)
            extra += 20;
        if (lines > 1)
            extra += lines * lineHeight + (lines - 1) * gap;
        if (y < BAND_TOP || y > BAND_BOTTOM)
            continue;
        if (id == VERSION_ENTRY)
        {
            m_pStringManager->DrawString(FONT_BODY, id, CENTRE_X, y, 1);
            m_pStringManager->DrawString(FONT_BODY, L"V1.0.0d", CENTRE_X, y + 20, 1);
            continue;
        }
        const wchar_t* text = m_pStringManager->GetString(id);
        const bool heading = text && text[0] == L'\\' && text[1] == L'0';
        m_pStringManager->DrawPage(heading ? FONT_HEADING : FONT_BODY, id, CENTRE_X, y, 1, 300);
    }
    if (driver)
    {
        const irr::core::dimension2d<int> size = GetScreenSize();
        const int scale = m_pGame ? m_pGame->GetGameScale() : 1;
        driver->setScissor(irr::core::rect<int>(0, 0, size.Width * scale, size.Height * scale));
    }
}

void CGameMenu_InGameAbout::Render()
{
    if (Update() == 1)
        return;
    DrawBackGround(172);
    RenderAbout();
    const bool sixty = IsSixtyMsFrames();
    if (m_pStringManager && m_nPrompt <= (sixty ? 11 : 22))
    {
        const int spacing = m_pStringManager->GetFontLineSpace(4);
        m_pStringManager->SetFontLineSpace(4, 4);
        m_pStringManager->DrawString(4, 1057, 240, 280, 1, false, 0, 255, 0, 80, 80);
        m_pStringManager->SetFontLineSpace(4, spacing);
    }
    if (++m_nPrompt > (sixty ? 22 : 45))
        m_nPrompt = 0;
    if (m_nTimer <= 49999)
        m_nTimer += sixty ? 1000 / 15 : 1000 / 30;
}
