// Text pieces the XML mesh writers share.
#pragma once

#include "engine/core/irrTypes.h"

#include <string>

namespace irr
{
namespace scene
{
namespace meshtext
{

//! Text for an attribute value or element content: the characters XML gives a meaning are escaped.
inline std::string escaped(const c8* text)
{
    std::string out;
    for (; text && *text; ++text)
    {
        switch (*text)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += *text;
        }
    }
    return out;
}

} // namespace meshtext
} // namespace scene
} // namespace irr
