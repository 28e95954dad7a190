// Writing XML: the scene writer and the text mesh writer use it. Files come out in UTF-8.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"

namespace irr
{
namespace io
{

class IXMLWriter : public virtual IReferenceCounted
{
public:
    //! The XML declaration; write it first.
    virtual void writeXMLHeader() = 0;

    //! An element with up to five attributes (a null name ends the list). An empty element closes itself; any
    //! other stays open until writeClosingTag.
    virtual void writeElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                              const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                              const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                              const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                              const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                              const wchar_t* attr5Value = nullptr) = 0;

    //! An element with any number of attributes, names and values paired by index.
    virtual void writeElement(const wchar_t* name, bool empty, const core::array<core::stringw>& names,
                              const core::array<core::stringw>& values) = 0;

    virtual void writeComment(const wchar_t* comment) = 0;

    //! Closes the innermost open element, which must be the one named.
    virtual void writeClosingTag(const wchar_t* name) = 0;

    //! Character data, escaped as XML needs.
    virtual void writeText(const wchar_t* text) = 0;

    virtual void writeLineBreak() = 0;

    ~IXMLWriter() override = default;
};

} // namespace io
} // namespace irr
