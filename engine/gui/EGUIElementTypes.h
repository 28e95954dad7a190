// The kinds of GUI elements.
#pragma once

namespace irr
{
namespace gui
{

enum EGUI_ELEMENT_TYPE
{
    //! The environment's root, which holds the top-level elements.
    EGUIET_ROOT = 0,
    EGUIET_STATIC_TEXT
};

} // namespace gui
} // namespace irr
