// The engine's mesh manipulator, created by the video driver.
#pragma once

#include "engine/scene/IMeshManipulator.h"

namespace irr
{
namespace scene
{

class CMeshManipulator : public IMeshManipulator
{
public:
    void flipSurfaces(IMeshBuffer* buffer) const override;
    void setVertexColors(IMeshBuffer* buffer, video::SColor color) const override;
};

} // namespace scene
} // namespace irr
