// A catalog offline over the view window, with five games (three with demo files), numbered texts and pictures,
// run to its cover flow; helpers to step frames and press buttons.
#pragma once

#include "catalog/CatalogViewController.h"
#include "catalog/ReviewWriteViewController.h"
#include "catalog/WhatsNewViewController.h"
#include "catalog/ZORPages.h"
#include "tools/content/CPngEncoder.h"

#include "tests/catalog/CatalogFixture.h"

class PagesFixture : public CatalogFixture
{
protected:
    using G = content::CCatalogWriter::SGame;

    void SetUp() override
    {
        CatalogFixture::SetUp();
        platform::CFontRenderer::setMeasureHook(nullptr);
    }

    void TearDown() override
    {
        m_zor.reset();
        platform::CFontRenderer::setMeasureHook(nullptr);
        CatalogFixture::TearDown();
    }

    //! Text i of the catalog reads "T<i>".
    static std::vector<std::string> numberedTexts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 54; ++i)
            texts.push_back("T" + std::to_string(i));
        return texts;
    }

    //! Five games AAAA..EEEE in the catalog list (priority 0) and the best-seller list; the first three have
    //! demos with their files in Documents. Screenshots: 500 x 300 (landscape) except CCCC's 200 x 300.
    void start()
    {
        writeZorData();
        writeDateI();
        writeDocuments("first_run", bytes("peace"));
        const char* codes[5] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
        const char* demos[5] = {"DMOA", "DMOB", "DMOC", "XXXX", "XXXX"};
        std::vector<G> games;
        std::vector<std::pair<std::string, content::CCatalogWriter::SPack>> packs;
        for (int i = 0; i < 5; ++i)
        {
            G g;
            g.code = codes[i];
            g.demoCode = demos[i];
            g.priority[0] = i + 1;
            g.priority[1] = i + 1;
            g.priority[2] = i + 1;
            g.priority[3] = i + 1;
            g.lists[0] = "FR:" + std::to_string(i) + ";";
            g.lists[1] = "FR:" + std::to_string(2 * i + 1) + ";";
            if (i != 4)
                g.lists[5] = "FR:" + std::to_string(i + 1) + ",99;";
            games.push_back(g);
            content::CCatalogWriter::SPack pack;
            pack.cover = content::CPngEncoder::framed(64, 64, 0x2050A0FF, 0xFFFFFFFF, 2);
            pack.icon = content::CPngEncoder::framed(16, 16, 0x20A050FF, 0xFFFFFFFF, 1);
            pack.name = std::string("Game ") + codes[i];
            pack.description = std::string("About ") + codes[i];
            pack.screenshot = content::CPngEncoder::framed(i == 2 ? 200 : 500, 300, 0x808080FF, 0xFFFFFFFF, 1);
            packs.push_back({g.code + "_FR.ZOR", pack});
            if (i < 3)
            {
                writeDocuments(std::string(demos[i]) + "_icon.png",
                               content::CPngEncoder::framed(16, 16, 0xA02050FF, 0xFFFFFFFF, 1));
                writeDocuments(std::string(demos[i]) + "_gametitle_FR.txt", bytes(std::string("Demo ") + codes[i]));
                writeDocuments(std::string(demos[i]) + "_gamedescription_FR.txt", bytes("Try it"));
            }
        }
        writeBundle("ZORConfig", content::CCatalogWriter::config(games));
        writeBundle("textures", content::CCatalogWriter::textures(packs));
        writeBundle("strings.bar", content::CCatalogWriter::stringsBar({numberedTexts(), numberedTexts()}));
        m_zor =
            std::make_unique<ZOR>(&platform::CViewApplication::shared(), &platform::CViewWindow::shared(), nullptr, 1);
        ASSERT_TRUE(frames(ZOR_STATE_IDLE));
    }

    //! One host frame: timers and web loads, then the catalog when it draws.
    void frame()
    {
        platform::CViewWindow::shared().tick();
        if (m_zor && m_zor->MustRender())
            m_zor->PaintZOR();
    }

    //! Frames until the state is reached (at most about two seconds).
    bool frames(ZORState state)
    {
        for (int i = 0; i < 1000 && m_zor->getState() != state; ++i)
        {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return m_zor->getState() == state;
    }

    //! Frames until the cover page shows its game (the screenshot load has come back).
    bool coverGame(WhatsNewViewController& page)
    {
        for (int i = 0; i < 1000 && !page.currentGame(); ++i)
        {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return page.currentGame() != nullptr;
    }

    //! A tap at a window point.
    static void tap(float x, float y)
    {
        platform::STouch t;
        t.id = 9;
        t.location = t.previousLocation = {x, y};
        platform::CViewWindow::shared().sendTouches({t});
        t.phase = platform::ETouchPhase::Ended;
        platform::CViewWindow::shared().sendTouches({t});
    }
    //! A tap in the middle of a view.
    static void tap(const platform::CView& view)
    {
        const platform::SPoint o = view.windowOrigin();
        tap(o.x + view.frame().width / 2, o.y + view.frame().height / 2);
    }

    void selectTab(int index)
    {
        platform::CButton* item = m_zor->m_tabBarController->itemButton(index);
        ASSERT_NE(item, nullptr);
        tap(*item);
    }

    CatalogTableViewController& table() { return *m_zor->m_catalogView->tableViewController(); }
    GameInformationViewController& info() { return *m_zor->m_catalogView->infoViewController(); }
    ZORGame& catalogGame(int i) { return *m_zor->m_catalogList.games[i]; }

    std::unique_ptr<ZOR> m_zor;
};
