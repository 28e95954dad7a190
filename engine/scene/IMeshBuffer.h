// One drawable set of vertices and indices with its material. A video driver may attach its own record (a driver
// binding) to a buffer; the buffer owns it and lets it release what it holds before the buffer goes.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"
#include "engine/scene/EHardwareBufferFlags.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/EVertexTypes.h"

namespace irr
{
namespace video
{
class SMaterial;
class IDriverBinding;
} // namespace video

namespace scene
{

class IMeshBuffer : public virtual IReferenceCounted
{
public:
    IMeshBuffer() = default;

    //! Deletes the driver binding, if any.
    ~IMeshBuffer() override;

    //! Tells the driver binding (if any) that the buffer is going, while the buffer is still whole.
    void onDelete() override;

    virtual E_PRIMITIVE_TYPE getPrimitiveType() const = 0;

    virtual video::SMaterial& getMaterial() = 0;
    virtual const video::SMaterial& getMaterial() const = 0;

    virtual video::E_VERTEX_TYPE getVertexType() const = 0;
    virtual const void* getVertices() const = 0;
    virtual void* getVertices() = 0;
    virtual u32 getVertexCount() const = 0;

    //! First vertex that the indices use: 0 unless a buffer knows better.
    virtual u32 getVertexIndexStart() const { return 0; }
    //! One past the last vertex that the indices use: the vertex count unless a buffer knows better.
    virtual u32 getVertexIndexEnd() const { return getVertexCount(); }

    virtual video::E_INDEX_TYPE getIndexType() const = 0;
    virtual const u16* getIndices() const = 0;
    virtual u16* getIndices() = 0;
    virtual u32 getIndexCount() const = 0;

    virtual const core::aabbox3df& getBoundingBox() const = 0;
    virtual void setBoundingBox(const core::aabbox3df& box) = 0;
    virtual void recalculateBoundingBox() = 0;

    virtual const core::vector3df& getPosition(u32 index) const = 0;
    virtual core::vector3df& getPosition(u32 index) = 0;
    virtual const core::vector3df& getNormal(u32 index) const = 0;
    virtual core::vector3df& getNormal(u32 index) = 0;
    virtual const core::vector2df& getTCoords(u32 index, u32 layer) const = 0;
    virtual core::vector2df& getTCoords(u32 index, u32 layer) = 0;

    //! Appends vertices (of this buffer's vertex type) and 16-bit indices relative to them.
    virtual void append(const void* vertices, u32 vertexCount, const u16* indices, u32 indexCount) = 0;
    virtual void append(const IMeshBuffer* other) = 0;

    virtual E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint_Index() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer) = 0;

    //! Marks vertices and/or indices as changed, so that GPU copies are renewed.
    virtual void setDirty(E_BUFFER_TYPE buffer) = 0;
    virtual u32 getChangedID_Vertex() const = 0;
    virtual u32 getChangedID_Index() const = 0;

    //! The driver's record for this buffer, or null; owned by the buffer.
    video::IDriverBinding* getDriverBinding() const { return m_driverBinding; }

    //! The slot a driver fills when it draws the buffer; whatever it stores there the buffer owns.
    video::IDriverBinding** getDriverBindingSlot() const { return &m_driverBinding; }

    //! Installs binding, deleting a different previous one.
    void setDriverBinding(video::IDriverBinding* binding);

    //! Whether a mesh node registered the buffer for drawing in the current frame.
    bool isInFrame() const { return m_inFrame != 0; }
    void setInFrame(bool inFrame) { m_inFrame = inFrame ? 1 : 0; }

    //! 0 for a buffer over file data, 1 for one whose vertices a mesh computes or assembles.
    u8 getBufferFlag() const { return m_bufferFlag; }
    void setBufferFlag(u8 flag) { m_bufferFlag = flag; }

protected:
    //! Not used by the base; free for the buffer classes.
    u32 m_reserved = 0;

private:
    // Drawing a constant buffer still attaches the driver's record, hence mutable.
    mutable video::IDriverBinding* m_driverBinding = nullptr;
    u8 m_inFrame = 0;
    u8 m_bufferFlag = 0;
};

} // namespace scene
} // namespace irr
