// Fuzzes the XML readers: any input, read node by node in both string forms with every accessor. Whatever the
// reader hands out must be consistent: names and values present for every attribute index, found again by name, and
// nothing past the end.
#include "engine/io/CMemoryReadFile.h"
#include "engine/io/CXMLReader.h"
#include "engine/os/Printer.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace
{

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
bool same(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) == 0; }

template <class Reader>
void readAll(Reader* xml)
{
    if (!xml)
        return;
    while (xml->read())
    {
        if (!xml->getNodeName() || !xml->getNodeData())
            __builtin_trap();
        const int count = static_cast<int>(xml->getAttributeCount());
        if (xml->getNodeType() != irr::io::EXN_ELEMENT && count != 0)
            __builtin_trap();
        for (int i = 0; i < count; ++i)
        {
            const auto* name = xml->getAttributeName(i);
            const auto* value = xml->getAttributeValue(i);
            if (!name || !value)
                __builtin_trap();
            // Attribute names are unique in a well-formed element, so the name finds this very value.
            const auto* byName = xml->getAttributeValue(name);
            if (!byName || !same(byName, value))
                __builtin_trap();
            volatile int asInt = xml->getAttributeValueAsInt(i) ^ xml->getAttributeValueAsInt(name);
            volatile float asFloat = xml->getAttributeValueAsFloat(i) + xml->getAttributeValueAsFloat(name);
            (void)asInt;
            (void)asFloat;
        }
        if (xml->getAttributeName(count) || xml->getAttributeValue(count) || xml->getAttributeName(-1))
            __builtin_trap();
        (void)xml->isEmptyElement();
    }
    if (xml->getNodeType() != irr::io::EXN_NONE || xml->read())
        __builtin_trap();
    xml->drop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static bool quiet = [] {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        return true;
    }();
    (void)quiet;
    // Each reader gets its own copy: a file made over memory the fuzzer owns must not outlive it.
    for (int wide = 0; wide < 2; ++wide)
    {
        irr::c8* copy = new irr::c8[size ? size : 1];
        if (size)
            std::memcpy(copy, data, size);
        irr::io::IReadFile* file = irr::io::createMemoryReadFile(copy, static_cast<irr::s32>(size), "fuzz.xml", true);
        if (wide)
            readAll(irr::io::createXMLReader(file));
        else
            readAll(irr::io::createXMLReaderUTF8(file));
        file->drop();
    }
    return 0;
}
