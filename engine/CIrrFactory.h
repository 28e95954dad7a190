// The factory through which the engine device creates its replaceable components.
#pragma once

namespace irr
{

class IOSOperator;

namespace gui
{
class ICursorControl;
class IGUIEnvironment;
} // namespace gui

namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class ISceneManager;
} // namespace scene

namespace video
{
class CNullDriver;
class CTextureManager;
class IVideoDriver;
} // namespace video

//! A singleton: an application (or a test) installs a factory of its own with setInstance to change what the
//! device and the drivers create. Each create operation hands the caller one reference (the texture manager is
//! owned outright, by the driver).
class CIrrFactory
{
public:
    virtual ~CIrrFactory() = default;

    virtual io::IFileSystem* createFileSystem();
    //! A scene manager over the driver, file system and cursor control, with its own mesh cache and the GUI.
    virtual scene::ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                                     gui::ICursorControl* cursorControl,
                                                     gui::IGUIEnvironment* guiEnvironment);
    virtual gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
                                                       IOSOperator* op);
    //! The texture cache of driver, which deletes it.
    virtual video::CTextureManager* createTextureManager(video::CNullDriver* driver);

    //! The current factory; the default one, made once and kept until exit, while none is installed.
    static CIrrFactory* getInstance();
    //! Installs factory (not owned; null goes back to the default). It must stay alive while installed.
    static void setInstance(CIrrFactory* factory);

private:
    static CIrrFactory* s_instance;
};

} // namespace irr
