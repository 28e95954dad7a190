// Reading the records of a pack inside a file's bytes: image records (flag 0 inline; else the record at position
// P + 1, the reading position coming back after it) and UTF-16 texts. Every read is bounded by the file and by the
// scratch-buffer size; a record that does not fit fails and leaves its field empty.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ZORPackReader
{
public:
    ZORPackReader(const unsigned char* data, size_t size, size_t position) : m_data(data), m_size(size), m_pos(position)
    {
    }

    bool readU32(unsigned int& value);
    bool readU8(unsigned char& value);
    //! An image record's bytes; false (out empty) when it lies outside the file or is over 524288 bytes.
    bool readImage(std::vector<unsigned char>& out);
    bool skipImage();
    //! A text record (32-bit byte length, UTF-16 little-endian) as UTF-8.
    bool readText(std::string& out);
    bool skipText();

    size_t position() const { return m_pos; }
    bool failed() const { return m_failed; }

    //! UTF-16LE code units to UTF-8; unpaired surrogates become U+FFFD.
    static std::string utf16ToUtf8(const unsigned char* data, size_t units);

private:
    bool lengthAndBytes(size_t at, size_t& begin, size_t& length) const;

    const unsigned char* m_data;
    size_t m_size;
    size_t m_pos;
    bool m_failed = false;
};
