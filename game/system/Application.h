// The application singleton of the platform file layer: at start it sets the engine's log level and moves the
// engine file system into the bundle's resource folder, and it owns the platform file system.
#pragma once

namespace irr
{
class IrrlichtDevice;
}

class FileSystemIPhone;

class Application
{
public:
    //! Made on first use, destroyed at process exit.
    static Application* GetInstance();

    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    //! Creates the platform file system (replacing an earlier one) and prepares the engine device for the game;
    //! the four numbers are not used.
    void Init(irr::IrrlichtDevice* device, float, float, float, float);

    //! Called by the owner of a device that is going away, so the pointer kept here never dangles.
    void ForgetDevice(irr::IrrlichtDevice* device)
    {
        if (m_pDevice == device)
            m_pDevice = nullptr;
    }

    FileSystemIPhone* GetFileSystem() const { return m_pFileSystem; }
    irr::IrrlichtDevice* GetDevice() const { return m_pDevice; }

private:
    Application() = default;

    FileSystemIPhone* m_pFileSystem = nullptr;
    irr::IrrlichtDevice* m_pDevice = nullptr;
};
