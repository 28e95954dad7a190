// The XML writer over an engine write file, through libxml2's text writer; files come out in UTF-8.
#pragma once

#include "engine/io/IXMLWriter.h"

struct _xmlTextWriter;

namespace irr
{
namespace io
{

class IWriteFile;

class CXMLWriter : public IXMLWriter
{
public:
    //! Grabs the file; valid() is false when the writer could not be set up.
    explicit CXMLWriter(IWriteFile* file);
    //! Flushes what is buffered into the file and drops it.
    ~CXMLWriter() override;

    bool valid() const { return m_writer != nullptr; }

    void writeXMLHeader() override;
    void writeElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                      const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                      const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                      const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                      const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                      const wchar_t* attr5Value = nullptr) override;
    void writeElement(const wchar_t* name, bool empty, const core::array<core::stringw>& names,
                      const core::array<core::stringw>& values) override;
    void writeComment(const wchar_t* comment) override;
    void writeClosingTag(const wchar_t* name) override;
    void writeText(const wchar_t* text) override;
    void writeLineBreak() override;

private:
    static int writeCallback(void* context, const char* buffer, int length);

    void startElement(const wchar_t* name);
    void writeAttribute(const wchar_t* name, const wchar_t* value);
    void endElement(bool empty);

    IWriteFile* m_file;
    _xmlTextWriter* m_writer;
};

//! A writer into the file; null when the file is null. One reference for the caller.
IXMLWriter* createXMLWriter(IWriteFile* file);

} // namespace io
} // namespace irr
