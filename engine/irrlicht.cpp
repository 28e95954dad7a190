#include "engine/irrlicht.h"

#include "engine/CIrrDeviceIPhoneOS.h"
#include "engine/core/irrAllocator.h"

namespace irr
{

IrrlichtDevice* createDevice(video::E_DRIVER_TYPE deviceType, const core::dimension2d<s32>& windowSize, u32 bits,
                             bool fullscreen, bool stencilbuffer, bool vsync, IEventReceiver* receiver)
{
    SIrrlichtCreationParameters params;
    params.DriverType = deviceType;
    params.WindowSize = windowSize;
    params.Bits = static_cast<u8>(bits);
    params.ZBufferBits = 16;
    params.Fullscreen = fullscreen;
    params.Stencilbuffer = stencilbuffer;
    params.Vsync = vsync;
    params.DriverFlag = false;
    params.EventReceiver = receiver;
    params.SDK_version_do_not_use = IRRLICHT_SDK_VERSION;
    return createDeviceEx(params);
}

IrrlichtDevice* createDeviceEx(const SIrrlichtCreationParameters& parameters)
{
    CIrrDeviceIPhoneOS* device = new (EMH_DEFAULT) CIrrDeviceIPhoneOS(parameters);
    if (device && !device->getVideoDriver() && parameters.DriverType != video::EDT_NULL)
    {
        device->drop();
        device = nullptr;
    }
    return device;
}

} // namespace irr
