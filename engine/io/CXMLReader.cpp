#include "engine/io/CXMLReader.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"

#include <libxml/xmlreader.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace irr
{
namespace io
{

namespace
{

// libxml2 hands out valid UTF-8 only, so the decoder need not guard against broken sequences beyond not running
// past the end.
void convert(const xmlChar* in, std::string& out)
{
    out.assign(in ? reinterpret_cast<const char*>(in) : "");
}

void convert(const xmlChar* in, std::wstring& out)
{
    out.clear();
    if (!in)
        return;
    const unsigned char* p = in;
    while (*p)
    {
        unsigned int c = *p++;
        int more = 0;
        if (c >= 0xF0)
        {
            c &= 0x07;
            more = 3;
        }
        else if (c >= 0xE0)
        {
            c &= 0x0F;
            more = 2;
        }
        else if (c >= 0xC0)
        {
            c &= 0x1F;
            more = 1;
        }
        for (; more > 0 && (*p & 0xC0) == 0x80; --more)
            c = (c << 6) | (*p++ & 0x3F);
        out.push_back(static_cast<wchar_t>(c));
    }
}

// Some of libxml2's failures (encoding conversion) go to its generic channel, which prints to stderr; the reader
// reports every failure through the engine log instead.
void ignoreGenericError(void*, const char*, ...) {}

int clampToInt(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int toInt(const char* s) { return s ? clampToInt(std::strtol(s, nullptr, 10)) : 0; }
int toInt(const wchar_t* s) { return s ? clampToInt(std::wcstol(s, nullptr, 10)) : 0; }
float toFloat(const char* s) { return s ? std::strtof(s, nullptr) : 0.f; }
float toFloat(const wchar_t* s) { return s ? std::wcstof(s, nullptr) : 0.f; }

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
bool same(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) == 0; }

// The encoding of a file from its first bytes: a byte-order mark, or the zero bytes around the first '<'.
ETEXT_FORMAT sniffFormat(const unsigned char* b, int n)
{
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        return ETF_UTF32_LE;
    if (n >= 4 && b[0] == 0 && b[1] == 0 && ((b[2] == 0xFE && b[3] == 0xFF) || (b[2] == 0 && b[3] == '<')))
        return ETF_UTF32_BE;
    if (n >= 4 && b[0] == '<' && b[1] == 0 && b[2] == 0 && b[3] == 0)
        return ETF_UTF32_LE;
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == '<' && b[1] == 0)))
        return ETF_UTF16_LE;
    if (n >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0 && b[1] == '<')))
        return ETF_UTF16_BE;
    return ETF_UTF8;
}

} // namespace

template <class char_type>
CXMLReader<char_type>::CXMLReader(IReadFile* file, bool reportFaults)
    : m_file(file)
    , m_reader(nullptr)
    , m_reportFaults(reportFaults)
{
    if (!m_file)
        return;
    m_file->grab();
    xmlSetGenericErrorFunc(nullptr, &ignoreGenericError);
    // No network and no entity substitution: a file must not reach outside itself. Blank text between tags is
    // layout, not data, and is skipped.
    m_reader = xmlReaderForIO(&CXMLReader::readCallback, nullptr, this, m_file->getFileName(), nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOWARNING);
    if (m_reader)
        xmlTextReaderSetStructuredErrorHandler(m_reader, &CXMLReader::errorCallback, this);
    else
        os::Printer::log("Could not set up the XML parser for", m_file->getFileName(), ELL_ERROR);
}

template <class char_type>
CXMLReader<char_type>::~CXMLReader()
{
    if (m_reader)
        xmlFreeTextReader(m_reader);
    if (m_file)
        m_file->drop();
}

template <class char_type>
int CXMLReader<char_type>::readCallback(void* context, char* buffer, int length)
{
    if (length <= 0)
        return 0;
    CXMLReader* self = static_cast<CXMLReader*>(context);
    const s32 got = self->m_file->read(buffer, static_cast<u32>(length));
    if (got < 0)
        return -1;
    if (!self->m_sniffed)
    {
        self->m_sniffed = true;
        self->m_sourceFormat = sniffFormat(reinterpret_cast<const unsigned char*>(buffer), got);
    }
    return got;
}

template <class char_type>
void CXMLReader<char_type>::errorCallback(void* context, _xmlError* error)
{
    // Warnings (an unknown encoding name and the like) do not stop the parse; the first real error does.
    if (error && error->level >= XML_ERR_ERROR)
        static_cast<CXMLReader*>(context)->fail(error->line, error->message);
}

template <class char_type>
void CXMLReader<char_type>::fail(int line, const char* message)
{
    m_finished = true;
    if (m_errorLogged || !m_reportFaults)
        return;
    m_errorLogged = true;
    char hint[512];
    std::snprintf(hint, sizeof(hint), "%s, line %d: %s", m_file->getFileName(), line, message ? message : "malformed");
    // libxml2's messages end in a line break.
    const size_t length = std::strlen(hint);
    if (length && hint[length - 1] == '\n')
        hint[length - 1] = 0;
    os::Printer::log("XML file is not well-formed", hint, ELL_ERROR);
}

template <class char_type>
void CXMLReader<char_type>::clearNode()
{
    m_nodeType = EXN_NONE;
    m_name.clear();
    m_data.clear();
    m_attributes.clear();
    m_isEmpty = false;
}

template <class char_type>
bool CXMLReader<char_type>::read()
{
    clearNode();
    if (!m_reader || m_finished)
        return false;
    for (;;)
    {
        const int status = xmlTextReaderRead(m_reader);
        if (status < 0) // some failures reach no error handler; they end the document all the same
            fail(xmlTextReaderGetParserLineNumber(m_reader), nullptr);
        if (status != 1 || m_finished)
        {
            m_finished = true; // the parser is not asked again after its end or its first error
            return false;
        }
        switch (xmlTextReaderNodeType(m_reader))
        {
        case XML_READER_TYPE_ELEMENT:
            m_nodeType = EXN_ELEMENT;
            m_isEmpty = xmlTextReaderIsEmptyElement(m_reader) == 1;
            convert(xmlTextReaderConstName(m_reader), m_name);
            while (xmlTextReaderMoveToNextAttribute(m_reader) == 1)
            {
                m_attributes.emplace_back();
                convert(xmlTextReaderConstName(m_reader), m_attributes.back().Name);
                convert(xmlTextReaderConstValue(m_reader), m_attributes.back().Value);
            }
            xmlTextReaderMoveToElement(m_reader);
            return true;
        case XML_READER_TYPE_END_ELEMENT:
            m_nodeType = EXN_ELEMENT_END;
            convert(xmlTextReaderConstName(m_reader), m_name);
            return true;
        case XML_READER_TYPE_TEXT:
            m_nodeType = EXN_TEXT;
            break;
        case XML_READER_TYPE_CDATA:
            m_nodeType = EXN_CDATA;
            break;
        case XML_READER_TYPE_COMMENT:
            m_nodeType = EXN_COMMENT;
            break;
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            continue;
        default:
            m_nodeType = EXN_UNKNOWN;
            break;
        }
        convert(xmlTextReaderConstValue(m_reader), m_data);
        m_name = m_data;
        return true;
    }
}

template <class char_type>
const typename CXMLReader<char_type>::SAttribute* CXMLReader<char_type>::findAttribute(const char_type* name) const
{
    if (!name)
        return nullptr;
    for (const SAttribute& attribute : m_attributes)
        if (same(attribute.Name.c_str(), name))
            return &attribute;
    return nullptr;
}

template <class char_type>
const char_type* CXMLReader<char_type>::getAttributeName(int idx) const
{
    return idx >= 0 && static_cast<size_t>(idx) < m_attributes.size() ? m_attributes[idx].Name.c_str() : nullptr;
}

template <class char_type>
const char_type* CXMLReader<char_type>::getAttributeValue(int idx) const
{
    return idx >= 0 && static_cast<size_t>(idx) < m_attributes.size() ? m_attributes[idx].Value.c_str() : nullptr;
}

template <class char_type>
const char_type* CXMLReader<char_type>::getAttributeValue(const char_type* name) const
{
    const SAttribute* attribute = findAttribute(name);
    return attribute ? attribute->Value.c_str() : nullptr;
}

template <class char_type>
const char_type* CXMLReader<char_type>::getAttributeValueSafe(const char_type* name) const
{
    static const char_type empty[1] = {0};
    const char_type* value = getAttributeValue(name);
    return value ? value : empty;
}

template <class char_type>
int CXMLReader<char_type>::getAttributeValueAsInt(const char_type* name) const
{
    return toInt(getAttributeValue(name));
}

template <class char_type>
int CXMLReader<char_type>::getAttributeValueAsInt(int idx) const
{
    return toInt(getAttributeValue(idx));
}

template <class char_type>
float CXMLReader<char_type>::getAttributeValueAsFloat(const char_type* name) const
{
    return toFloat(getAttributeValue(name));
}

template <class char_type>
float CXMLReader<char_type>::getAttributeValueAsFloat(int idx) const
{
    return toFloat(getAttributeValue(idx));
}

template <class char_type>
ETEXT_FORMAT CXMLReader<char_type>::getParserFormat() const
{
    return sizeof(char_type) == 1 ? ETF_UTF8 : ETF_UTF32_LE;
}

template class CXMLReader<wchar_t>;
template class CXMLReader<c8>;

namespace
{

template <class char_type>
IIrrXMLReader<char_type, IReferenceCounted>* createReader(IReadFile* file, bool reportFaults)
{
    if (!file)
        return nullptr;
    CXMLReader<char_type>* reader = new (EMH_DEFAULT) CXMLReader<char_type>(file, reportFaults);
    if (reader->valid())
        return reader;
    reader->drop();
    return nullptr;
}

} // namespace

IXMLReader* createXMLReader(IReadFile* file)
{
    return createReader<wchar_t>(file, true);
}

IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file, bool reportFaults)
{
    return createReader<c8>(file, reportFaults);
}

} // namespace io
} // namespace irr
