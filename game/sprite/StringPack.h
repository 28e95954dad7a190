// One string pack: up to 1024 strings of one language, UTF-16 units of the file widened to wchar_t.
#pragma once

#include <vector>

class StringPack
{
public:
    StringPack() = default;
    virtual ~StringPack() = default;

    //! Reads a pack of size bytes. A pack that already has its text keeps it. A damaged pack (negative count,
    //! offsets that do not fit, too short) stays empty and returns false.
    bool Load(const unsigned char* data, int size);

    //! The text of string index, or null for an index outside the pack or an offset outside the text.
    const wchar_t* GetString(int index) const;

    int GetCount() const { return m_nCount; }
    bool HasText() const { return !m_text.empty(); }
    void Clear();

private:
    int m_nCount = 0;
    std::vector<unsigned short> m_offsets;
    //! The text with one 0 unit added at its end, so that a last string without its 0 still ends.
    std::vector<wchar_t> m_text;
};
