// The desktop's arrow keys tilting the device, as the program hands them to the game: key presses go through the
// platform's input, whose accelerometer readings reach the game's device.
#pragma once

#include "platform/CSurface.h"
#include "platform/IEventListener.h"

#include <SDL.h>

#include <memory>
#include <vector>

class CDevice;
namespace platform
{
class CInput;
}

class CTiltKeys : private platform::IEventListener
{
public:
    explicit CTiltKeys(CDevice* device);
    ~CTiltKeys() override;

    //! An arrow key pressed (down) or lifted.
    void Key(SDL_Keycode sym, bool down);
    //! Hands the tilt the held keys make to the device; call once a frame.
    void Sample();

private:
    void onTouches(const std::vector<platform::STouch>&) override {}
    void onAcceleration(double x, double y, double z) override;
    void onOrientationChanged(int) override {}
    void onActiveChanged(bool) override {}
    void onQuit() override {}

    CDevice* m_pDevice;
    platform::CSurface m_surface;
    std::unique_ptr<platform::CInput> m_input;
};
