// The stock selector of selectors: answers each query with the answers of its members, in the order they were added.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/IMetaTriangleSelector.h"

namespace irr
{
namespace scene
{

class CMetaTriangleSelector : public IMetaTriangleSelector
{
public:
    CMetaTriangleSelector() = default;
    //! Drops every member.
    ~CMetaTriangleSelector() override;

    //! The sum of the members' counts.
    s32 getTriangleCount() const override;

    //! Each member fills what room the ones before it left.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                      const core::CMatrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                      const core::CMatrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df& line,
                      const core::CMatrix4* transform = nullptr) const override;

    void addTriangleSelector(ITriangleSelector* selector) override;
    bool removeTriangleSelector(ITriangleSelector* selector) override;
    void removeAllTriangleSelectors() override;

    u32 getSelectorCount() const { return m_selectors.size(); }

private:
    core::array<ITriangleSelector*> m_selectors;
};

} // namespace scene
} // namespace irr
