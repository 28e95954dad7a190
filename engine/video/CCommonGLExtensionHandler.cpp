/*
 * Finds out what the GL context can do and keeps the answers for the driver. initExtensions does
 * the work and needs a current context: it reads the version, turns the extension string into
 * bits, then derives the flags and limits. Only extensions in a small name table get a bit; a few
 * others are searched for directly in the string. The feature queries rest on those bits, so they
 * give useful answers only after initExtensions has run.
 */
#include "engine/video/CCommonGLExtensionHandler.h"

#include "engine/os/Printer.h"
#include "engine/video/SGLFunctions.h"
#include "engine/video/SMaterial.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{
// Ties a bit number in ExtensionBits to the extension's exact name. The table serves both
// directions: getFeatureName looks up by number, parseExtensionList by name.
struct SFeatureName
{
    u32 Number;
    const c8* Name;
};

// The entries of the extension table that the driver reads, by their numbers.
constexpr SFeatureName FeatureNames[] = {
    {CCommonGLExtensionHandler::IRR_ARB_multisample, "GL_ARB_multisample"},
    {CCommonGLExtensionHandler::IRR_ARB_point_sprite, "GL_ARB_point_sprite"},
    {CCommonGLExtensionHandler::IRR_ARB_texture_non_power_of_two, "GL_ARB_texture_non_power_of_two"},
    {CCommonGLExtensionHandler::IRR_EXT_framebuffer_object, "GL_EXT_framebuffer_object"},
    {CCommonGLExtensionHandler::IRR_EXT_texture_filter_anisotropic, "GL_EXT_texture_filter_anisotropic"},
    {CCommonGLExtensionHandler::IRR_OES_framebuffer_object, "GL_OES_framebuffer_object"},
    {CCommonGLExtensionHandler::IRR_OES_matrix_palette, "GL_OES_matrix_palette"},
    {CCommonGLExtensionHandler::IRR_OES_point_sprite, "GL_OES_point_sprite"},
    {CCommonGLExtensionHandler::IRR_OES_texture_npot, "GL_OES_texture_npot"},
};

// Valid as a query only where anisotropic filtering is supported, so initExtensions checks that
// extension before using it.
constexpr GLenum MaxTextureMaxAnisotropy = 0x84FF;
} // namespace

CCommonGLExtensionHandler::CCommonGLExtensionHandler() = default;

// Returns null for a number that has no entry in the table, so callers must be ready for that.
const c8* CCommonGLExtensionHandler::getFeatureName(u32 feature)
{
    for (const SFeatureName& entry : FeatureNames)
    {
        if (entry.Number == feature)
            return entry.Name;
    }
    return nullptr;
}

// Turns the version in a GL string into major * 100 plus a minor part: "1.5" gives 105 and "1.0"
// gives 100. Returns 0 for null, for text without a dot and for a dot in first place.
u32 CCommonGLExtensionHandler::parseVersion(const c8* text)
{
    if (!text)
        return 0;
    const c8* dot = std::strchr(text, '.');
    if (!dot || dot == text)
        return 0;
    // Starts one character before the first dot, which skips any words in front such as "OpenGL
    // ES-CM". The number runs to the next blank or to the end of the text.
    const c8* start = dot - 1;
    const c8* end = std::strchr(start, ' ');
    const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
    c8 number[32] = {};
    // Copies at most 31 characters, so the zeroed buffer keeps its terminator for strtof.
    std::memcpy(number, start, length < sizeof number - 1 ? length : sizeof number - 1);
    const f32 v = std::strtof(number, nullptr);
    const f32 whole = std::floor(v);
    return static_cast<u32>(whole * 100.0f + std::ceil((v - whole) * 10.0f));
}

// Splits the list at blanks and sets a bit for each name found in the table. It only adds bits and
// clears none. A null list changes nothing.
void CCommonGLExtensionHandler::parseExtensionList(const c8* list)
{
    if (!list)
        return;
    // Every name counts, the last one too although no blank follows it.
    const c8* p = list;
    while (*p)
    {
        while (*p == ' ')
            ++p;
        const c8* end = p;
        while (*end && *end != ' ')
            ++end;
        const size_t length = static_cast<size_t>(end - p);
        // Trailing blanks leave an empty name here, which is skipped before the outer loop ends.
        if (length)
        {
            for (const SFeatureName& entry : FeatureNames)
            {
                // The length test comes first so that a name which is merely the beginning of a
                // longer one does not match.
                if (std::strlen(entry.Name) == length && std::strncmp(entry.Name, p, length) == 0)
                {
                    // The upper part of the number picks the 32-bit word, the low five bits the
                    // place in it: 37 goes to word 1, bit 5.
                    ExtensionBits[entry.Number >> 5] |= 1u << (entry.Number & 31);
                    break;
                }
            }
        }
        p = end;
    }
}

// Looks for a whole name in the list, for extensions that have no table entry. A null list or an
// empty name gives false.
bool CCommonGLExtensionHandler::hasExtensionName(const c8* list, const c8* name)
{
    if (!list || !name || !*name)
        return false;
    const size_t length = std::strlen(name);
    // strstr also hits inside longer names, so a hit counts only between blanks or the ends of the
    // list. After a false hit the search goes on one character further, since the real name may
    // still follow.
    for (const c8* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[length] == 0 || p[length] == ' '))
            return true;
    return false;
}

void CCommonGLExtensionHandler::initExtensions(SGLFunctions& gl, bool stencilBuffer)
{
    const c8* version = reinterpret_cast<const c8*>(gl.GetString(GL_VERSION));
    GLVersion = parseVersion(version ? version : "");
    if (GLVersion > 100)
        os::Printer::log("OpenGL|ES driver version is 1.1 or better.", ELL_INFORMATION);
    else
        os::Printer::log("OpenGL|ES driver version is not 1.1 or better.", ELL_WARNING);

    const c8* extensions = reinterpret_cast<const c8*>(gl.GetString(GL_EXTENSIONS));
    parseExtensionList(extensions);
    HasPVRTC = hasExtensionName(extensions, "GL_IMG_texture_compression_pvrtc");
    HasPackedDepthStencil = hasExtensionName(extensions, "GL_OES_packed_depth_stencil") ||
                            hasExtensionName(extensions, "GL_EXT_packed_depth_stencil");

    // Must come after parseExtensionList, which sets the bits behind these queries.
    HasMultisample = queryOpenGLFeature(IRR_ARB_multisample);
    HasAnisotropicFilter = queryOpenGLFeature(IRR_EXT_texture_filter_anisotropic);
    HasStencil = stencilBuffer;

    GLint units = 1;
    gl.GetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Keeps the count between 1 and MATERIAL_MAX_TEXTURES, so material layers and units can share
    // an index. An answer of 0 or less counts as 1.
    TextureUnitCount = units < static_cast<GLint>(MATERIAL_MAX_TEXTURES) ? static_cast<u32>(units > 0 ? units : 1)
                                                                         : MATERIAL_MAX_TEXTURES;
    GLint lights = 1;
    gl.GetIntegerv(GL_MAX_LIGHTS, &lights);
    LightCount = lights > 0 ? static_cast<u32>(lights) : 0;

    if (HasAnisotropicFilter)
        gl.GetFloatv(MaxTextureMaxAnisotropy, &AnisotropyLimit);

    // Both stay 0 without the matrix palette extension, as GL knows these two queries only where
    // it is present.
    PaletteMatrixCount = 0;
    VertexUnitCount = 0;
    if (queryOpenGLFeature(IRR_OES_matrix_palette))
    {
        GLint value = 0;
        gl.GetIntegerv(GL_MAX_PALETTE_MATRICES_OES, &value);
        PaletteMatrixCount = static_cast<u32>(value);
        value = 0;
        gl.GetIntegerv(GL_MAX_VERTEX_UNITS_OES, &value);
        VertexUnitCount = static_cast<u32>(value);
    }
}

bool CCommonGLExtensionHandler::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    switch (feature)
    {
    case EVDF_RENDER_TO_TARGET:
    case EVDF_MULTITEXTURE:
    case EVDF_BILINEAR_FILTER:
    case EVDF_MIP_MAP:
    case EVDF_VERTEX_BUFFER_OBJECT:
        return true;
    // The desktop and the ES extension offer the same ability under different names, so either one
    // is enough. The framebuffer case below works the same way.
    case EVDF_TEXTURE_NPOT:
        return queryOpenGLFeature(IRR_ARB_texture_non_power_of_two) || queryOpenGLFeature(IRR_OES_texture_npot);
    case EVDF_FRAMEBUFFER_OBJECT:
        return queryOpenGLFeature(IRR_EXT_framebuffer_object) || queryOpenGLFeature(IRR_OES_framebuffer_object);
    default:
        return false;
    }
}

} // namespace video
} // namespace irr
