/*
 * Feeds hand-built SDL key events to a platform input and forwards its acceleration callbacks to
 * the device.
 */
#include "tests/game/flow/CTiltKeys.h"

#include "game/system/CDevice.h"

#include "platform/CInput.h"

CTiltKeys::CTiltKeys(CDevice* device) : m_pDevice(device)
{
    // Converted here because make_unique has no access to the private base.
    platform::IEventListener& listener = *this;
    m_input = std::make_unique<platform::CInput>(m_surface, listener);
}

// Deleting through the unique_ptr needs CInput complete, which the header only declares.
CTiltKeys::~CTiltKeys() = default;

void CTiltKeys::Key(SDL_Keycode sym, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    m_input->handleEvent(e);
}

void CTiltKeys::Sample()
{
    m_input->sampleAccelerometer();
}

void CTiltKeys::onAcceleration(double x, double y, double z)
{
    if (m_pDevice)
        m_pDevice->SetAccelerometer(x, y, z);
}
