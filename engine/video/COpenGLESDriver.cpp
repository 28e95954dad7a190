#include "engine/video/COpenGLESDriver.h"

#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/video/CCommonGLMaterialRenderers.h"
#include "engine/video/COpenGLESTexture.h"

namespace irr
{
namespace video
{

COpenGLESDriver::COpenGLESDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
                                 CIrrDeviceIPhoneOS* device)
    : CCommonGLDriver(params, io, device)
{
}

COpenGLESDriver::~COpenGLESDriver()
{
    deleteAllTextures();
}

bool COpenGLESDriver::swapBuffers(s32 clearFlags)
{
    return CCommonGLDriver::swapBuffers(clearFlags);
}

void COpenGLESDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
    (void)triangles;
    (void)count;
    (void)zfail;
    if (!HasStencil || count == 0)
        return;
    os::Printer::log("Stencil shadow volumes are not drawn by this driver.", ELL_WARNING);
}

void COpenGLESDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge,
                                        SColor leftDownEdge, SColor rightDownEdge)
{
    (void)clearStencilBuffer;
    (void)leftUpEdge;
    (void)rightUpEdge;
    (void)leftDownEdge;
    (void)rightDownEdge;
    if (!HasStencil)
        return;
    os::Printer::log("Stencil shadows are not drawn by this driver.", ELL_WARNING);
}

ITexture* COpenGLESDriver::createDeviceDependentTexture(IImage* image, const c8* name)
{
    if (!image)
        return nullptr;
    COpenGLESTexture* texture = new (EMH_DEFAULT) COpenGLESTexture(image, name, this);
    if (!texture->isValid())
    {
        texture->drop();
        return nullptr;
    }
    return texture;
}

ITexture* COpenGLESDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag)
{
    // "BTEX" textures come with the texture classes.
    (void)file;
    (void)name;
    (void)flag;
    return nullptr;
}

ITexture* COpenGLESDriver::createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool a,
                                                          bool b)
{
    (void)size;
    (void)name;
    (void)a;
    (void)b;
    return nullptr;
}

void COpenGLESDriver::createMaterialRenderers()
{
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID_2_LAYER(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL(this));

    IMaterialRenderer* lightmap = new (EMH_DEFAULT) CCommonGLMaterialRenderer_LIGHTMAP(this);
    for (u32 i = EMT_LIGHTMAP; i <= EMT_LIGHTMAP_LIGHTING_M4; ++i)
        addMaterialRenderer(lightmap);
    lightmap->drop();

    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_DETAIL_MAP(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SPHERE_MAP(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_REFLECTION_2_LAYER(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER(this));

    IMaterialRenderer* unsupported = new CCommonGLMaterialRenderer_UNSUPPORTED(this);
    for (u32 i = EMT_NORMAL_MAP_SOLID; i <= EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA; ++i)
        addMaterialRenderer(unsupported);
    unsupported->drop();

    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_ONETEXTURE_BLEND(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_2D_ALPHA(this));
}

IVideoDriver* createOpenGLES1Driver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
                                    CIrrDeviceIPhoneOS* device)
{
    COpenGLESDriver* driver = new (EMH_DEFAULT) COpenGLESDriver(params, io, device);
    if (!driver->initDriver(params.WindowSize, params.Vsync, params.Stencilbuffer))
    {
        driver->drop();
        return nullptr;
    }
    return driver;
}

} // namespace video
} // namespace irr
