/*
 * Supplies the engine's standard components through virtual methods, so an installed factory can
 * replace them one by one. Callers go through getInstance, which falls back to a default object
 * when the shared pointer is null.
 */
#include "engine/CIrrFactory.h"

#include "engine/core/irrAllocator.h"
#include "engine/gui/CGUIEnvironment.h"
#include "engine/io/CFileSystem.h"
#include "engine/scene/CSceneManager.h"
#include "engine/video/CTextureManager.h"

namespace irr
{

CIrrFactory* CIrrFactory::s_instance = nullptr;

io::IFileSystem* CIrrFactory::createFileSystem()
{
    return io::createFileSystem();
}

scene::ISceneManager* CIrrFactory::createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                                      gui::ICursorControl* cursorControl,
                                                      gui::IGUIEnvironment* guiEnvironment)
{
    // No mesh cache: the manager makes its own.
    return new (EMH_DEFAULT) scene::CSceneManager(driver, fileSystem, cursorControl, nullptr, guiEnvironment);
}

// The device passes a null driver here when it could not create one, so an override must expect
// that.
gui::IGUIEnvironment* CIrrFactory::createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
                                                        IOSOperator* op)
{
    return new (EMH_DEFAULT) gui::CGUIEnvironment(fileSystem, driver, op);
}

video::CTextureManager* CIrrFactory::createTextureManager(video::CNullDriver* driver)
{
    return new (EMH_DEFAULT) video::CTextureManager(driver);
}

CIrrFactory* CIrrFactory::getInstance()
{
    if (!s_instance)
    {
        // Built on the first call that finds no factory; going back to the default later reuses
        // this same object.
        static CIrrFactory defaultFactory;
        s_instance = &defaultFactory;
    }
    return s_instance;
}

// Affects later getInstance calls only. The previous factory is not deleted, and components it
// made stay in use.
void CIrrFactory::setInstance(CIrrFactory* factory)
{
    s_instance = factory;
}

} // namespace irr
