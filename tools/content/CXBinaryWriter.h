// The token form of binary frame-hierarchy (".x") files with 32-bit floats: names, strings, braces and number
// lists, appended in file order behind the header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CXBinaryWriter
{
public:
    CXBinaryWriter();

    //! A block's kind, its name or a reference's name.
    void name(const std::string& text);
    //! A quoted string and the separator that ends it.
    void string(const std::string& text);
    void open();
    void close();
    void integers(const std::vector<uint32_t>& values);
    void floats(const std::vector<float>& values);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace content
