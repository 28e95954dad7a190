// The engine's attribute container: an ordered list of named values of the types in E_ATTRIBUTE_TYPE.
#pragma once

#include "engine/io/IAttributes.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace irr

namespace irr
{
namespace io
{

class CAttributes : public IAttributes
{
public:
    //! Texture values read from XML are loaded through driver (grabbed; without one they stay null).
    explicit CAttributes(video::IVideoDriver* driver = nullptr);
    ~CAttributes() override;

    //! The type string of a type ("unknown" for EAT_UNKNOWN or a value out of range).
    static const c8* getTypeString(E_ATTRIBUTE_TYPE type);

    u32 getAttributeCount() const override { return m_attributes.size(); }
    const c8* getAttributeName(s32 index) const override;
    E_ATTRIBUTE_TYPE getAttributeType(const c8* name) const override;
    E_ATTRIBUTE_TYPE getAttributeType(s32 index) const override;
    const c8* getAttributeTypeString(const c8* name) const override;
    const c8* getAttributeTypeString(s32 index) const override;
    bool existsAttribute(const c8* name) const override { return findAttribute(name) >= 0; }
    s32 findAttribute(const c8* name) const override;
    void clear() override;

    void addInt(const c8* name, s32 value) override;
    void setAttribute(const c8* name, s32 value) override;
    void setAttribute(s32 index, s32 value) override;
    s32 getAttributeAsInt(const c8* name) const override;
    s32 getAttributeAsInt(s32 index) const override;

    void addFloat(const c8* name, f32 value) override;
    void setAttribute(const c8* name, f32 value) override;
    void setAttribute(s32 index, f32 value) override;
    f32 getAttributeAsFloat(const c8* name) const override;
    f32 getAttributeAsFloat(s32 index) const override;

    void addString(const c8* name, const c8* value) override;
    void setAttribute(const c8* name, const c8* value) override;
    void setAttribute(s32 index, const c8* value) override;
    core::stringc getAttributeAsString(const c8* name) const override;
    core::stringc getAttributeAsString(s32 index) const override;

    void addBool(const c8* name, bool value) override;
    void setAttribute(const c8* name, bool value) override;
    void setAttribute(s32 index, bool value) override;
    bool getAttributeAsBool(const c8* name) const override;
    bool getAttributeAsBool(s32 index) const override;

    void addColor(const c8* name, video::SColor value) override;
    void setAttribute(const c8* name, video::SColor value) override;
    void setAttribute(s32 index, video::SColor value) override;
    video::SColor getAttributeAsColor(const c8* name) const override;
    video::SColor getAttributeAsColor(s32 index) const override;

    void addColorf(const c8* name, video::SColorf value) override;
    void setAttribute(const c8* name, video::SColorf value) override;
    void setAttribute(s32 index, video::SColorf value) override;
    video::SColorf getAttributeAsColorf(const c8* name) const override;
    video::SColorf getAttributeAsColorf(s32 index) const override;

    void addVector3d(const c8* name, const core::vector3df& value) override;
    void setAttribute(const c8* name, const core::vector3df& value) override;
    void setAttribute(s32 index, const core::vector3df& value) override;
    core::vector3df getAttributeAsVector3d(const c8* name) const override;
    core::vector3df getAttributeAsVector3d(s32 index) const override;

    void addPosition2d(const c8* name, const core::position2di& value) override;
    void setAttribute(const c8* name, const core::position2di& value) override;
    void setAttribute(s32 index, const core::position2di& value) override;
    core::position2di getAttributeAsPosition2d(const c8* name) const override;
    core::position2di getAttributeAsPosition2d(s32 index) const override;

    void addDimension2d(const c8* name, const core::dimension2di& value) override;
    void setAttribute(const c8* name, const core::dimension2di& value) override;
    void setAttribute(s32 index, const core::dimension2di& value) override;
    core::dimension2di getAttributeAsDimension2d(const c8* name) const override;
    core::dimension2di getAttributeAsDimension2d(s32 index) const override;

    void addRect(const c8* name, const core::recti& value) override;
    void setAttribute(const c8* name, const core::recti& value) override;
    void setAttribute(s32 index, const core::recti& value) override;
    core::recti getAttributeAsRect(const c8* name) const override;
    core::recti getAttributeAsRect(s32 index) const override;

    void addMatrix(const c8* name, const core::CMatrix4& value) override;
    void setAttribute(const c8* name, const core::CMatrix4& value) override;
    void setAttribute(s32 index, const core::CMatrix4& value) override;
    core::CMatrix4 getAttributeAsMatrix(const c8* name) const override;
    core::CMatrix4 getAttributeAsMatrix(s32 index) const override;

    void addQuaternion(const c8* name, const core::quaternion& value) override;
    void setAttribute(const c8* name, const core::quaternion& value) override;
    void setAttribute(s32 index, const core::quaternion& value) override;
    core::quaternion getAttributeAsQuaternion(const c8* name) const override;
    core::quaternion getAttributeAsQuaternion(s32 index) const override;

    void addBox3d(const c8* name, const core::aabbox3df& value) override;
    void setAttribute(const c8* name, const core::aabbox3df& value) override;
    void setAttribute(s32 index, const core::aabbox3df& value) override;
    core::aabbox3df getAttributeAsBox3d(const c8* name) const override;
    core::aabbox3df getAttributeAsBox3d(s32 index) const override;

    void addTexture(const c8* name, video::ITexture* value) override;
    void setAttribute(const c8* name, video::ITexture* value) override;
    void setAttribute(s32 index, video::ITexture* value) override;
    video::ITexture* getAttributeAsTexture(const c8* name) const override;
    video::ITexture* getAttributeAsTexture(s32 index) const override;

    void addEnum(const c8* name, const c8* enumValue, const c8* const* literals) override;
    void addEnum(const c8* name, s32 enumValue, const c8* const* literals) override;
    void setAttribute(const c8* name, const c8* enumValue, const c8* const* literals) override;
    void setAttribute(s32 index, const c8* enumValue, const c8* const* literals) override;
    const c8* getAttributeAsEnumeration(const c8* name) const override;
    const c8* getAttributeAsEnumeration(s32 index) const override;
    s32 getAttributeAsEnumeration(const c8* name, const c8* const* literals) const override;
    s32 getAttributeAsEnumeration(s32 index, const c8* const* literals) const override;
    void getAttributeEnumerationLiteralsOfEnumeration(const c8* name,
                                                      core::array<core::stringc>& out) const override;

    bool read(IXMLReader* reader, bool readCurrentElementOnly = false, const wchar_t* elementName = nullptr) override;
    bool write(IXMLWriter* writer, bool writeXMLHeader = false, const wchar_t* elementName = nullptr) override;

    //! One attribute; defined with the implementation.
    struct SAttribute;

private:
    SAttribute* append(const c8* name, E_ATTRIBUTE_TYPE type);
    SAttribute* find(const c8* name) const;
    SAttribute* at(s32 index) const;

    //! Adds the value of the element the reader stands on, when its name is a type string.
    void readValue(IXMLReader* reader);

    core::array<SAttribute*> m_attributes;
    video::IVideoDriver* m_driver;
};

} // namespace io
} // namespace irr
