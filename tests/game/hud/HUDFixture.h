// A HUD over a game started on the real OpenGL ES driver, headless on Mesa, drawing into a 1024 x 768 framebuffer
// of its own, with a driven clock, a hero, level objects, a play session and string packs built by the test.
#pragma once

#include "game/flow/CBlackScreen.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"
#include "game/system/CIrrDevice.h"

#include "tests/game/flow/GameFixture.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CStringFileWriter.h"

#include "engine/video/IVideoDriver.h"
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/CVirtualClock.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

//! The HUD with its sound requests recorded.
class CRecordingHUD : public HUD
{
public:
    std::vector<int> m_Sounds;
    int m_nMusicFades = 0;
    int SoundCount(int id) const { return static_cast<int>(std::count(m_Sounds.begin(), m_Sounds.end(), id)); }

protected:
    void PlaySound(int id) override { m_Sounds.push_back(id); }
    void FadeOutMusic(float) override { ++m_nMusicFades; }
};

class HUDFixture : public GameFixture
{
public:
    static constexpr int W = 1024;
    static constexpr int H = 768;

protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(m_surface.open(true, error)) << error;
        m_context = std::make_unique<platform::CGLContext>(m_surface);
        ASSERT_TRUE(m_context->isValid());
        ASSERT_TRUE(m_context->makeCurrent());
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.genFramebuffers(1, &m_fbo);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_fbo);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, W, H);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        platform::setSystemClock(&m_Clock);
        m_Clock.advance(100000);

        m_pGame = &startGame();
        ASSERT_NE(CIrrDevice::GetVideoDriver(), nullptr);
        // Landscape without a turn: layout pixels map straight onto the framebuffer.
        m_pGame->GetIrrDevice()->SetOrientation(0);
        driver()->OnResize(irr::core::dimension2d<irr::s32>(W, H));

        m_Objects.m_pHero = &m_Hero;
        m_Actors.m_pGameObjectManager = &m_Objects;
        m_Hero.m_nHP = 100;
        m_pPad = std::make_unique<CGamePad>(m_pGame);
        m_pHud = std::make_unique<CRecordingHUD>();
        m_Play.SetHUD(m_pHud.get());
        m_Play.m_fFrameTime = 30.f;
        m_pHud->m_pGame = m_pGame;
        m_pHud->m_pGamePlay = &m_Play;
        m_pHud->m_pActorsManager = &m_Actors;
        m_pHud->m_pGameObjectManager = &m_Objects;
        m_pHud->m_pGamePad = m_pPad.get();
        m_pHud->m_pStringManager = &m_Strings;
        m_pHud->m_pBlackScreen = &m_Black;
        m_pGame->GetAIManager()->SetAIFPSMode(AI_FPS_MODE_30HZ);
        m_pGame->SetSettingInt(SETTING_COINS, 0);
        m_pGame->SetSettingInt(SETTING_LIVES, 3);
    }

    void TearDown() override
    {
        // The HUD's instances hold the game's banks: they go while the game's driver still exists. The session would
        // delete a HUD it was given, so it forgets this one first.
        m_Play.SetHUD(nullptr);
        m_pHud.reset();
        m_pPad.reset();
        stopGame();
        platform::setSystemClock(nullptr);
        if (m_context)
        {
            platform::SFramebufferFunctions& fbo = platform::framebufferOES();
            fbo.deleteRenderbuffers(1, &m_colour);
            fbo.deleteFramebuffers(1, &m_fbo);
        }
        m_context.reset();
        m_surface.close();
        GameFixture::TearDown();
    }

    irr::video::IVideoDriver* driver() const { return CIrrDevice::GetVideoDriver(); }

    //! Hint texts in pack 4 (and any other ids) of the English strings.
    void setStrings(const std::map<int, std::string>& texts)
    {
        std::vector<std::vector<std::u16string>> packs(content::CStringFileWriter::PACK_COUNT);
        for (const auto& [id, text] : texts)
        {
            std::vector<std::u16string>& pack = packs[static_cast<size_t>(id >> 10)];
            if (pack.size() <= static_cast<size_t>(id & 0x3FF))
                pack.resize(static_cast<size_t>(id & 0x3FF) + 1);
            pack[static_cast<size_t>(id & 0x3FF)] = content::CStringFileWriter::fromUtf8(text);
        }
        const std::vector<uint8_t> bytes = content::CStringFileWriter::write(packs);
        ASSERT_TRUE(m_Strings.LoadStringData(0, bytes.data(), static_cast<long>(bytes.size())));
    }

    //! A text of n words that wraps to about one line every word pair at width 160.
    static std::string words(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? " " : "") + std::string("Wonderful");
        return s;
    }

    //! One frame of the 2D pass with only the HUD drawn on black.
    void renderFrame()
    {
        irr::video::IVideoDriver* d = driver();
        d->setClearColor(irr::video::SColor(255, 0, 0, 0));
        d->beginScene();
        d->clearBuffers(3);
        d->beginScene2D();
        m_pHud->Render();
        d->endScene2D();
        d->endScene();
    }

    //! The frame's touches go to the HUD, then the queue and the touch tables empty and the keys age.
    void touchFrame()
    {
        m_pHud->UpdatePadEvent();
        m_pGame->GetMouseEventManager()->Clear();
        m_pGame->GetTouchPad()->Clear();
        m_pGame->GetPad()->UpdateKeyStatus();
    }

    //! The smallest screen pixel whose layout position is v.
    int px(double v) const
    {
        const float s = std::max(GetWidthProportion(), GetHeightProportion());
        int p = static_cast<int>(std::floor(v / s)) - 1;
        while (s * static_cast<float>(p) < static_cast<float>(v))
            ++p;
        return p;
    }
    CMouseEventManager& events() { return *m_pGame->GetMouseEventManager(); }
    void touch(double x, double y, void* finger) { events().PadTouchEvent(px(x), px(y), finger); }
    void move(double x, double y, void* finger) { events().PadMoveEvent(px(x), px(y), finger); }
    void lift(double x, double y, void* finger) { events().PadUntouchEvent(px(x), px(y), finger); }

    //! The colour read back at a layout point (0xRRGGBB).
    static unsigned pixel(double lx, double ly)
    {
        const double s = W / 480.0;
        const int x = static_cast<int>(lx * s), y = static_cast<int>(ly * s);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (unsigned(rgba[0]) << 16) | (unsigned(rgba[1]) << 8) | rgba[2];
    }
    static bool near(unsigned a, unsigned b, int tolerance = 3)
    {
        for (int shift = 0; shift <= 16; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }
    //! Whether a bank's frame drawn at layout (x, y) shows where its own colour lies (a square frame's centre).
    static ::testing::AssertionResult shows(int row, int frame, int x, int y)
    {
        const unsigned want = content::CDemoHud::frameColour(row, frame) & 0xFFFFFF;
        const content::SFieldPoint c = content::CDemoHud::probe(row, frame);
        const unsigned got = pixel(x + c.x, y + c.y);
        if (near(got, want))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "bank " << row << " frame " << frame << " at (" << x << ", " << y
                                             << "): read " << std::hex << got << ", want " << want;
    }
    static ::testing::AssertionResult showsAnim(int row, int anim, int k, int x, int y)
    {
        return shows(row, content::CDemoHud::animFrame(row, anim, k), x, y);
    }

    platform::CSurface m_surface;
    std::unique_ptr<platform::CGLContext> m_context;
    GLuint m_fbo = 0, m_colour = 0;
    platform::CVirtualClock m_Clock;
    CGame* m_pGame = nullptr;
    CGameObjectManager m_Objects;
    CActorsManager m_Actors;
    CActor_Hero m_Hero;
    CGamePlay m_Play;
    std::unique_ptr<CGamePad> m_pPad;
    StringManager m_Strings;
    CBlackScreen m_Black{nullptr};
    std::unique_ptr<CRecordingHUD> m_pHud;
    CRecordingHUD& hud() { return *m_pHud; }
};
