// A headless GL view of 768 x 1024 (the landscape picture turned) that the game draws its 2D screens into, read back
// as the landscape picture of 1024 x 768 the player sees.
#pragma once

#include "benchmarks/HeadlessScreen.h"
#include "game/system/CIrrDevice.h"

#include <GLES/gl.h>

#include <functional>
#include <vector>

class CMenuScreenView
{
public:
    static constexpr int WIDTH = 1024, HEIGHT = 768;

    bool open()
    {
        if (!m_Screen.open(HEIGHT, WIDTH, false))
            return false;
        m_Screen.driver->drop(); // the game makes its own driver on the context
        m_Screen.driver = nullptr;
        return true;
    }
    void close() { m_Screen.close(); }

    //! Fills the screen with a colour (0xAARRGGBB), lets paint draw inside the game's 2D pass and reads the picture.
    void draw(unsigned fill, const std::function<void()>& paint)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->beginScene();
        driver->clearBuffers(3);
        CIrrDevice::BeginScene2D();
        CIrrDevice::FillScreen(fill);
        paint();
        CIrrDevice::EndScene2D();
        driver->endScene();
        read();
    }

    //! Finishes the GL work and reads the view back.
    void read()
    {
        glFinish();
        m_Rgba.assign(static_cast<size_t>(WIDTH) * HEIGHT * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, HEIGHT, WIDTH, GL_RGBA, GL_UNSIGNED_BYTE, m_Rgba.data());
    }

    //! Draws a frame of a 3D world and a 2D layer over it: world draws the scene (cleared to black first), paint
    //! inside the game's 2D pass; reads the picture.
    void drawWorld(const std::function<void()>& world, const std::function<void()>& paint)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->beginScene();
        driver->clearBuffers(3);
        world();
        CIrrDevice::BeginScene2D();
        paint();
        CIrrDevice::EndScene2D();
        driver->endScene();
        read();
    }

    //! The colour (0xRRGGBB) of the landscape picture's pixel (x, y): its x runs along the view's rows, its y along
    //! the view's columns.
    unsigned at(int x, int y) const
    {
        const unsigned char* p = &m_Rgba[(static_cast<size_t>(x) * HEIGHT + static_cast<size_t>(y)) * 4];
        return static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
    }

    //! The picture's pixel of a layout position (480 x 360 layout units over 1024 x 768 pixels).
    static int pixel(int layout) { return layout * WIDTH / 480; }

private:
    benchgl::SHeadlessScreen m_Screen;
    std::vector<unsigned char> m_Rgba;
};
