// The OpenGL ES 1.1 driver: the common GL driver with its texture class, the built-in material renderers and the
// stencil shadow operations. The engine device creates it for driver type 9.
#pragma once

#include "engine/video/CCommonGLDriver.h"

namespace irr
{
namespace video
{

class COpenGLESDriver : public CCommonGLDriver
{
public:
    COpenGLESDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io, CIrrDeviceIPhoneOS* device);
    //! Removes every texture while the GL context still holds them.
    ~COpenGLESDriver() override;

    bool swapBuffers(s32 clearFlags) override;
    //! Both shadow operations need a stencil buffer (the creation parameters' flag); without it they do nothing,
    //! as in this system, whose device is created without one.
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override;
    void drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge, SColor leftDownEdge,
                           SColor rightDownEdge) override;
    E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES1_TEXTURES; }
    ITexture* createDeviceDependentTexture(IImage* image, const c8* name) override;
    ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override;
    //! An empty texture that setRenderTarget draws into (through a copy from the framebuffer when it ends).
    ITexture* createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool a,
                                             bool b) override;

protected:
    void createMaterialRenderers() override;
};

//! The driver for the context current on this thread, or null (with a log line) when none is current.
IVideoDriver* createOpenGLES1Driver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
                                    CIrrDeviceIPhoneOS* device);

} // namespace video
} // namespace irr
