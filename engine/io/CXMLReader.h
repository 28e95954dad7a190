// The XML readers over an engine read file, parsed by libxml2's streaming text reader.
#pragma once

#include "engine/io/IXMLReader.h"

#include <string>
#include <vector>

struct _xmlTextReader;
struct _xmlError;

namespace irr
{
namespace io
{

class IReadFile;

template <class char_type>
class CXMLReader : public IIrrXMLReader<char_type, IReferenceCounted>
{
public:
    //! Grabs the file and reads from its current position. valid() is false when the parser could not be set up.
    //! Without reportFaults the first malformed byte ends reading silently.
    explicit CXMLReader(IReadFile* file, bool reportFaults = true);
    ~CXMLReader() override;

    bool valid() const { return m_reader != nullptr; }

    bool read() override;
    EXML_NODE getNodeType() const override { return m_nodeType; }
    unsigned int getAttributeCount() const override { return static_cast<unsigned int>(m_attributes.size()); }
    const char_type* getAttributeName(int idx) const override;
    const char_type* getAttributeValue(int idx) const override;
    const char_type* getAttributeValue(const char_type* name) const override;
    const char_type* getAttributeValueSafe(const char_type* name) const override;
    int getAttributeValueAsInt(const char_type* name) const override;
    int getAttributeValueAsInt(int idx) const override;
    float getAttributeValueAsFloat(const char_type* name) const override;
    float getAttributeValueAsFloat(int idx) const override;
    const char_type* getNodeName() const override { return m_name.c_str(); }
    const char_type* getNodeData() const override { return m_data.c_str(); }
    bool isEmptyElement() const override { return m_isEmpty; }
    ETEXT_FORMAT getSourceFormat() const override { return m_sourceFormat; }
    ETEXT_FORMAT getParserFormat() const override;

private:
    using text = std::basic_string<char_type>;
    struct SAttribute
    {
        text Name;
        text Value;
    };

    static int readCallback(void* context, char* buffer, int length);
    static void errorCallback(void* context, _xmlError* error);

    //! Ends reading; the first call logs one line naming the file (when faults are reported).
    void fail(int line, const char* message);
    void clearNode();
    const SAttribute* findAttribute(const char_type* name) const;

    IReadFile* m_file;
    _xmlTextReader* m_reader;
    EXML_NODE m_nodeType = EXN_NONE;
    text m_name;
    text m_data;
    std::vector<SAttribute> m_attributes;
    bool m_isEmpty = false;
    bool m_finished = false; // the end or the first error was reached; read() stays false
    bool m_errorLogged = false;
    bool m_reportFaults;
    bool m_sniffed = false;
    ETEXT_FORMAT m_sourceFormat = ETF_UTF8;
};

//! A reader of wide strings over the file; null when the file is null. One reference for the caller.
IXMLReader* createXMLReader(IReadFile* file);

//! A reader of UTF-8 strings over the file; null when the file is null. One reference for the caller.
IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file, bool reportFaults = true);

} // namespace io
} // namespace irr
