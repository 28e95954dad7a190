#include "engine/IrrlichtDevice.h"

#include "engine/video/CProcessBufferHeap.h"

namespace irr
{

IrrlichtDevice::IrrlichtDevice()
{
    acquireProcessBufferHeap();
}

IrrlichtDevice::~IrrlichtDevice()
{
    releaseProcessBufferHeap();
}

} // namespace irr
