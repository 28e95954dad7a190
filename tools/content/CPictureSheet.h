// Pictures drawn in code, packed on one texture sheet in rows: each picture becomes an image module of a sprite bank.
// A sheet can be drawn at several texture scales (1, and 2 for the "_x2" texture of large screens) with the same
// layout, so the modules' coordinates at scale 1 address both.
#pragma once

#include "tools/content/CBspriteWriter.h"
#include "tools/content/SPixelImage.h"

#include <functional>
#include <vector>

namespace content
{

class CPictureSheet
{
public:
    //! A picture of Width x Height units, drawn at a texture scale into an image of that many pixels a unit.
    struct SPicture
    {
        int Width = 0, Height = 0;
        std::function<SPixelImage(int scale)> Draw;
    };

    //! gap: clear units between pictures, so that filtering never reads a neighbour; maxWidth: the rows' width in
    //! units (a wider picture gets a row of its own).
    explicit CPictureSheet(int gap = 1, int maxWidth = 256);

    //! Places a picture after the last one; its image module, in units (texture pixels at scale 1).
    SBspriteModule add(SPicture picture);
    //! Every picture drawn at a scale on a clear sheet.
    SPixelImage texture(int scale) const;
    bool isEmpty() const { return m_Pictures.empty(); }

private:
    struct SPlaced
    {
        SPicture Picture;
        int X, Y;
    };
    std::vector<SPlaced> m_Pictures;
    int m_Gap, m_MaxWidth;
    int m_RowX = 0, m_RowY = 0, m_RowHeight = 0, m_Width = 0;
};

} // namespace content
