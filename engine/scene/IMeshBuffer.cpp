// What the mesh-buffer base does itself: looking after the driver binding.
#include "engine/scene/IMeshBuffer.h"

#include "engine/video/IDriverBinding.h"

namespace irr
{
namespace scene
{

IMeshBuffer::~IMeshBuffer()
{
    delete m_driverBinding;
    m_driverBinding = nullptr;
}

void IMeshBuffer::onDelete()
{
    if (m_driverBinding)
        m_driverBinding->onDelete();
}

void IMeshBuffer::setDriverBinding(video::IDriverBinding* binding)
{
    if (binding == m_driverBinding)
        return;
    delete m_driverBinding;
    m_driverBinding = binding;
}

} // namespace scene
} // namespace irr
