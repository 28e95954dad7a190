// A container of named, typed values: scene nodes write and read their state through it, and the scene manager
// keeps its parameters in one.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/IReferenceCounted.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/dimension2d.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/core/quaternion.h"
#include "engine/core/rect.h"
#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"
#include "engine/io/EAttributes.h"
#include "engine/io/IXMLReader.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace io
{

class IXMLWriter;

//! Attributes keep the order in which they were added; several may share a name (readers that walk by index rely
//! on it), and lookups by name find the first. add...() always appends; setAttribute(name, ...) changes the first
//! attribute of that name, converting the value to the attribute's own type, or appends one of the value's type.
//! Reading a value as another type converts it (numbers, text, colours, vectors); reading a missing name or index
//! gives the type's default: 0, empty text, false, black, the zero vector, the identity matrix and quaternion.
class IAttributes : public virtual IReferenceCounted
{
public:
    virtual u32 getAttributeCount() const = 0;

    //! Name of the attribute at index; null for an index out of range.
    virtual const c8* getAttributeName(s32 index) const = 0;

    //! EAT_UNKNOWN when there is no such attribute.
    virtual E_ATTRIBUTE_TYPE getAttributeType(const c8* name) const = 0;
    virtual E_ATTRIBUTE_TYPE getAttributeType(s32 index) const = 0;

    //! The type string ("int", "vector3d", ...); "unknown" when there is no such attribute.
    virtual const c8* getAttributeTypeString(const c8* name) const = 0;
    virtual const c8* getAttributeTypeString(s32 index) const = 0;

    virtual bool existsAttribute(const c8* name) const = 0;

    //! Index of the first attribute with the name, or -1.
    virtual s32 findAttribute(const c8* name) const = 0;

    //! Removes every attribute.
    virtual void clear() = 0;

    // int
    virtual void addInt(const c8* name, s32 value) = 0;
    virtual void setAttribute(const c8* name, s32 value) = 0;
    virtual void setAttribute(s32 index, s32 value) = 0;
    virtual s32 getAttributeAsInt(const c8* name) const = 0;
    virtual s32 getAttributeAsInt(s32 index) const = 0;

    // float
    virtual void addFloat(const c8* name, f32 value) = 0;
    virtual void setAttribute(const c8* name, f32 value) = 0;
    virtual void setAttribute(s32 index, f32 value) = 0;
    virtual f32 getAttributeAsFloat(const c8* name) const = 0;
    virtual f32 getAttributeAsFloat(s32 index) const = 0;

    // string
    virtual void addString(const c8* name, const c8* value) = 0;
    virtual void setAttribute(const c8* name, const c8* value) = 0;
    virtual void setAttribute(s32 index, const c8* value) = 0;
    virtual core::stringc getAttributeAsString(const c8* name) const = 0;
    virtual core::stringc getAttributeAsString(s32 index) const = 0;

    // bool
    virtual void addBool(const c8* name, bool value) = 0;
    virtual void setAttribute(const c8* name, bool value) = 0;
    virtual void setAttribute(s32 index, bool value) = 0;
    virtual bool getAttributeAsBool(const c8* name) const = 0;
    virtual bool getAttributeAsBool(s32 index) const = 0;

    // color
    virtual void addColor(const c8* name, video::SColor value) = 0;
    virtual void setAttribute(const c8* name, video::SColor value) = 0;
    virtual void setAttribute(s32 index, video::SColor value) = 0;
    virtual video::SColor getAttributeAsColor(const c8* name) const = 0;
    virtual video::SColor getAttributeAsColor(s32 index) const = 0;

    // colorf
    virtual void addColorf(const c8* name, video::SColorf value) = 0;
    virtual void setAttribute(const c8* name, video::SColorf value) = 0;
    virtual void setAttribute(s32 index, video::SColorf value) = 0;
    virtual video::SColorf getAttributeAsColorf(const c8* name) const = 0;
    virtual video::SColorf getAttributeAsColorf(s32 index) const = 0;

    // vector3d
    virtual void addVector3d(const c8* name, const core::vector3df& value) = 0;
    virtual void setAttribute(const c8* name, const core::vector3df& value) = 0;
    virtual void setAttribute(s32 index, const core::vector3df& value) = 0;
    virtual core::vector3df getAttributeAsVector3d(const c8* name) const = 0;
    virtual core::vector3df getAttributeAsVector3d(s32 index) const = 0;

    // position: integer 2D point
    virtual void addPosition2d(const c8* name, const core::position2di& value) = 0;
    virtual void setAttribute(const c8* name, const core::position2di& value) = 0;
    virtual void setAttribute(s32 index, const core::position2di& value) = 0;
    virtual core::position2di getAttributeAsPosition2d(const c8* name) const = 0;
    virtual core::position2di getAttributeAsPosition2d(s32 index) const = 0;

    // dimension2d
    virtual void addDimension2d(const c8* name, const core::dimension2di& value) = 0;
    virtual void setAttribute(const c8* name, const core::dimension2di& value) = 0;
    virtual void setAttribute(s32 index, const core::dimension2di& value) = 0;
    virtual core::dimension2di getAttributeAsDimension2d(const c8* name) const = 0;
    virtual core::dimension2di getAttributeAsDimension2d(s32 index) const = 0;

    // rect
    virtual void addRect(const c8* name, const core::recti& value) = 0;
    virtual void setAttribute(const c8* name, const core::recti& value) = 0;
    virtual void setAttribute(s32 index, const core::recti& value) = 0;
    virtual core::recti getAttributeAsRect(const c8* name) const = 0;
    virtual core::recti getAttributeAsRect(s32 index) const = 0;

    // matrix
    virtual void addMatrix(const c8* name, const core::CMatrix4& value) = 0;
    virtual void setAttribute(const c8* name, const core::CMatrix4& value) = 0;
    virtual void setAttribute(s32 index, const core::CMatrix4& value) = 0;
    virtual core::CMatrix4 getAttributeAsMatrix(const c8* name) const = 0;
    virtual core::CMatrix4 getAttributeAsMatrix(s32 index) const = 0;

    // quaternion
    virtual void addQuaternion(const c8* name, const core::quaternion& value) = 0;
    virtual void setAttribute(const c8* name, const core::quaternion& value) = 0;
    virtual void setAttribute(s32 index, const core::quaternion& value) = 0;
    virtual core::quaternion getAttributeAsQuaternion(const c8* name) const = 0;
    virtual core::quaternion getAttributeAsQuaternion(s32 index) const = 0;

    // box3d
    virtual void addBox3d(const c8* name, const core::aabbox3df& value) = 0;
    virtual void setAttribute(const c8* name, const core::aabbox3df& value) = 0;
    virtual void setAttribute(s32 index, const core::aabbox3df& value) = 0;
    virtual core::aabbox3df getAttributeAsBox3d(const c8* name) const = 0;
    virtual core::aabbox3df getAttributeAsBox3d(s32 index) const = 0;

    // texture: a borrowed pointer (the texture cache keeps textures alive); read as text it is empty
    virtual void addTexture(const c8* name, video::ITexture* value) = 0;
    virtual void setAttribute(const c8* name, video::ITexture* value) = 0;
    virtual void setAttribute(s32 index, video::ITexture* value) = 0;
    virtual video::ITexture* getAttributeAsTexture(const c8* name) const = 0;
    virtual video::ITexture* getAttributeAsTexture(s32 index) const = 0;

    // enum: literals is a null-terminated list of names; the value is one of them
    virtual void addEnum(const c8* name, const c8* enumValue, const c8* const* literals) = 0;
    //! The value given as an index into literals (an index outside the list stores an empty literal).
    virtual void addEnum(const c8* name, s32 enumValue, const c8* const* literals) = 0;
    virtual void setAttribute(const c8* name, const c8* enumValue, const c8* const* literals) = 0;
    virtual void setAttribute(s32 index, const c8* enumValue, const c8* const* literals) = 0;
    //! The literal; "" when there is no such attribute. Valid until the attribute changes.
    virtual const c8* getAttributeAsEnumeration(const c8* name) const = 0;
    virtual const c8* getAttributeAsEnumeration(s32 index) const = 0;
    //! The literal's position in literals, or -1 when it is not among them.
    virtual s32 getAttributeAsEnumeration(const c8* name, const c8* const* literals) const = 0;
    virtual s32 getAttributeAsEnumeration(s32 index, const c8* const* literals) const = 0;
    //! The literals an enum attribute was given; out is emptied first.
    virtual void getAttributeEnumerationLiteralsOfEnumeration(const c8* name,
                                                              core::array<core::stringc>& out) const = 0;

    // --- XML: an "attributes" element (or elementName) holding one empty element a value, named after the
    // value's type, with "name" and "value" ---

    //! Replaces the contents with the values of the element the reader is at (readCurrentElementOnly: the reader
    //! must stand on it, else nothing is read) or of the next one, leaving the reader on its end. Elements of
    //! unknown types are skipped. False when no such element was read.
    virtual bool read(IXMLReader* reader, bool readCurrentElementOnly = false,
                      const wchar_t* elementName = nullptr) = 0;
    //! Writes the values as one element; false without a writer.
    virtual bool write(IXMLWriter* writer, bool writeXMLHeader = false, const wchar_t* elementName = nullptr) = 0;

    ~IAttributes() override = default;
};

} // namespace io
} // namespace irr
