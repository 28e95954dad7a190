// The game's handle on the engine: the engine device with its driver, scene manager, file system and GUI
// environment, reached through static accessors, and the frame around every game frame.
//
// The driver is set up as the game needs it: orientation, an initial projection, one directional light, fog and the
// game's own material type "MC_EMT_CONST_COLOR" (27). Only where no OpenGL ES context can be made does the engine
// give no device: the wrapper then makes its own file system and keeps the orientation itself; the driver, scene
// manager, device and GUI accessors answer null and the drawing helpers do nothing.
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/video/EDriverTypes.h"

namespace irr
{
class IrrlichtDevice;
namespace io
{
class IFileSystem;
}
namespace video
{
class IVideoDriver;
class ITexture;
} // namespace video
namespace scene
{
class ISceneManager;
}
namespace gui
{
class IGUIEnvironment;
class IGUIStaticText;
} // namespace gui
} // namespace irr

class CIrrDevice
{
public:
    CIrrDevice();
    virtual ~CIrrDevice();
    CIrrDevice(const CIrrDevice&) = delete;
    CIrrDevice& operator=(const CIrrDevice&) = delete;

    void Initialize();

    static irr::io::IFileSystem* GetFileSystem();
    static irr::video::IVideoDriver* GetVideoDriver();
    static irr::scene::ISceneManager* GetSceneManager();
    static irr::scene::ISceneManager* GetSceneManagerBackup();
    static irr::IrrlichtDevice* GetIrrlichtDevice();
    static irr::gui::IGUIEnvironment* GetGUIEnvironment();
    static irr::gui::IGUIStaticText* GetFPSText();

    //! Steps the engine clock and begins the driver's frame.
    void BeginScene();
    void EndScene();
    //! Between BeginScene and EndScene.
    bool IsInScene() const { return m_bInScene; }

    // What the game asks of the driver; forwarded once the driver exists.
    static void BeginScene2D();
    static void EndScene2D();
    //! An opaque rectangle in layout coordinates; colour as 0xAARRGGBB.
    static void Draw2DRectangle(unsigned int colour, int x0, int y0, int x1, int y1);
    static void FillScreen(unsigned int colour);
    irr::video::ITexture* LoadTexture(const char* name);
    void ReleaseTexture(irr::video::ITexture* texture);
    bool AddZipFileArchive(const char* name, bool ignoreCase, bool ignorePaths);
    //! Both orientation transforms (3D and 2D) at once: 1 or 3.
    void SetOrientation(int orientation);
    int GetOrthoOrientation() const { return m_nOrthoOrientation; }
    irr::core::dimension2d<int> GetScreenSize() const;
    int GetFPS() const;
    int GetPrimitiveCountDrawn() const;
    void ShowDebugText(const wchar_t* text);
    //! The GUI environment draws its elements (the debug text among them).
    void DrawGUI();

    //! The driver the next wrapper asks the engine for: the OpenGL ES 1 driver unless a test chose the null driver.
    static void SetDriverType(irr::video::E_DRIVER_TYPE type);

    //! The name the constant-colour material renderer is registered under.
    static constexpr const char* CONST_COLOR_MATERIAL_NAME = "MC_EMT_CONST_COLOR";

private:
    void addConstColorRenderer();

    irr::io::IFileSystem* FileSystem = nullptr;
    irr::video::IVideoDriver* VideoDriver = nullptr;
    irr::scene::ISceneManager* SceneManager = nullptr;
    irr::scene::ISceneManager* SceneManagerBackup = nullptr;
    irr::IrrlichtDevice* IrrlichtDevice = nullptr;
    irr::gui::IGUIEnvironment* GUIEnvironment = nullptr;
    irr::gui::IGUIStaticText* FPSText = nullptr;
    int m_nOrthoOrientation = 1;
    bool m_bInScene = false;
};

//! The one engine wrapper of the process.
extern CIrrDevice* g_pIrrDevice;
//! The engine file system, for the platform file layer.
extern irr::io::IFileSystem* g_irrFileSystem;
