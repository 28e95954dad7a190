#include "game/system/CIrrDevice.h"

#include "game/system/CNDSFile.h"

#include "engine/io/CFileSystem.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"

CIrrDevice* g_pIrrDevice = nullptr;

CIrrDevice::CIrrDevice()
{
    g_pIrrDevice = this;
    Initialize();
    CNDSFile::SetFileSystem(FileSystem);
}

CIrrDevice::~CIrrDevice()
{
    if (CNDSFile::GetFileSystem() == FileSystem)
        CNDSFile::SetFileSystem(nullptr);
    if (FileSystem)
        FileSystem->drop();
    if (g_pIrrDevice == this)
        g_pIrrDevice = nullptr;
}

void CIrrDevice::Initialize()
{
    // The engine device will create the file system; until it exists the wrapper makes its own.
    FileSystem = irr::io::createFileSystem();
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
}

void CIrrDevice::EndScene()
{
    if (!m_bInScene)
        irr::os::Printer::log("a scene ends that never began", irr::ELL_WARNING);
    m_bInScene = false;
}

void CIrrDevice::BeginScene2D() {}

void CIrrDevice::EndScene2D() {}

void CIrrDevice::Draw2DRectangle(unsigned int, int, int, int, int) {}

void CIrrDevice::FillScreen(unsigned int colour)
{
    Draw2DRectangle(colour, 0, 0, 480, 360);
}

irr::video::ITexture* CIrrDevice::LoadTexture(const char*)
{
    return nullptr;
}

void CIrrDevice::ReleaseTexture(irr::video::ITexture*) {}

bool CIrrDevice::AddZipFileArchive(const char* name, bool ignoreCase, bool ignorePaths)
{
    return FileSystem && FileSystem->addZipFileArchive(name, ignoreCase, ignorePaths);
}

void CIrrDevice::SetOrientation(int orientation)
{
    m_nOrthoOrientation = orientation;
}

void CIrrDevice::ShowDebugText(const wchar_t*) {}
