// A system font of the view toolkit: a point size and a style.
#pragma once

namespace platform
{

struct SFont
{
    enum EStyle
    {
        Regular,
        Bold,
        Italic
    };
    float size = 17;
    EStyle style = Regular;

    //! The platform's standard label font size.
    static constexpr float labelFontSize = 17;
};

} // namespace platform
