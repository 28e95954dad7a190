// The engine device of the tablet: no loop of its own (the platform view drives the frames) and a touch-only
// cursor.
#pragma once

#include "engine/CIrrDeviceStub.h"
#include "engine/gui/ICursorControl.h"
#include "engine/video/IImagePresenter.h"

namespace irr
{

class CIrrDeviceIPhoneOS : public CIrrDeviceStub, public video::IImagePresenter
{
public:
    //! Creates the OS operator, cursor control, video driver, GUI environment and scene manager in that order.
    //! Without a driver of the asked type the device is still built, without a driver.
    explicit CIrrDeviceIPhoneOS(const SIrrlichtCreationParameters& params);

    //! Advances the engine clock; true until closeDevice.
    bool run() override;
    void yield() override;
    void sleep(u32 timeMs, bool pauseTimer = false) override;

    //! The platform offers no choice of screen modes.
    video::IVideoModeList* getVideoModeList() override { return nullptr; }

    void setWindowCaption(const wchar_t* /*text*/) override {}
    bool isWindowActive() const override { return true; }
    bool isWindowFocused() const override { return true; }
    bool isWindowMinimized() const override { return false; }
    void closeDevice() override { m_running = false; }
    void setResizeAble(bool /*resize*/ = false) override {}

    //! The platform view presents its own frames, so there is nothing to do.
    bool present(video::IImage* image, void* window = nullptr, core::rect<s32>* src = nullptr) override;

    //! The pointer of a touch screen: a stored position, moved only by the application.
    class CCursorControl : public gui::ICursorControl
    {
    public:
        //! device: the owner, not grabbed.
        CCursorControl(const core::dimension2d<s32>& windowSize, CIrrDeviceIPhoneOS* device);

        void setVisible(bool visible) override { m_visible = visible; }
        bool isVisible() const override { return m_visible; }

        //! Stores (x * window width, y * window height), cut toward zero.
        void setPosition(const core::position2d<f32>& pos) override;
        void setPosition(f32 x, f32 y) override;
        //! Stores only a position that differs from the stored one.
        void setPosition(const core::position2d<s32>& pos) override;
        void setPosition(s32 x, s32 y) override;

        core::position2d<s32> getPosition() override { return m_cursorPos; }
        //! Against the window: position times the inverse window size. Against the reference rectangle: position
        //! divided by the rectangle's size (its corner is not subtracted).
        core::position2d<f32> getRelativePosition() override;

        //! Stores and uses rect (null stops using one); a width or height of 0 or odd grows by 1.
        void setReferenceRect(core::rect<s32>* rect = nullptr) override;

        //! The rectangle last stored (for inspection).
        const core::rect<s32>& getReferenceRect() const { return m_referenceRect; }
        bool isReferenceRectUsed() const { return m_useReferenceRect; }
        CIrrDeviceIPhoneOS* getDevice() const { return m_device; }

    private:
        core::position2d<s32> m_cursorPos = core::position2d<s32>(0, 0);
        core::dimension2d<s32> m_windowSize;
        //! 1 / width and 1 / height; 0 for a size of 0.
        core::dimension2d<f32> m_invWindowSize;
        core::rect<s32> m_referenceRect;
        CIrrDeviceIPhoneOS* m_device;
        bool m_visible = true;
        bool m_useReferenceRect = false;
    };

private:
    //! The driver of the asked type; null (with an error line) when there is none.
    void createDriver();

    bool m_running = true;
};

} // namespace irr
