#include "game/system/CIrrDevice.h"

#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/gui/IGUIEnvironment.h"
#include "engine/gui/IGUIStaticText.h"
#include "engine/io/CFileSystem.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/ITexture.h"

CIrrDevice* g_pIrrDevice = nullptr;

namespace
{
// What the game asks of the engine: the OpenGL ES 1 driver on the portrait screen.
constexpr irr::s32 SCREEN_WIDTH = 768;
constexpr irr::s32 SCREEN_HEIGHT = 1024;

irr::video::E_DRIVER_TYPE g_driverType = irr::video::EDT_OGLES1;
} // namespace

void CIrrDevice::SetDriverType(irr::video::E_DRIVER_TYPE type)
{
    g_driverType = type;
}

CIrrDevice::CIrrDevice()
{
    g_pIrrDevice = this;
    Initialize();
    CNDSFile::SetFileSystem(FileSystem);
    if (GUIEnvironment)
        FPSText = GUIEnvironment->addStaticText(L"", irr::core::rect<irr::s32>(370, 70, 480, 320), false, true, nullptr,
                                                -1, false);
}

CIrrDevice::~CIrrDevice()
{
    if (CNDSFile::GetFileSystem() == FileSystem)
        CNDSFile::SetFileSystem(nullptr);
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
        // Without its driver the engine gives no device; the game still needs its archives and save files.
        irr::os::Printer::log("no engine device: running with a file system only", irr::ELL_WARNING);
        FileSystem = irr::io::createFileSystem();
        SetOrientation(1);
        return;
    }
    FileSystem = IrrlichtDevice->getFileSystem();
    VideoDriver = IrrlichtDevice->getVideoDriver();
    VideoDriver->setTextureFullPathMode(false);
    SceneManager = IrrlichtDevice->getSceneManager();
    GUIEnvironment = IrrlichtDevice->getGUIEnvironment();
    SetOrientation(1);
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
        VideoDriver->endScene();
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
    Draw2DRectangle(colour, 0, 0, 480, 360);
}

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
