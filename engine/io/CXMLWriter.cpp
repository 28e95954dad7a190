#include "engine/io/CXMLWriter.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IWriteFile.h"
#include "platform/Utf8.h"

#include <libxml/xmlwriter.h>

#include <string>

namespace irr
{
namespace io
{

namespace
{

std::string utf8(const wchar_t* text)
{
    std::string out;
    if (text)
        for (; *text; ++text)
            platform::AppendUtf8(out, static_cast<uint32_t>(*text));
    return out;
}

const xmlChar* xml(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

} // namespace

CXMLWriter::CXMLWriter(IWriteFile* file)
    : m_file(file)
    , m_writer(nullptr)
{
    if (!m_file)
        return;
    m_file->grab();
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(&CXMLWriter::writeCallback, nullptr, m_file, nullptr);
    if (!out)
        return;
    // The text writer owns the buffer from here on and frees it with itself.
    m_writer = xmlNewTextWriter(out);
    if (!m_writer)
        xmlOutputBufferClose(out);
}

CXMLWriter::~CXMLWriter()
{
    if (m_writer)
    {
        xmlTextWriterFlush(m_writer);
        xmlFreeTextWriter(m_writer);
    }
    if (m_file)
        m_file->drop();
}

int CXMLWriter::writeCallback(void* context, const char* buffer, int length)
{
    if (length <= 0)
        return 0;
    const s32 written = static_cast<IWriteFile*>(context)->write(buffer, static_cast<u32>(length));
    // A short write is an error to libxml2, which then stops writing.
    return written == length ? written : -1;
}

void CXMLWriter::writeXMLHeader()
{
    if (m_writer)
        xmlTextWriterStartDocument(m_writer, nullptr, "UTF-8", nullptr); // ends with its own line break
}

void CXMLWriter::startElement(const wchar_t* name)
{
    xmlTextWriterStartElement(m_writer, xml(utf8(name)));
}

void CXMLWriter::writeAttribute(const wchar_t* name, const wchar_t* value)
{
    xmlTextWriterWriteAttribute(m_writer, xml(utf8(name)), xml(utf8(value)));
}

void CXMLWriter::endElement(bool empty)
{
    if (empty)
        xmlTextWriterEndElement(m_writer);
    else // the start tag is closed now, so that what follows goes inside the element
        xmlTextWriterWriteRaw(m_writer, reinterpret_cast<const xmlChar*>(""));
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, const wchar_t* attr1Name, const wchar_t* attr1Value,
                              const wchar_t* attr2Name, const wchar_t* attr2Value, const wchar_t* attr3Name,
                              const wchar_t* attr3Value, const wchar_t* attr4Name, const wchar_t* attr4Value,
                              const wchar_t* attr5Name, const wchar_t* attr5Value)
{
    if (!m_writer || !name)
        return;
    const wchar_t* const pairs[5][2] = {{attr1Name, attr1Value},
                                        {attr2Name, attr2Value},
                                        {attr3Name, attr3Value},
                                        {attr4Name, attr4Value},
                                        {attr5Name, attr5Value}};
    startElement(name);
    for (const auto& pair : pairs)
    {
        if (!pair[0])
            break;
        writeAttribute(pair[0], pair[1]);
    }
    endElement(empty);
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, const core::array<core::stringw>& names,
                              const core::array<core::stringw>& values)
{
    if (!m_writer || !name)
        return;
    startElement(name);
    for (u32 i = 0; i < names.size() && i < values.size(); ++i)
        writeAttribute(names[i].c_str(), values[i].c_str());
    endElement(empty);
}

void CXMLWriter::writeComment(const wchar_t* comment)
{
    if (m_writer && comment)
        xmlTextWriterWriteComment(m_writer, xml(utf8(comment)));
}

void CXMLWriter::writeClosingTag(const wchar_t* name)
{
    (void)name; // the text writer knows which element is open
    if (m_writer)
        xmlTextWriterFullEndElement(m_writer);
}

void CXMLWriter::writeText(const wchar_t* text)
{
    if (m_writer && text)
        xmlTextWriterWriteString(m_writer, xml(utf8(text)));
}

void CXMLWriter::writeLineBreak()
{
    if (m_writer)
        xmlTextWriterWriteRaw(m_writer, reinterpret_cast<const xmlChar*>("\n"));
}

IXMLWriter* createXMLWriter(IWriteFile* file)
{
    if (!file)
        return nullptr;
    CXMLWriter* writer = new (EMH_DEFAULT) CXMLWriter(file);
    if (writer->valid())
        return writer;
    writer->drop();
    return nullptr;
}

} // namespace io
} // namespace irr
