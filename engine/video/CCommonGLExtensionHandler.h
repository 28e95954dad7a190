// The capability record of the GL driver: the GL version and extension list read once at set-up, the limits the
// driver asks for, and the shadows of the active and client-active texture units.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/video/EDriverFeatures.h"

#include <GLES/gl.h>

namespace irr
{
namespace video
{

struct SGLFunctions;

class CCommonGLExtensionHandler
{
public:
    //! Numbers of the extensions the driver reads, as positions in the extension name table.
    enum EOpenGLFeatures
    {
        IRR_ARB_multisample = 29,
        IRR_ARB_point_sprite = 34,
        IRR_ARB_texture_non_power_of_two = 50,
        IRR_EXT_framebuffer_object = 100,
        IRR_EXT_texture_filter_anisotropic = 143,
        IRR_OES_framebuffer_object = 312,
        IRR_OES_matrix_palette = 314,
        IRR_OES_point_sprite = 316,
        IRR_OES_texture_npot = 339,
        IRR_OpenGL_Feature_Count = 357
    };

    //! The driver always selects texture units with glActiveTexture.
    static constexpr bool MultiTextureExtension = true;

    CCommonGLExtensionHandler();

    //! Reads the version, the extension list and the limits; needs a current context.
    void initExtensions(SGLFunctions& gl, bool stencilBuffer);
    //! Sets the bit of every name of list (names separated by blanks) that the table knows.
    void parseExtensionList(const c8* list);
    //! The version number of a GL_VERSION text: 1.1 gives 102 (see initExtensions).
    static u32 parseVersion(const c8* text);
    //! Whether list (names separated by blanks) holds name as a whole word.
    static bool hasExtensionName(const c8* list, const c8* name);

    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const;
    bool queryOpenGLFeature(u32 feature) const
    {
        return feature < IRR_OpenGL_Feature_Count && (ExtensionBits[feature >> 5] >> (feature & 31)) & 1u;
    }
    //! The name of a table entry, or null for an entry the driver does not read.
    static const c8* getFeatureName(u32 feature);

    u32 getTextureUnitCount() const { return TextureUnitCount; }
    u32 getLightCount() const { return LightCount; }
    u32 getGLVersion() const { return GLVersion; }
    f32 getAnisotropyLimit() const { return AnisotropyLimit; }
    bool hasAnisotropicFilter() const { return HasAnisotropicFilter; }
    //! GL samples PVRTC compressed textures itself (GL_IMG_texture_compression_pvrtc).
    bool hasPVRTCCompression() const { return HasPVRTC; }
    //! Combined depth and stencil textures (GL_OES_packed_depth_stencil or GL_EXT_packed_depth_stencil).
    bool hasPackedDepthStencil() const { return HasPackedDepthStencil; }
    //! The texture unit glActiveTexture last selected, counted from 0.
    u32 getActiveTextureUnit() const { return ActiveTextureUnit - GL_TEXTURE0; }
    bool hasPointSprites() const
    {
        return queryOpenGLFeature(IRR_ARB_point_sprite) || queryOpenGLFeature(IRR_OES_point_sprite);
    }

protected:
    bool HasStencil = false;
    bool HasMultisample = false;
    bool HasAnisotropicFilter = false;
    bool HasPVRTC = false;
    bool HasPackedDepthStencil = false;
    u32 TextureUnitCount = 1;
    u32 LightCount = 1;
    u32 IndexLimit = 65535;
    f32 AnisotropyLimit = 1.0f;
    u32 ClipPlaneCount = 0;
    u32 PaletteMatrixCount = 0;
    u32 VertexUnitCount = 0;
    u32 GLVersion = 0;
    GLenum ActiveTextureUnit = GL_TEXTURE0;
    GLenum ClientActiveTextureUnit = GL_TEXTURE0;
    u32 ExtensionBits[(IRR_OpenGL_Feature_Count + 31) / 32] = {};
};

} // namespace video
} // namespace irr
