// The picture sheet: rows filled left to right, a new row when a picture does not fit.
#include "tools/content/CPictureSheet.h"

#include <algorithm>

namespace content
{

CPictureSheet::CPictureSheet(int gap, int maxWidth) : m_Gap(gap), m_MaxWidth(maxWidth)
{
}

SBspriteModule CPictureSheet::add(SPicture picture)
{
    // The test on m_RowX keeps a wide picture from leaving an empty row before it. With gap 1 and
    // width 256, a picture 200 wide moves m_RowX to 201; one 60 wide would then end at 261, so it
    // starts a new row.
    if (m_RowX > 0 && m_RowX + picture.Width > m_MaxWidth)
    {
        m_RowX = 0;
        m_RowY += m_RowHeight + m_Gap;
        m_RowHeight = 0;
    }
    SBspriteModule m;
    m.X = static_cast<int16_t>(m_RowX);
    m.Y = static_cast<int16_t>(m_RowY);
    m.Width = static_cast<int16_t>(picture.Width);
    m.Height = static_cast<int16_t>(picture.Height);
    m_Width = std::max(m_Width, m_RowX + picture.Width);
    m_RowHeight = std::max(m_RowHeight, picture.Height);
    m_Pictures.push_back({std::move(picture), m_RowX, m_RowY});
    m_RowX += m.Width + m_Gap;
    return m;
}

SPixelImage CPictureSheet::texture(int scale) const
{
    // The current row is not yet counted in m_RowY, so its height is added here.
    const int height = m_RowY + m_RowHeight;
    // An empty sheet still becomes a 1 x 1 image.
    SPixelImage sheet(static_cast<uint32_t>(std::max(1, m_Width * scale)),
                      static_cast<uint32_t>(std::max(1, height * scale)), 0u);
    for (const SPlaced& placed : m_Pictures)
    {
        const SPixelImage image = placed.Picture.Draw(scale);
        // A drawing larger than its declared size is cut off so it cannot spill onto a neighbour;
        // a smaller one leaves the rest clear.
        const uint32_t w = std::min(image.Width, static_cast<uint32_t>(placed.Picture.Width * scale));
        const uint32_t h = std::min(image.Height, static_cast<uint32_t>(placed.Picture.Height * scale));
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                sheet.at(static_cast<uint32_t>(placed.X * scale) + x, static_cast<uint32_t>(placed.Y * scale) + y) =
                    image.at(x, y);
    }
    return sheet;
}

} // namespace content
