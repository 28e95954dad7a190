/*
 * Creates the engine device, keeps pointers to its parts and passes the game's frame, drawing and
 * texture calls on to them. The constructor publishes the object in g_pIrrDevice, runs Initialize,
 * hands the device to Application and shares the file system with CNDSFile and g_irrFileSystem;
 * the destructor takes these back before it drops the device. Static methods go through
 * g_pIrrDevice, while member methods test their own pointers, so both cope with a missing driver.
 * A frame runs from BeginScene to EndScene, and m_bInScene records which of the two came last.
 */
#include "game/system/CIrrDevice.h"

#include "game/system/Application.h"
#include "game/system/CMCMaterialRenderer_CONST_COLOR.h"
#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/gui/IGUIEnvironment.h"
#include "engine/gui/IGUIStaticText.h"
#include "engine/io/CFileSystem.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/CCommonGLDriver.h"
#include "engine/video/CNullMaterialRenderer.h"
#include "engine/video/ITexture.h"
#include "engine/video/SLight.h"

#include <cmath>

CIrrDevice* g_pIrrDevice = nullptr;
irr::io::IFileSystem* g_irrFileSystem = nullptr;

namespace
{
// What the game asks of the engine: the OpenGL ES 1 driver on the portrait screen.
constexpr irr::s32 SCREEN_WIDTH = 768;
constexpr irr::s32 SCREEN_HEIGHT = 1024;

// Read only in Initialize, so a change reaches the next wrapper built and not one that already
// exists.
irr::video::E_DRIVER_TYPE g_driverType = irr::video::EDT_OGLES1;
} // namespace

void CIrrDevice::SetDriverType(irr::video::E_DRIVER_TYPE type)
{
    g_driverType = type;
}

CIrrDevice::CIrrDevice()
{
    // Set before Initialize so that code called from there or from Application::Init can already
    // use the static accessors. Each accessor still answers null until Initialize has filled its
    // member.
    g_pIrrDevice = this;
    Initialize();
    Application::GetInstance()->Init(IrrlichtDevice, 0, 0, 0, 0);
    g_irrFileSystem = FileSystem;
    CNDSFile::SetFileSystem(FileSystem);
    // Without a device there is no GUI, FPSText stays null and ShowDebugText does nothing. The
    // rectangle is given by its corners, so the text area is 480 - 370 = 110 wide and 320 - 70 =
    // 250 high, with word wrap on.
    if (GUIEnvironment)
        FPSText = GUIEnvironment->addStaticText(L"", irr::core::rect<irr::s32>(370, 70, 480, 320), false, true, nullptr,
                                                -1, false);
}

CIrrDevice::~CIrrDevice()
{
    // The shared pointers are cleared only if they still hold this wrapper's file system, so one
    // installed by somebody else since then stays in place. This comes before the drop below,
    // which may destroy the object they point to.
    if (CNDSFile::GetFileSystem() == FileSystem)
        CNDSFile::SetFileSystem(nullptr);
    if (g_irrFileSystem == FileSystem)
        g_irrFileSystem = nullptr;
    Application::GetInstance()->ForgetDevice(IrrlichtDevice);
    // Exactly one of the two is dropped. With a device, FileSystem is only borrowed from it, and
    // dropping it as well would release it twice; without one, FileSystem came from
    // createFileSystem and the reference is held here.
    if (IrrlichtDevice)
        IrrlichtDevice->drop(); // owns the file system, driver, scene manager and GUI
    else if (FileSystem)
        FileSystem->drop();
    if (g_pIrrDevice == this)
        g_pIrrDevice = nullptr;
}

void CIrrDevice::Initialize()
{
    IrrlichtDevice = irr::createDevice(g_driverType,
                                       irr::core::dimension2d<irr::s32>(SCREEN_WIDTH, SCREEN_HEIGHT), 16, false,
                                       false, false, nullptr);
    if (!IrrlichtDevice)
    {
        // Only where no OpenGL ES context can be made: the game still needs its archives and save files.
        irr::os::Printer::log("no engine device: running with a file system only", irr::ELL_WARNING);
        FileSystem = irr::io::createFileSystem();
        // There is no driver on this path, so this call only records the number for
        // GetOrthoOrientation.
        SetOrientation(1);
        return;
    }
    // The getters add no reference: these pointers live as long as the device and are not dropped
    // one by one.
    FileSystem = IrrlichtDevice->getFileSystem();
    VideoDriver = IrrlichtDevice->getVideoDriver();
    VideoDriver->setTextureFullPathMode(false);
    SceneManager = IrrlichtDevice->getSceneManager();
    GUIEnvironment = IrrlichtDevice->getGUIEnvironment();
    // Must follow the assignment of VideoDriver, or the orientation would be recorded here and
    // never reach the driver.
    SetOrientation(1);

    // Until a camera sets its own: near plane 1, vertical half angle 0.30208 radians, aspect 2:3.
    const double h = 1.0 / std::tan(0.3020762503147125);
    irr::core::CMatrix4 projection;
    projection[0] = static_cast<irr::f32>(h / 0.6666667);
    projection[5] = static_cast<irr::f32>(h);
    // Elements 10 and 14 map depth and element 11 copies z into w. Depth after the divide is
    // 1.00001 * (1 - 1 / z): 0 at z = 1, and 1 at a z of about 100000, which is the far plane.
    projection[10] = 1.00001f;
    projection[11] = 1.0f;
    projection[14] = -1.00001f;
    // A new matrix starts as the identity with 1 here; w must be z alone for the perspective
    // divide.
    projection[15] = 0.0f;
    projection.setDefinitelyIdentityMatrix(false);
    VideoDriver->setTransform(irr::video::ETS_PROJECTION, projection);

    irr::video::SLight light;
    light.AmbientColor = irr::video::SColorf(0.2f, 0.2f, 0.2f, 0.2f);
    light.DiffuseColor = irr::video::SColorf(1.0f, 1.0f, 1.0f, 1.0f);
    light.SpecularColor = irr::video::SColorf(0.6f, 0.6f, 0.6f, 0.6f);
    // Constant attenuation only: the linear and quadratic parts are 0, so distance does not weaken
    // the light.
    light.Attenuation = irr::core::vector3df(1.0f, 0.0f, 0.0f);
    light.Radius = 100.0f;
    light.OuterCone = 45.0f;
    light.InnerCone = 0.0f;
    light.Falloff = 2.0f;
    light.Position = irr::core::vector3df(0.0f, 0.0f, 0.0f);
    // The direction (1, -1, 1) scaled to unit length: 1 / sqrt(3) is about 0.57735.
    light.Direction = irr::core::vector3df(0.57735f, -0.57735f, 0.57735f);
    light.Type = irr::video::ELT_DIRECTIONAL;
    light.CastShadows = false;
    VideoDriver->addDynamicLight(light);

    VideoDriver->setOption(irr::video::EDO_TEXTURE_MIP_MAPS, false);
    addConstColorRenderer();
    VideoDriver->setOption(irr::video::EDO_TEXTURE_MIP_MAPS, false);

    // Linear fog: none up to 5000, full from 6000, so a point at 5500 is half fogged. The density
    // of 0.01 counts only for exponential fog.
    VideoDriver->setFog(irr::video::SColor(0, 255, 255, 255), true, 5000.0f, 6000.0f, 0.01f, false, false);
}

// Needs VideoDriver to be set. The driver numbers renderers in the order they are added, so
// another one registered before this call would shift the material's type number.
void CIrrDevice::addConstColorRenderer()
{
    irr::video::IMaterialRenderer* renderer = nullptr;
    // The cast gives null for a driver that is not an OpenGL one, which selects the placeholder
    // below.
    if (irr::video::CCommonGLDriver* gl = dynamic_cast<irr::video::CCommonGLDriver*>(VideoDriver))
        renderer = new (irr::EMH_DEFAULT) CMCMaterialRenderer_CONST_COLOR(gl);
    else // the null driver keeps the type number too
        renderer = new (irr::EMH_DEFAULT) irr::video::CNullMaterialRenderer();
    VideoDriver->addMaterialRenderer(renderer, CONST_COLOR_MATERIAL_NAME);
    renderer->drop(); // the driver keeps its own reference
}

irr::io::IFileSystem* CIrrDevice::GetFileSystem()
{
    return g_pIrrDevice ? g_pIrrDevice->FileSystem : nullptr;
}

irr::video::IVideoDriver* CIrrDevice::GetVideoDriver()
{
    return g_pIrrDevice ? g_pIrrDevice->VideoDriver : nullptr;
}

irr::scene::ISceneManager* CIrrDevice::GetSceneManager()
{
    return g_pIrrDevice ? g_pIrrDevice->SceneManager : nullptr;
}

irr::scene::ISceneManager* CIrrDevice::GetSceneManagerBackup()
{
    return g_pIrrDevice ? g_pIrrDevice->SceneManagerBackup : nullptr;
}

irr::IrrlichtDevice* CIrrDevice::GetIrrlichtDevice()
{
    return g_pIrrDevice ? g_pIrrDevice->IrrlichtDevice : nullptr;
}

irr::gui::IGUIEnvironment* CIrrDevice::GetGUIEnvironment()
{
    return g_pIrrDevice ? g_pIrrDevice->GUIEnvironment : nullptr;
}

irr::gui::IGUIStaticText* CIrrDevice::GetFPSText()
{
    return g_pIrrDevice ? g_pIrrDevice->FPSText : nullptr;
}

// An unbalanced call is only logged and the frame goes on. The flag and the engine clock advance
// without a driver too, so timing also works when nothing can be drawn.
void CIrrDevice::BeginScene()
{
    if (m_bInScene)
        irr::os::Printer::log("a scene begins before the last one ended", irr::ELL_WARNING);
    m_bInScene = true;
    irr::os::Timer::tick();
    if (VideoDriver)
    {
        VideoDriver->clearBuffers(2);
        VideoDriver->beginScene();
    }
}

void CIrrDevice::EndScene()
{
    if (!m_bInScene)
        irr::os::Printer::log("a scene ends that never began", irr::ELL_WARNING);
    m_bInScene = false;
    if (VideoDriver)
    {
        // The frame is finished before the buffers are swapped, so that the whole picture is
        // shown.
        VideoDriver->endScene();
        VideoDriver->swapBuffers(0);
    }
}

void CIrrDevice::BeginScene2D()
{
    if (irr::video::IVideoDriver* driver = GetVideoDriver())
        driver->beginScene2D();
}

void CIrrDevice::EndScene2D()
{
    if (irr::video::IVideoDriver* driver = GetVideoDriver())
        driver->endScene2D();
}

void CIrrDevice::Draw2DRectangle(unsigned int colour, int x0, int y0, int x1, int y1)
{
    if (irr::video::IVideoDriver* driver = GetVideoDriver())
        driver->draw2DRectangle(irr::video::SColor(colour), irr::core::rect<irr::s32>(x0, y0, x1, y1));
}

void CIrrDevice::FillScreen(unsigned int colour)
{
    irr::video::IVideoDriver* driver = GetVideoDriver();
    if (!driver)
        return;
    // 2D positions are screen pixels turned by the 2D orientation, so the screen's width and height trade places
    // between orientations: a square of the longer side covers the screen in every one of them.
    const irr::core::dimension2d<irr::s32> size = driver->getScreenSize();
    const int side = size.Width > size.Height ? size.Width : size.Height;
    // With a 768 x 1024 screen the side is 1024, which covers both 768 x 1024 and 1024 x 768.
    Draw2DRectangle(colour, 0, 0, side, side);
}

// The driver keeps the texture in its cache; callers hand it back through ReleaseTexture and do
// not drop it.
irr::video::ITexture* CIrrDevice::LoadTexture(const char* name)
{
    return VideoDriver ? VideoDriver->getTexture(name) : nullptr;
}

void CIrrDevice::ReleaseTexture(irr::video::ITexture* texture)
{
    if (VideoDriver && texture)
        VideoDriver->removeTexture(texture);
}

bool CIrrDevice::AddZipFileArchive(const char* name, bool ignoreCase, bool ignorePaths)
{
    return FileSystem && FileSystem->addZipFileArchive(name, ignoreCase, ignorePaths);
}

void CIrrDevice::SetOrientation(int orientation)
{
    // Stored even without a driver. The number is cast to the engine's enum unchecked, so callers
    // must pass a valid orientation.
    m_nOrthoOrientation = orientation;
    if (VideoDriver)
    {
        VideoDriver->setOrthoOrientation(static_cast<irr::video::E_ORTHO_ORIENTATION>(orientation));
        VideoDriver->setOrientation3D(static_cast<irr::video::E_ORTHO_ORIENTATION>(orientation));
    }
}

irr::core::dimension2d<int> CIrrDevice::GetScreenSize() const
{
    if (VideoDriver)
        return VideoDriver->getScreenSize();
    // Without a driver, layout code still gets the size that would have been asked for, not zero.
    return {SCREEN_WIDTH, SCREEN_HEIGHT};
}

int CIrrDevice::GetFPS() const
{
    return VideoDriver ? VideoDriver->getFPS() : 0;
}

int CIrrDevice::GetPrimitiveCountDrawn() const
{
    return VideoDriver ? static_cast<int>(VideoDriver->getPrimitiveCountDrawn()) : 0;
}

void CIrrDevice::ShowDebugText(const wchar_t* text)
{
    if (FPSText)
        FPSText->setText(text);
}

void CIrrDevice::DrawGUI()
{
    if (GUIEnvironment)
        GUIEnvironment->drawAll();
}
