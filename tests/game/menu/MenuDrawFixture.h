// The front end drawn for real on Mesa through the game's engine device (a headless 768 x 1024 view, the landscape
// picture turned), with a pixel probe at layout points.
#pragma once

#include "tests/game/menu/MenuFixture.h"

#include "benchmarks/HeadlessScreen.h"

#include <GLES/gl.h>

#include <cstdint>
#include <cstdlib>

class MenuDrawFixture : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(m_Screen.open(768, 1024, false));
        m_Screen.driver->drop(); // the game makes its own driver on the context
        m_Screen.driver = nullptr;
    }
    void TearDown() override
    {
        stopGame();
        m_Screen.close();
        MenuFixture::TearDown();
    }
    //! Whether the pixel under layout point (x, y) of the landscape picture has colour argb. The picture lies
    //! turned in the portrait framebuffer: its rows are the framebuffer's columns.
    static bool Shows(int x, int y, uint32_t argb)
    {
        unsigned char rgba[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(y * 768 / 360, x * 1024 / 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return std::abs(rgba[0] - static_cast<int>((argb >> 16) & 0xFF)) < 6 &&
               std::abs(rgba[1] - static_cast<int>((argb >> 8) & 0xFF)) < 6 &&
               std::abs(rgba[2] - static_cast<int>(argb & 0xFF)) < 6;
    }
    //! One game frame with its GL work finished.
    void drawn()
    {
        frame();
        glFinish();
    }
    benchgl::SHeadlessScreen m_Screen;
};
