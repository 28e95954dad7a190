// Sizes of an online client picture.
#include "online/CQMLiveImage.h"

namespace qmlive
{
namespace
{
//! log2 of a power of two up to 2^15, else -1.
int log2Exact(int value)
{
    for (int bit = 0; bit < 16; ++bit)
    {
        if (value == (1 << bit))
            return bit;
    }
    return -1;
}
} // namespace

void CQMLiveImage::SetSize(int width, int height, int pitch)
{
    m_width = static_cast<uint16_t>(width);
    m_height = static_cast<uint16_t>(height);
    m_pitch = static_cast<uint16_t>(pitch);
    const int pitchBits = log2Exact(pitch);
    const int heightBits = log2Exact(height);
    m_packedSize = (pitchBits >= 0 && heightBits >= 0) ? static_cast<uint8_t>(pitchBits | (heightBits << 4)) : 0xFF;
}

} // namespace qmlive
