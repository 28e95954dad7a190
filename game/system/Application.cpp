/*
 * Keeps the single Application and, in Init, puts a new file system object in place before it
 * stores the device and points the engine at the resource folder.
 */
#include "game/system/Application.h"

#include "game/system/FileSystemIPhone.h"

#include "engine/ILogger.h"
#include "engine/IrrlichtDevice.h"
#include "engine/io/IFileSystem.h"

Application* Application::GetInstance()
{
    static Application instance;
    return &instance;
}

Application::~Application()
{
    delete m_pFileSystem;
}

void Application::Init(irr::IrrlichtDevice* device, float, float, float, float)
{
    delete m_pFileSystem;
    m_pFileSystem = new FileSystemIPhone();
    m_pDevice = device;
    // The file system already exists here, so GetFileSystem works even after a null device.
    if (!device)
        return;
    if (irr::ILogger* logger = device->getLogger())
        logger->setLogLevel(irr::ELL_WARNING);
    if (irr::io::IFileSystem* fileSystem = device->getFileSystem())
        fileSystem->changeWorkingDirectoryTo(m_pFileSystem->getResourcesPath());
}
