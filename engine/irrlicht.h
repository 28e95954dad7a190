// The engine's entry points: creating the engine device.
#pragma once

#include "engine/SIrrlichtCreationParameters.h"
#include "engine/core/dimension2d.h"
#include "engine/video/EDriverTypes.h"

namespace irr
{

class IEventReceiver;
class IrrlichtDevice;

//! A device with the given driver, window and receiver (not grabbed, may be null), a 16-bit depth buffer and this
//! engine's version; null when the driver cannot be created. The caller holds one reference.
IrrlichtDevice* createDevice(video::E_DRIVER_TYPE deviceType = video::EDT_NULL,
                             const core::dimension2d<s32>& windowSize = core::dimension2d<s32>(640, 480), u32 bits = 16,
                             bool fullscreen = false, bool stencilbuffer = false, bool vsync = false,
                             IEventReceiver* receiver = nullptr);

//! A device built from parameters; null when it ends up without a driver (the null driver never fails). The caller
//! holds one reference.
IrrlichtDevice* createDeviceEx(const SIrrlichtCreationParameters& parameters);

} // namespace irr
