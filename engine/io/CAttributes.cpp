// Attribute container. Every value is kept as up to sixteen numbers or as text, so that reading it as another type
// is one conversion rule per type instead of one per pair of types.
#include "engine/io/CAttributes.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrMath.h"
#include "engine/io/IXMLWriter.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"
#include "platform/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace irr
{
namespace io
{

struct CAttributes::SAttribute
{
    core::stringc Name;
    E_ATTRIBUTE_TYPE Type = EAT_UNKNOWN;
    f64 Values[16] = {};
    core::stringc Text;                  //!< string value, enum literal
    core::array<core::stringc> Literals; //!< enum literals
    video::ITexture* Texture = nullptr;
};

namespace
{

using SAttribute = CAttributes::SAttribute;

const c8* const g_typeStrings[] = {"int",    "float",    "string",      "bool", "enum",   "color",
                                   "colorf", "vector3d", "position",    "dimension2d", "rect", "matrix",
                                   "quaternion", "box3d", "texture"};

//! How many numbers a type keeps (0: text or pointer).
u32 componentCount(E_ATTRIBUTE_TYPE type)
{
    switch (type)
    {
    case EAT_INT:
    case EAT_FLOAT:
    case EAT_BOOL:
    case EAT_COLOR: // the A8R8G8B8 word
        return 1;
    case EAT_POSITION2D:
    case EAT_DIMENSION2D:
        return 2;
    case EAT_VECTOR3D:
        return 3;
    case EAT_COLORF:
    case EAT_RECT:
    case EAT_QUATERNION:
        return 4;
    case EAT_BBOX:
        return 6;
    case EAT_MATRIX:
        return 16;
    default:
        return 0;
    }
}

bool isIntegral(E_ATTRIBUTE_TYPE type)
{
    return type == EAT_INT || type == EAT_BOOL || type == EAT_COLOR || type == EAT_POSITION2D ||
           type == EAT_DIMENSION2D || type == EAT_RECT;
}

// Out-of-range doubles converted to an integer are undefined behaviour, so clamp first.
s32 toS32(f64 v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<s32>(v);
}

// Likewise for doubles beyond the float range (a parsed "1e300").
f32 toF32(f64 v)
{
    if (v > 3.4028234663852886e38)
        return v == HUGE_VAL ? HUGE_VALF : 3.4028234663852886e38f;
    if (v < -3.4028234663852886e38)
        return v == -HUGE_VAL ? -HUGE_VALF : -3.4028234663852886e38f;
    return static_cast<f32>(v);
}

u32 toU32(f64 v)
{
    if (!(v == v) || v <= 0.0)
        return 0;
    if (v >= 4294967295.0)
        return 4294967295u;
    return static_cast<u32>(v);
}

//! Up to max numbers found in a text, in order; the separators between them do not matter.
u32 parseNumbers(const c8* text, f64* out, u32 max)
{
    u32 count = 0;
    const c8* p = text;
    while (p && *p && count < max)
    {
        if (!((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.'))
        {
            ++p;
            continue;
        }
        c8* end = nullptr;
        const f64 v = std::strtod(p, &end);
        if (end == p)
        {
            ++p;
            continue;
        }
        out[count++] = v;
        p = end;
    }
    return count;
}

s32 literalIndex(const SAttribute& a, const core::stringc& literal)
{
    for (u32 i = 0; i < a.Literals.size(); ++i)
        if (a.Literals[i] == literal)
            return static_cast<s32>(i);
    return -1;
}

//! The attribute's numbers (a text is parsed, an enum gives its literal's index); the count is returned and the
//! rest of out is zero.
u32 components(const SAttribute& a, f64 out[16])
{
    for (u32 i = 0; i < 16; ++i)
        out[i] = 0.0;
    switch (a.Type)
    {
    case EAT_STRING:
        return parseNumbers(a.Text.c_str(), out, 16);
    case EAT_ENUM:
        out[0] = literalIndex(a, a.Text);
        return 1;
    default:
    {
        const u32 n = componentCount(a.Type);
        for (u32 i = 0; i < n; ++i)
            out[i] = a.Values[i];
        return n;
    }
    }
}

void appendNumber(core::stringc& text, f64 v, bool integral)
{
    c8 buffer[64];
    if (integral)
        std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(v));
    else
        std::snprintf(buffer, sizeof(buffer), "%.9g", v);
    text += buffer;
}

core::stringc getString(const SAttribute& a)
{
    switch (a.Type)
    {
    case EAT_STRING:
    case EAT_ENUM:
        return a.Text;
    case EAT_BOOL:
        return core::stringc(a.Values[0] != 0.0 ? "true" : "false");
    case EAT_COLOR:
    {
        c8 buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%08x", toU32(a.Values[0]));
        return core::stringc(buffer);
    }
    case EAT_TEXTURE:
        return core::stringc();
    default:
    {
        core::stringc text;
        const u32 n = componentCount(a.Type);
        for (u32 i = 0; i < n; ++i)
        {
            if (i > 0)
                text += ", ";
            appendNumber(text, a.Values[i], isIntegral(a.Type));
        }
        return text;
    }
    }
}

//! Stores numbers into an attribute of any type: each type takes the numbers it keeps (missing ones are 0).
void setComponents(SAttribute& a, const f64* values, u32 count)
{
    switch (a.Type)
    {
    case EAT_STRING:
    {
        a.Text = "";
        for (u32 i = 0; i < count; ++i)
        {
            if (i > 0)
                a.Text += ", ";
            appendNumber(a.Text, values[i], false);
        }
        return;
    }
    case EAT_ENUM:
    {
        const s32 index = count > 0 ? toS32(values[0]) : -1;
        a.Text = (index >= 0 && static_cast<u32>(index) < a.Literals.size()) ? a.Literals[static_cast<u32>(index)]
                                                                              : core::stringc();
        return;
    }
    case EAT_TEXTURE:
        return;
    default:
        break;
    }
    const u32 n = componentCount(a.Type);
    for (u32 i = 0; i < n; ++i)
    {
        f64 v = i < count ? values[i] : 0.0;
        if (a.Type == EAT_BOOL)
            v = v != 0.0 ? 1.0 : 0.0;
        else if (a.Type == EAT_COLOR)
            v = toU32(v);
        else if (isIntegral(a.Type))
            v = toS32(v);
        else
            v = toF32(v);
        a.Values[i] = v;
    }
}

void setText(SAttribute& a, const c8* text)
{
    if (!text)
        text = "";
    switch (a.Type)
    {
    case EAT_STRING:
    case EAT_ENUM:
        a.Text = text;
        return;
    case EAT_BOOL:
        a.Values[0] = std::strcmp(text, "true") == 0 ? 1.0 : 0.0;
        return;
    case EAT_COLOR:
        a.Values[0] = static_cast<f64>(std::strtoul(text, nullptr, 16) & 0xFFFFFFFFul);
        return;
    default:
    {
        f64 values[16];
        const u32 n = parseNumbers(text, values, 16);
        setComponents(a, values, n);
        return;
    }
    }
}

// Typed setters: the attribute keeps its own type and takes the value converted.

void setInt(SAttribute& a, s32 value)
{
    const f64 v = value;
    setComponents(a, &v, 1);
}

void setFloat(SAttribute& a, f32 value)
{
    const f64 v = value;
    setComponents(a, &v, 1);
}

void setString(SAttribute& a, const c8* value)
{
    setText(a, value);
}

void setBool(SAttribute& a, bool value)
{
    if (a.Type == EAT_STRING || a.Type == EAT_ENUM)
    {
        a.Text = value ? "true" : "false";
        return;
    }
    const f64 v = value ? 1.0 : 0.0;
    setComponents(a, &v, 1);
}

void setColor(SAttribute& a, video::SColor value)
{
    if (a.Type == EAT_COLORF)
    {
        const video::SColorf c(value);
        const f64 v[4] = {c.r, c.g, c.b, c.a};
        setComponents(a, v, 4);
        return;
    }
    const f64 word = value.toA8R8G8B8();
    if (a.Type == EAT_STRING)
    {
        a.Values[0] = word;
        const E_ATTRIBUTE_TYPE keep = a.Type;
        a.Type = EAT_COLOR;
        a.Text = getString(a);
        a.Type = keep;
        return;
    }
    setComponents(a, &word, 1);
}

void setColorf(SAttribute& a, video::SColorf value)
{
    if (a.Type == EAT_COLOR)
    {
        a.Values[0] = value.toSColor().toA8R8G8B8();
        return;
    }
    const f64 v[4] = {value.r, value.g, value.b, value.a};
    setComponents(a, v, 4);
}

void setQuaternion(SAttribute& a, const core::quaternion& value);

void setVector3d(SAttribute& a, const core::vector3df& value)
{
    if (a.Type == EAT_QUATERNION)
    {
        // A vector stored into a rotation is Euler angles in degrees.
        const core::quaternion q(value * core::DEGTORAD);
        const f64 v[4] = {q.X, q.Y, q.Z, q.W};
        setComponents(a, v, 4);
        return;
    }
    const f64 v[3] = {value.X, value.Y, value.Z};
    setComponents(a, v, 3);
}

void setPosition2d(SAttribute& a, const core::position2di& value)
{
    const f64 v[2] = {static_cast<f64>(value.X), static_cast<f64>(value.Y)};
    setComponents(a, v, 2);
}

void setDimension2d(SAttribute& a, const core::dimension2di& value)
{
    const f64 v[2] = {static_cast<f64>(value.Width), static_cast<f64>(value.Height)};
    setComponents(a, v, 2);
}

void setRect(SAttribute& a, const core::recti& value)
{
    const f64 v[4] = {static_cast<f64>(value.UpperLeftCorner.X), static_cast<f64>(value.UpperLeftCorner.Y),
                      static_cast<f64>(value.LowerRightCorner.X), static_cast<f64>(value.LowerRightCorner.Y)};
    setComponents(a, v, 4);
}

void setMatrix(SAttribute& a, const core::CMatrix4& value)
{
    if (a.Type == EAT_QUATERNION)
    {
        setQuaternion(a, core::quaternion(value));
        return;
    }
    f64 v[16];
    for (u32 i = 0; i < 16; ++i)
        v[i] = value[i];
    setComponents(a, v, 16);
}

void setQuaternion(SAttribute& a, const core::quaternion& value)
{
    if (a.Type == EAT_VECTOR3D)
    {
        core::vector3df euler;
        value.toEuler(euler);
        setVector3d(a, euler * core::RADTODEG);
        return;
    }
    if (a.Type == EAT_MATRIX)
    {
        setMatrix(a, value.getMatrix());
        return;
    }
    const f64 v[4] = {value.X, value.Y, value.Z, value.W};
    setComponents(a, v, 4);
}

void setBox3d(SAttribute& a, const core::aabbox3df& value)
{
    const f64 v[6] = {value.MinEdge.X, value.MinEdge.Y, value.MinEdge.Z,
                      value.MaxEdge.X, value.MaxEdge.Y, value.MaxEdge.Z};
    setComponents(a, v, 6);
}

void setTexture(SAttribute& a, video::ITexture* value)
{
    if (a.Type == EAT_TEXTURE)
        a.Texture = value;
}

// Typed getters: the attribute's value converted to the type asked for.

s32 getInt(const SAttribute& a)
{
    f64 c[16];
    components(a, c);
    return a.Type == EAT_COLOR ? static_cast<s32>(toU32(c[0])) : toS32(c[0]);
}

f32 getFloat(const SAttribute& a)
{
    f64 c[16];
    components(a, c);
    return toF32(c[0]);
}

bool getBool(const SAttribute& a)
{
    if (a.Type == EAT_STRING || a.Type == EAT_ENUM)
        return a.Text == "true";
    f64 c[16];
    components(a, c);
    return c[0] != 0.0;
}

video::SColor getColor(const SAttribute& a)
{
    if (a.Type == EAT_COLORF)
        return video::SColorf(toF32(a.Values[0]), toF32(a.Values[1]),
                              toF32(a.Values[2]), toF32(a.Values[3]))
            .toSColor();
    if (a.Type == EAT_STRING)
        return video::SColor::fromA8R8G8B8(static_cast<u32>(std::strtoul(a.Text.c_str(), nullptr, 16)));
    f64 c[16];
    components(a, c);
    return video::SColor::fromA8R8G8B8(toU32(c[0]));
}

video::SColorf getColorf(const SAttribute& a)
{
    if (a.Type == EAT_COLOR)
        return video::SColorf(getColor(a));
    f64 c[16];
    const u32 n = components(a, c);
    return video::SColorf(toF32(c[0]), toF32(c[1]), toF32(c[2]),
                          n >= 4 ? toF32(c[3]) : 1.0f);
}

core::vector3df getVector3d(const SAttribute& a)
{
    if (a.Type == EAT_QUATERNION)
    {
        core::vector3df euler;
        core::quaternion(toF32(a.Values[0]), toF32(a.Values[1]),
                         toF32(a.Values[2]), toF32(a.Values[3]))
            .toEuler(euler);
        return euler * core::RADTODEG;
    }
    f64 c[16];
    components(a, c);
    return core::vector3df(toF32(c[0]), toF32(c[1]), toF32(c[2]));
}

core::position2di getPosition2d(const SAttribute& a)
{
    f64 c[16];
    components(a, c);
    return core::position2di(toS32(c[0]), toS32(c[1]));
}

core::dimension2di getDimension2d(const SAttribute& a)
{
    f64 c[16];
    components(a, c);
    return core::dimension2di(toS32(c[0]), toS32(c[1]));
}

core::recti getRect(const SAttribute& a)
{
    f64 c[16];
    components(a, c);
    return core::recti(toS32(c[0]), toS32(c[1]), toS32(c[2]), toS32(c[3]));
}

core::quaternion getQuaternion(const SAttribute& a)
{
    if (a.Type == EAT_VECTOR3D)
        return core::quaternion(getVector3d(a) * core::DEGTORAD);
    f64 c[16];
    const u32 n = components(a, c);
    if (a.Type == EAT_MATRIX)
    {
        core::CMatrix4 m;
        for (u32 i = 0; i < 16; ++i)
            m[i] = toF32(c[i]);
        return core::quaternion(m);
    }
    if (n < 4)
        return core::quaternion();
    return core::quaternion(toF32(c[0]), toF32(c[1]), toF32(c[2]),
                            toF32(c[3]));
}

core::CMatrix4 getMatrix(const SAttribute& a)
{
    if (a.Type == EAT_QUATERNION)
        return getQuaternion(a).getMatrix();
    f64 c[16];
    if (components(a, c) < 16)
        return core::CMatrix4();
    core::CMatrix4 m;
    for (u32 i = 0; i < 16; ++i)
        m[i] = toF32(c[i]);
    return m;
}

core::aabbox3df getBox3d(const SAttribute& a)
{
    f64 c[16];
    components(a, c);
    return core::aabbox3df(
        core::vector3df(toF32(c[0]), toF32(c[1]), toF32(c[2])),
        core::vector3df(toF32(c[3]), toF32(c[4]), toF32(c[5])));
}

video::ITexture* getTexture(const SAttribute& a)
{
    return a.Type == EAT_TEXTURE ? a.Texture : nullptr;
}

void setLiterals(SAttribute& a, const c8* const* literals)
{
    a.Literals.clear();
    for (u32 i = 0; literals && literals[i]; ++i)
        a.Literals.push_back(core::stringc(literals[i]));
}

} // namespace

CAttributes::CAttributes(video::IVideoDriver* driver)
    : m_driver(driver)
{
    setDebugName("CAttributes");
    if (m_driver)
        m_driver->grab();
}

CAttributes::~CAttributes()
{
    clear();
    if (m_driver)
        m_driver->drop();
}

const c8* CAttributes::getTypeString(E_ATTRIBUTE_TYPE type)
{
    const u32 index = static_cast<u32>(type);
    return index < sizeof(g_typeStrings) / sizeof(g_typeStrings[0]) ? g_typeStrings[index] : "unknown";
}

void CAttributes::clear()
{
    for (u32 i = 0; i < m_attributes.size(); ++i)
        delete m_attributes[i];
    m_attributes.clear();
}

CAttributes::SAttribute* CAttributes::append(const c8* name, E_ATTRIBUTE_TYPE type)
{
    if (!name)
        return nullptr;
    SAttribute* a = new (EMH_DEFAULT) SAttribute;
    if (!a)
        return nullptr;
    a->Name = name;
    a->Type = type;
    if (type == EAT_QUATERNION)
        a->Values[3] = 1.0;
    m_attributes.push_back(a);
    return a;
}

CAttributes::SAttribute* CAttributes::find(const c8* name) const
{
    const s32 index = findAttribute(name);
    return index < 0 ? nullptr : m_attributes[static_cast<u32>(index)];
}

CAttributes::SAttribute* CAttributes::at(s32 index) const
{
    return (index >= 0 && static_cast<u32>(index) < m_attributes.size()) ? m_attributes[static_cast<u32>(index)]
                                                                          : nullptr;
}

s32 CAttributes::findAttribute(const c8* name) const
{
    if (!name)
        return -1;
    for (u32 i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i]->Name == name)
            return static_cast<s32>(i);
    return -1;
}

const c8* CAttributes::getAttributeName(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? a->Name.c_str() : nullptr;
}

E_ATTRIBUTE_TYPE CAttributes::getAttributeType(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? a->Type : EAT_UNKNOWN;
}

E_ATTRIBUTE_TYPE CAttributes::getAttributeType(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? a->Type : EAT_UNKNOWN;
}

const c8* CAttributes::getAttributeTypeString(const c8* name) const
{
    return getTypeString(getAttributeType(name));
}

const c8* CAttributes::getAttributeTypeString(s32 index) const
{
    return getTypeString(getAttributeType(index));
}

void CAttributes::addInt(const c8* name, s32 value)
{
    if (SAttribute* a = append(name, EAT_INT))
        setInt(*a, value);
}

void CAttributes::setAttribute(const c8* name, s32 value)
{
    if (SAttribute* a = find(name))
        setInt(*a, value);
    else
        addInt(name, value);
}

void CAttributes::setAttribute(s32 index, s32 value)
{
    if (SAttribute* a = at(index))
        setInt(*a, value);
}

s32 CAttributes::getAttributeAsInt(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getInt(*a) : s32(0);
}

s32 CAttributes::getAttributeAsInt(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getInt(*a) : s32(0);
}

void CAttributes::addFloat(const c8* name, f32 value)
{
    if (SAttribute* a = append(name, EAT_FLOAT))
        setFloat(*a, value);
}

void CAttributes::setAttribute(const c8* name, f32 value)
{
    if (SAttribute* a = find(name))
        setFloat(*a, value);
    else
        addFloat(name, value);
}

void CAttributes::setAttribute(s32 index, f32 value)
{
    if (SAttribute* a = at(index))
        setFloat(*a, value);
}

f32 CAttributes::getAttributeAsFloat(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getFloat(*a) : 0.0f;
}

f32 CAttributes::getAttributeAsFloat(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getFloat(*a) : 0.0f;
}

void CAttributes::addString(const c8* name, const c8* value)
{
    if (SAttribute* a = append(name, EAT_STRING))
        setString(*a, value);
}

void CAttributes::setAttribute(const c8* name, const c8* value)
{
    if (SAttribute* a = find(name))
        setString(*a, value);
    else
        addString(name, value);
}

void CAttributes::setAttribute(s32 index, const c8* value)
{
    if (SAttribute* a = at(index))
        setString(*a, value);
}

core::stringc CAttributes::getAttributeAsString(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getString(*a) : core::stringc();
}

core::stringc CAttributes::getAttributeAsString(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getString(*a) : core::stringc();
}

void CAttributes::addBool(const c8* name, bool value)
{
    if (SAttribute* a = append(name, EAT_BOOL))
        setBool(*a, value);
}

void CAttributes::setAttribute(const c8* name, bool value)
{
    if (SAttribute* a = find(name))
        setBool(*a, value);
    else
        addBool(name, value);
}

void CAttributes::setAttribute(s32 index, bool value)
{
    if (SAttribute* a = at(index))
        setBool(*a, value);
}

bool CAttributes::getAttributeAsBool(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getBool(*a) : false;
}

bool CAttributes::getAttributeAsBool(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getBool(*a) : false;
}

void CAttributes::addColor(const c8* name, video::SColor value)
{
    if (SAttribute* a = append(name, EAT_COLOR))
        setColor(*a, value);
}

void CAttributes::setAttribute(const c8* name, video::SColor value)
{
    if (SAttribute* a = find(name))
        setColor(*a, value);
    else
        addColor(name, value);
}

void CAttributes::setAttribute(s32 index, video::SColor value)
{
    if (SAttribute* a = at(index))
        setColor(*a, value);
}

video::SColor CAttributes::getAttributeAsColor(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getColor(*a) : video::SColor(0);
}

video::SColor CAttributes::getAttributeAsColor(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getColor(*a) : video::SColor(0);
}

void CAttributes::addColorf(const c8* name, video::SColorf value)
{
    if (SAttribute* a = append(name, EAT_COLORF))
        setColorf(*a, value);
}

void CAttributes::setAttribute(const c8* name, video::SColorf value)
{
    if (SAttribute* a = find(name))
        setColorf(*a, value);
    else
        addColorf(name, value);
}

void CAttributes::setAttribute(s32 index, video::SColorf value)
{
    if (SAttribute* a = at(index))
        setColorf(*a, value);
}

video::SColorf CAttributes::getAttributeAsColorf(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getColorf(*a) : video::SColorf();
}

video::SColorf CAttributes::getAttributeAsColorf(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getColorf(*a) : video::SColorf();
}

void CAttributes::addVector3d(const c8* name, const core::vector3df& value)
{
    if (SAttribute* a = append(name, EAT_VECTOR3D))
        setVector3d(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::vector3df& value)
{
    if (SAttribute* a = find(name))
        setVector3d(*a, value);
    else
        addVector3d(name, value);
}

void CAttributes::setAttribute(s32 index, const core::vector3df& value)
{
    if (SAttribute* a = at(index))
        setVector3d(*a, value);
}

core::vector3df CAttributes::getAttributeAsVector3d(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getVector3d(*a) : core::vector3df();
}

core::vector3df CAttributes::getAttributeAsVector3d(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getVector3d(*a) : core::vector3df();
}

void CAttributes::addPosition2d(const c8* name, const core::position2di& value)
{
    if (SAttribute* a = append(name, EAT_POSITION2D))
        setPosition2d(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::position2di& value)
{
    if (SAttribute* a = find(name))
        setPosition2d(*a, value);
    else
        addPosition2d(name, value);
}

void CAttributes::setAttribute(s32 index, const core::position2di& value)
{
    if (SAttribute* a = at(index))
        setPosition2d(*a, value);
}

core::position2di CAttributes::getAttributeAsPosition2d(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getPosition2d(*a) : core::position2di();
}

core::position2di CAttributes::getAttributeAsPosition2d(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getPosition2d(*a) : core::position2di();
}

void CAttributes::addDimension2d(const c8* name, const core::dimension2di& value)
{
    if (SAttribute* a = append(name, EAT_DIMENSION2D))
        setDimension2d(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::dimension2di& value)
{
    if (SAttribute* a = find(name))
        setDimension2d(*a, value);
    else
        addDimension2d(name, value);
}

void CAttributes::setAttribute(s32 index, const core::dimension2di& value)
{
    if (SAttribute* a = at(index))
        setDimension2d(*a, value);
}

core::dimension2di CAttributes::getAttributeAsDimension2d(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getDimension2d(*a) : core::dimension2di();
}

core::dimension2di CAttributes::getAttributeAsDimension2d(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getDimension2d(*a) : core::dimension2di();
}

void CAttributes::addRect(const c8* name, const core::recti& value)
{
    if (SAttribute* a = append(name, EAT_RECT))
        setRect(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::recti& value)
{
    if (SAttribute* a = find(name))
        setRect(*a, value);
    else
        addRect(name, value);
}

void CAttributes::setAttribute(s32 index, const core::recti& value)
{
    if (SAttribute* a = at(index))
        setRect(*a, value);
}

core::recti CAttributes::getAttributeAsRect(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getRect(*a) : core::recti();
}

core::recti CAttributes::getAttributeAsRect(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getRect(*a) : core::recti();
}

void CAttributes::addMatrix(const c8* name, const core::CMatrix4& value)
{
    if (SAttribute* a = append(name, EAT_MATRIX))
        setMatrix(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::CMatrix4& value)
{
    if (SAttribute* a = find(name))
        setMatrix(*a, value);
    else
        addMatrix(name, value);
}

void CAttributes::setAttribute(s32 index, const core::CMatrix4& value)
{
    if (SAttribute* a = at(index))
        setMatrix(*a, value);
}

core::CMatrix4 CAttributes::getAttributeAsMatrix(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getMatrix(*a) : core::CMatrix4();
}

core::CMatrix4 CAttributes::getAttributeAsMatrix(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getMatrix(*a) : core::CMatrix4();
}

void CAttributes::addQuaternion(const c8* name, const core::quaternion& value)
{
    if (SAttribute* a = append(name, EAT_QUATERNION))
        setQuaternion(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::quaternion& value)
{
    if (SAttribute* a = find(name))
        setQuaternion(*a, value);
    else
        addQuaternion(name, value);
}

void CAttributes::setAttribute(s32 index, const core::quaternion& value)
{
    if (SAttribute* a = at(index))
        setQuaternion(*a, value);
}

core::quaternion CAttributes::getAttributeAsQuaternion(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getQuaternion(*a) : core::quaternion();
}

core::quaternion CAttributes::getAttributeAsQuaternion(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getQuaternion(*a) : core::quaternion();
}

void CAttributes::addBox3d(const c8* name, const core::aabbox3df& value)
{
    if (SAttribute* a = append(name, EAT_BBOX))
        setBox3d(*a, value);
}

void CAttributes::setAttribute(const c8* name, const core::aabbox3df& value)
{
    if (SAttribute* a = find(name))
        setBox3d(*a, value);
    else
        addBox3d(name, value);
}

void CAttributes::setAttribute(s32 index, const core::aabbox3df& value)
{
    if (SAttribute* a = at(index))
        setBox3d(*a, value);
}

core::aabbox3df CAttributes::getAttributeAsBox3d(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getBox3d(*a) : core::aabbox3df(core::vector3df(), core::vector3df());
}

core::aabbox3df CAttributes::getAttributeAsBox3d(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getBox3d(*a) : core::aabbox3df(core::vector3df(), core::vector3df());
}

void CAttributes::addTexture(const c8* name, video::ITexture* value)
{
    if (SAttribute* a = append(name, EAT_TEXTURE))
        setTexture(*a, value);
}

void CAttributes::setAttribute(const c8* name, video::ITexture* value)
{
    if (SAttribute* a = find(name))
        setTexture(*a, value);
    else
        addTexture(name, value);
}

void CAttributes::setAttribute(s32 index, video::ITexture* value)
{
    if (SAttribute* a = at(index))
        setTexture(*a, value);
}

video::ITexture* CAttributes::getAttributeAsTexture(const c8* name) const
{
    const SAttribute* a = find(name);
    return a ? getTexture(*a) : nullptr;
}

video::ITexture* CAttributes::getAttributeAsTexture(s32 index) const
{
    const SAttribute* a = at(index);
    return a ? getTexture(*a) : nullptr;
}

void CAttributes::addEnum(const c8* name, const c8* enumValue, const c8* const* literals)
{
    if (SAttribute* a = append(name, EAT_ENUM))
    {
        setLiterals(*a, literals);
        setText(*a, enumValue);
    }
}

void CAttributes::addEnum(const c8* name, s32 enumValue, const c8* const* literals)
{
    if (SAttribute* a = append(name, EAT_ENUM))
    {
        setLiterals(*a, literals);
        setInt(*a, enumValue);
    }
}

void CAttributes::setAttribute(const c8* name, const c8* enumValue, const c8* const* literals)
{
    SAttribute* a = find(name);
    if (!a)
    {
        addEnum(name, enumValue, literals);
        return;
    }
    if (a->Type == EAT_ENUM)
        setLiterals(*a, literals);
    setText(*a, enumValue);
}

void CAttributes::setAttribute(s32 index, const c8* enumValue, const c8* const* literals)
{
    SAttribute* a = at(index);
    if (!a)
        return;
    if (a->Type == EAT_ENUM)
        setLiterals(*a, literals);
    setText(*a, enumValue);
}

const c8* CAttributes::getAttributeAsEnumeration(const c8* name) const
{
    return getAttributeAsEnumeration(findAttribute(name));
}

const c8* CAttributes::getAttributeAsEnumeration(s32 index) const
{
    const SAttribute* a = at(index);
    // Only text attributes have a literal that outlives this call.
    return (a && (a->Type == EAT_ENUM || a->Type == EAT_STRING)) ? a->Text.c_str() : "";
}

s32 CAttributes::getAttributeAsEnumeration(const c8* name, const c8* const* literals) const
{
    return getAttributeAsEnumeration(findAttribute(name), literals);
}

s32 CAttributes::getAttributeAsEnumeration(s32 index, const c8* const* literals) const
{
    const SAttribute* a = at(index);
    if (!a || !literals)
        return -1;
    const core::stringc text = getString(*a);
    s32 count = 0;
    for (; literals[count]; ++count)
        if (text == literals[count])
            return count;
    // A number names a literal by its position.
    if (a->Type == EAT_INT)
    {
        const s32 value = getInt(*a);
        if (value >= 0 && value < count)
            return value;
    }
    return -1;
}

void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(const c8* name,
                                                               core::array<core::stringc>& out) const
{
    out.clear();
    const SAttribute* a = find(name);
    if (a && a->Type == EAT_ENUM)
        out = a->Literals;
}

// --- XML ------------------------------------------------------------------------------------------------------------

namespace
{

const wchar_t* const DefaultElementName = L"attributes";

bool sameName(const wchar_t* a, const wchar_t* b)
{
    return a && b && std::wcscmp(a, b) == 0;
}

} // namespace

bool CAttributes::read(IXMLReader* reader, bool readCurrentElementOnly, const wchar_t* elementName)
{
    if (!reader)
        return false;
    clear();
    const wchar_t* element = elementName ? elementName : DefaultElementName;
    const auto onElement = [&] { return reader->getNodeType() == EXN_ELEMENT && sameName(reader->getNodeName(), element); };
    if (!onElement())
    {
        if (readCurrentElementOnly)
            return false;
        bool found = false;
        while (!found && reader->read())
            found = onElement();
        if (!found)
            return false;
    }

    // "<attributes/>" has no end of its own: reading on would take the elements after it as values.
    if (reader->isEmptyElement())
        return true;

    // Values are empty elements; anything else inside is walked over, so that only the element's own end ends it.
    u32 open = 0;
    while (reader->read())
    {
        switch (reader->getNodeType())
        {
        case EXN_ELEMENT:
            readValue(reader);
            if (!reader->isEmptyElement())
                ++open;
            break;
        case EXN_ELEMENT_END:
            if (open == 0)
                return true;
            --open;
            break;
        default:
            break;
        }
    }
    return false;
}

void CAttributes::readValue(IXMLReader* reader)
{
    const std::string type = platform::Utf8FromWide(reader->getNodeName());
    E_ATTRIBUTE_TYPE found = EAT_UNKNOWN;
    for (u32 i = 0; i < sizeof(g_typeStrings) / sizeof(g_typeStrings[0]); ++i)
        if (type == g_typeStrings[i])
            found = static_cast<E_ATTRIBUTE_TYPE>(i);
    if (found == EAT_UNKNOWN)
        return;

    const std::string name = platform::Utf8FromWide(reader->getAttributeValueSafe(L"name"));
    const std::string value = platform::Utf8FromWide(reader->getAttributeValueSafe(L"value"));
    if (found == EAT_TEXTURE)
    {
        // Textures are named by file; an empty name is no texture.
        addTexture(name.c_str(), m_driver && !value.empty() ? m_driver->getTexture(value.c_str()) : nullptr);
        return;
    }
    // The literals of an enumeration are the reader's to know; the file keeps only the chosen one.
    if (found == EAT_ENUM)
    {
        addEnum(name.c_str(), value.c_str(), nullptr);
        return;
    }
    if (SAttribute* a = append(name.c_str(), found))
        setText(*a, value.c_str());
}

bool CAttributes::write(IXMLWriter* writer, bool writeXMLHeader, const wchar_t* elementName)
{
    if (!writer)
        return false;
    if (writeXMLHeader)
        writer->writeXMLHeader();
    const wchar_t* element = elementName ? elementName : DefaultElementName;
    writer->writeElement(element, false);
    writer->writeLineBreak();
    for (u32 i = 0; i < m_attributes.size(); ++i)
    {
        const SAttribute& a = *m_attributes[i];
        const core::stringc text =
            a.Type == EAT_TEXTURE ? (a.Texture ? a.Texture->getName() : core::stringc()) : getString(a);
        const std::wstring type = platform::WideFromUtf8(getTypeString(a.Type));
        const std::wstring name = platform::WideFromUtf8(a.Name.c_str());
        const std::wstring value = platform::WideFromUtf8(text.c_str());
        writer->writeElement(type.c_str(), true, L"name", name.c_str(), L"value", value.c_str());
        writer->writeLineBreak();
    }
    writer->writeClosingTag(element);
    writer->writeLineBreak();
    return true;
}

} // namespace io
} // namespace irr
