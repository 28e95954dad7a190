// Reading XML node by node: the scene files and text meshes are read through this interface.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{

//! What the reader stands on after read().
enum EXML_NODE
{
    EXN_NONE,        //!< nothing read yet, or past the end
    EXN_ELEMENT,     //!< an opening tag (or an empty element, see isEmptyElement)
    EXN_ELEMENT_END, //!< a closing tag
    EXN_TEXT,        //!< character data between tags
    EXN_COMMENT,
    EXN_CDATA,
    EXN_UNKNOWN //!< processing instructions, document types and the like
};

//! Text encodings of source files and of the strings a reader hands out.
enum ETEXT_FORMAT
{
    ETF_ASCII,
    ETF_UTF8,
    ETF_UTF16_BE,
    ETF_UTF16_LE,
    ETF_UTF32_BE,
    ETF_UTF32_LE
};

//! A forward-only XML reader handing out strings of char_type. Strings it returns live until the next read().
template <class char_type, class super_class>
class IIrrXMLReader : public super_class
{
public:
    //! Moves to the next node; false at the end of the document or on the first malformed byte (which is logged
    //! once with the file's name).
    virtual bool read() = 0;

    virtual EXML_NODE getNodeType() const = 0;

    //! The attributes of the current element (0 for other nodes).
    virtual unsigned int getAttributeCount() const = 0;

    //! Name and value of attribute idx; null when idx is out of range.
    virtual const char_type* getAttributeName(int idx) const = 0;
    virtual const char_type* getAttributeValue(int idx) const = 0;

    //! The value of the named attribute; null when the element has none of that name.
    virtual const char_type* getAttributeValue(const char_type* name) const = 0;

    //! As above, but an empty string in place of null.
    virtual const char_type* getAttributeValueSafe(const char_type* name) const = 0;

    //! The attribute parsed as a number; 0 when it is missing or does not start with one.
    virtual int getAttributeValueAsInt(const char_type* name) const = 0;
    virtual int getAttributeValueAsInt(int idx) const = 0;
    virtual float getAttributeValueAsFloat(const char_type* name) const = 0;
    virtual float getAttributeValueAsFloat(int idx) const = 0;

    //! The tag name of an element or closing tag; for other nodes the same as getNodeData.
    virtual const char_type* getNodeName() const = 0;

    //! The text of a text, comment, CDATA or unknown node; empty for elements.
    virtual const char_type* getNodeData() const = 0;

    //! Whether the current element closes itself ("<a/>"); no EXN_ELEMENT_END follows such an element.
    virtual bool isEmptyElement() const = 0;

    //! The encoding of the file being read.
    virtual ETEXT_FORMAT getSourceFormat() const = 0;

    //! The encoding of the strings this reader hands out.
    virtual ETEXT_FORMAT getParserFormat() const = 0;
};

//! Moves the reader past the end of the element it stands on, with all it holds (nothing to do for "<x/>"); false
//! when the file ends or breaks first.
template <class char_type, class super_class> bool skipElement(IIrrXMLReader<char_type, super_class>* reader)
{
    if (reader->isEmptyElement())
        return true;
    unsigned int open = 1;
    while (reader->read())
    {
        if (reader->getNodeType() == EXN_ELEMENT && !reader->isEmptyElement())
            ++open;
        else if (reader->getNodeType() == EXN_ELEMENT_END && --open == 0)
            return true;
    }
    return false;
}

//! Walks the children of the element the reader stands on up to its end: visit(reader) is called on each child
//! element, reads it to its end and answers false to stop. False when visit stops or the file ends or breaks first.
template <class char_type, class super_class, class Visit>
bool readChildElements(IIrrXMLReader<char_type, super_class>* reader, Visit visit)
{
    if (reader->isEmptyElement())
        return true;
    while (reader->read())
    {
        if (reader->getNodeType() == EXN_ELEMENT_END)
            return true;
        if (reader->getNodeType() == EXN_ELEMENT && !visit(reader))
            return false;
    }
    return false;
}

//! Hands out wide strings.
using IXMLReader = IIrrXMLReader<wchar_t, IReferenceCounted>;

//! Hands out UTF-8 strings.
using IXMLReaderUTF8 = IIrrXMLReader<c8, IReferenceCounted>;

} // namespace io
} // namespace irr
