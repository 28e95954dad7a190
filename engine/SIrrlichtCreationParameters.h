// The settings an engine device is created with.
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/core/irrTypes.h"
#include "engine/video/EDriverTypes.h"

namespace irr
{

class IEventReceiver;

//! The engine's version text: devices report it and compare the caller's against it.
constexpr const c8* IRRLICHT_SDK_VERSION = "1.4.2";

//! Copied by the device; the reserved fields are only set and copied.
struct SIrrlichtCreationParameters
{
    //! EDT_NULL or EDT_OGLES1; other values give no driver.
    video::E_DRIVER_TYPE DriverType = video::EDT_NULL;
    core::dimension2d<s32> WindowSize = core::dimension2d<s32>(800, 600);
    //! Colour depth.
    u8 Bits = 16;
    u8 ZBufferBits = 16;
    bool Fullscreen = false;
    bool Stencilbuffer = false;
    bool Vsync = false;
    //! Handed to the OpenGL ES driver, which keeps it.
    bool DriverFlag = false;
    u32 Reserved = 0;
    bool ReservedFlags[3] = {false, false, false};
    //! Not owned; may be null.
    IEventReceiver* EventReceiver = nullptr;
    void* ReservedPointer = nullptr;
    s32 ReservedValues[2] = {-1, -1};
    //! The version the caller was built with; the device's copy holds the engine's own.
    const c8* SDK_version_do_not_use = IRRLICHT_SDK_VERSION;
};

} // namespace irr
