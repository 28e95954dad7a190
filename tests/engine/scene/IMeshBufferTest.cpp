// The mesh and mesh-buffer bases: the driver binding's release order and the defaults the bases supply.
#include "engine/scene/IMeshBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/irrAllocator.h"
#include "engine/scene/IMesh.h"
#include "engine/video/IDriverBinding.h"
#include "engine/video/SMaterial.h"

namespace
{

using irr::u16;
using irr::u32;
using namespace irr::scene;

using EventLog = std::vector<std::string>;

class CRecordingBinding : public irr::video::IDriverBinding
{
public:
    CRecordingBinding(EventLog& log, const char* name) : m_log(log), m_name(name) {}
    ~CRecordingBinding() override { m_log.push_back(m_name + ".destroyed"); }
    irr::video::E_DRIVER_TYPE getDriverType() const override { return irr::video::EDT_NULL; }
    void onDelete() override { m_log.push_back(m_name + ".onDelete"); }

private:
    EventLog& m_log;
    std::string m_name;
};

// The least buffer that can be instantiated: three vertices, one triangle.
class CLoggingMeshBuffer : public IMeshBuffer
{
public:
    explicit CLoggingMeshBuffer(EventLog* log = nullptr) : m_log(log) {}
    ~CLoggingMeshBuffer() override
    {
        if (m_log)
            m_log->push_back("buffer.destroyed");
    }

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    irr::video::SMaterial& getMaterial() override { return m_material; }
    const irr::video::SMaterial& getMaterial() const override { return m_material; }
    irr::video::E_VERTEX_TYPE getVertexType() const override { return irr::video::EVT_STANDARD; }
    const void* getVertices() const override { return m_positions; }
    void* getVertices() override { return m_positions; }
    u32 getVertexCount() const override { return 3; }
    irr::video::E_INDEX_TYPE getIndexType() const override { return irr::video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indices; }
    u16* getIndices() override { return m_indices; }
    u32 getIndexCount() const override { return 3; }
    const irr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const irr::core::aabbox3df& box) override { m_box = box; }
    void recalculateBoundingBox() override {}
    const irr::core::vector3df& getPosition(u32 i) const override { return m_positions[i]; }
    irr::core::vector3df& getPosition(u32 i) override { return m_positions[i]; }
    const irr::core::vector3df& getNormal(u32) const override { return m_normal; }
    irr::core::vector3df& getNormal(u32) override { return m_normal; }
    const irr::core::vector2df& getTCoords(u32, u32) const override { return m_tcoords; }
    irr::core::vector2df& getTCoords(u32, u32) override { return m_tcoords; }
    void append(const void*, u32, const u16*, u32) override {}
    void append(const IMeshBuffer*) override {}
    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return EHM_NEVER; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return EHM_NEVER; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING, E_BUFFER_TYPE) override {}
    void setDirty(E_BUFFER_TYPE) override {}
    u32 getChangedID_Vertex() const override { return 0; }
    u32 getChangedID_Index() const override { return 0; }

private:
    EventLog* m_log;
    irr::video::SMaterial m_material;
    irr::core::vector3df m_positions[3];
    irr::core::vector3df m_normal;
    irr::core::vector2df m_tcoords;
    u16 m_indices[3] = {0, 1, 2};
    irr::core::aabbox3df m_box;
};

class CLoggingMesh : public IMesh
{
public:
    u32 getMeshBufferCount() const override { return 0; }
    IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    IMeshBuffer* getMeshBuffer(const irr::video::SMaterial&) const override { return nullptr; }
    const irr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const irr::core::aabbox3df& box) override { m_box = box; }
    void setMaterialFlag(irr::video::E_MATERIAL_FLAG, bool) override {}

private:
    irr::core::aabbox3df m_box;
};

TEST(MeshBufferBase, LastDropTellsBindingThenDeletesIt)
{
    EventLog log;
    CLoggingMeshBuffer* buffer = new (irr::EMH_DEFAULT) CLoggingMeshBuffer(&log);
    EXPECT_EQ(buffer->getDriverBinding(), nullptr);
    CRecordingBinding* binding = new (irr::EMH_DEFAULT) CRecordingBinding(log, "binding");
    *buffer->getDriverBindingSlot() = binding; // as a driver does when it first draws the buffer
    EXPECT_EQ(buffer->getDriverBinding(), binding);

    buffer->grab();
    EXPECT_FALSE(buffer->drop());
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(buffer->drop());
    EXPECT_EQ(log, (EventLog{"binding.onDelete", "buffer.destroyed", "binding.destroyed"}));
}

TEST(MeshBufferBase, BufferWithoutBindingIsDestroyedQuietly)
{
    EventLog log;
    CLoggingMeshBuffer* buffer = new (irr::EMH_DEFAULT) CLoggingMeshBuffer(&log);
    EXPECT_TRUE(buffer->drop());
    EXPECT_EQ(log, (EventLog{"buffer.destroyed"}));
}

TEST(MeshBufferBase, ReplacingBindingDeletesTheOldOne)
{
    EventLog log;
    CLoggingMeshBuffer* buffer = new (irr::EMH_DEFAULT) CLoggingMeshBuffer(&log);
    CRecordingBinding* first = new (irr::EMH_DEFAULT) CRecordingBinding(log, "first");
    buffer->setDriverBinding(first);
    buffer->setDriverBinding(first); // the same one again: kept
    EXPECT_TRUE(log.empty());
    buffer->setDriverBinding(new (irr::EMH_DEFAULT) CRecordingBinding(log, "second"));
    EXPECT_EQ(log, (EventLog{"first.destroyed"}));
    buffer->drop();
    EXPECT_EQ(log, (EventLog{"first.destroyed", "second.onDelete", "buffer.destroyed", "second.destroyed"}));
}

TEST(MeshBufferBase, IndexRangeDefaultsToAllVertices)
{
    const CLoggingMeshBuffer buffer;
    EXPECT_EQ(buffer.getVertexIndexStart(), 0u);
    EXPECT_EQ(buffer.getVertexIndexEnd(), buffer.getVertexCount());
}

TEST(MeshBase, UserPropertyIsEmpty)
{
    CLoggingMesh* mesh = new (irr::EMH_DEFAULT) CLoggingMesh;
    EXPECT_EQ(mesh->getUserProperty().size(), 0u);
    EXPECT_TRUE(mesh->getUserProperty() == "");
    EXPECT_TRUE(mesh->drop());
}

} // namespace
