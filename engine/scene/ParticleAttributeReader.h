// Reads an affector's attributes in their written order from a start index, stopping at the first name that does
// not match; the index then points at that attribute.
#pragma once

#include "engine/io/IAttributes.h"

#include <cstring>

namespace irr
{
namespace scene
{

class CParticleAttributeReader
{
public:
    CParticleAttributeReader(io::IAttributes* in, s32 index) : m_in(in), m_index(index) {}

    bool readFloat(const c8* name, f32& value)
    {
        return take(name) && (value = m_in->getAttributeAsFloat(m_index++), true);
    }
    bool readColor(const c8* name, video::SColor& value)
    {
        return take(name) && (value = m_in->getAttributeAsColor(m_index++), true);
    }
    bool readVector(const c8* name, core::vector3df& value)
    {
        return take(name) && (value = m_in->getAttributeAsVector3d(m_index++), true);
    }
    bool readBool(const c8* name, bool& value)
    {
        return take(name) && (value = m_in->getAttributeAsBool(m_index++), true);
    }
    //! A negative count reads as 0.
    bool readCount(const c8* name, u32& value)
    {
        if (!take(name))
            return false;
        const s32 read = m_in->getAttributeAsInt(m_index++);
        value = read < 0 ? 0u : static_cast<u32>(read);
        return true;
    }

    s32 index() const { return m_index; }

private:
    bool take(const c8* name) const
    {
        if (m_index < 0 || static_cast<u32>(m_index) >= m_in->getAttributeCount())
            return false;
        const c8* at = m_in->getAttributeName(m_index);
        return at && std::strcmp(at, name) == 0;
    }

    io::IAttributes* m_in;
    s32 m_index;
};

} // namespace scene
} // namespace irr
