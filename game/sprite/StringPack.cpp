// String packs.
#include "game/sprite/StringPack.h"

#include <cstddef>

// Emptying the text also makes HasText false, so Load will read the pack again.
void StringPack::Clear()
{
    m_nCount = 0;
    m_offsets.clear();
    m_text.clear();
}

bool StringPack::Load(const unsigned char* data, int size)
{
    if (HasText())
        return true;
    if (!data || size < 2)
        return false;
    const int count = static_cast<short>(data[0] | (data[1] << 8));
    // Checked before anything is resized, so a rejected pack stays empty.
    if (count < 0 || 2 + 2 * count > size)
        return false;
    if (count == 0)
        return true;
    m_offsets.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_offsets[i] = static_cast<unsigned short>(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    // Units are the 16-bit values left after count and offsets; an odd last byte is dropped.
    const int units = (size - 2 - 2 * count) / 2;
    const unsigned char* text = data + 2 + 2 * count;
    m_text.resize(static_cast<std::size_t>(units) + 1, 0);
    for (int i = 0; i < units; ++i)
        m_text[i] = static_cast<wchar_t>(text[2 * i] | (text[2 * i + 1] << 8));
    m_nCount = count;
    return true;
}

const wchar_t* StringPack::GetString(int index) const
{
    if (index < 0 || index >= m_nCount || m_text.empty())
        return nullptr;
    // Offsets count bytes from the start of the text, so offset 6 is unit 3.
    const std::size_t unit = m_offsets[index] / 2u;
    // The last unit is the added 0: an offset at or past it names no text of the file.
    return unit + 1 < m_text.size() ? &m_text[unit] : nullptr;
}
