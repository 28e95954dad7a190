// The engine's camera: a look-at target, an up vector and a perspective or orthographic projection. It builds its
// view and frustum whenever the scene registers and, as the active camera, hands its matrices to the driver.
#pragma once

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/SViewFrustum.h"

namespace irr
{
namespace scene
{

class CCameraSceneNode : public ICameraSceneNode
{
public:
    //! A detached camera at position looking at lookat, with a perspective projection of 2 pi / 5 radians, aspect
    //! 4 / 3, near 1 and far 3000.
    CCameraSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat);

    ~CCameraSceneNode() override = default;

    void setProjectionMatrix(const core::CMatrix4& projection, bool isOrthogonal) override;
    const core::CMatrix4& getProjectionMatrix() const override;
    const core::CMatrix4& getViewMatrix() const override;

    bool OnEvent(const SEvent& event) override;

    void setTarget(const core::vector3df& target) override;
    const core::vector3df& getTarget() const override;
    const ISceneNode* getTargetNode() const override;
    ISceneNode* getTargetNode() override;

    void setUpVector(const core::vector3df& up) override;
    const core::vector3df& getUpVector() const override;

    f32 getNearValue() const override;
    f32 getFarValue() const override;
    f32 getAspectRatio() const override;
    f32 getFOV() const override;
    void setNearValue(f32 zn) override;
    void setFarValue(f32 zf) override;
    void setAspectRatio(f32 aspect) override;
    void setFOV(f32 fovy) override;

    const SViewFrustum* getViewFrustum() const override;

    void setInputReceiverEnabled(bool enabled) override;
    bool isInputReceiverEnabled() const override;

    void setMAG(f32 magnification) override;

    void recalculateProjectionMatrix() override;

    //! Writes the node's attributes, then "Target", "UpVector", "Fovy", "Aspect", "ZNear" and "ZFar".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads what serializeAttributes writes except "Aspect": the aspect ratio comes from the render target.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Builds the view matrix and the frustum, queues the camera for the camera pass when it is the active one,
    //! then lets the children register. An invisible camera does nothing.
    void OnRegisterSceneNode() override;

    //! Hands the projection and then the view to the driver.
    void render(void* context) override;

    //! The frustum's box.
    const core::aabbox3df& getBoundingBox() const override;

    ESCENE_NODE_TYPE getType() const override;

    //! Takes the aspect ratio from the new manager's render target and rebuilds projection and frustum.
    void onChangedSceneManager() override;

    //! Renews the frustum's camera position, planes and box from the current view-projection matrix.
    void recalculateViewArea();

protected:
    //! The driver of the node's scene manager, or null.
    video::IVideoDriver* getDriver() const;

    //! Width over height of the driver's render target, or 4 / 3 without one.
    f32 aspectFromDriver() const;

    core::vector3df Target;
    core::vector3df UpVector;
    f32 Fovy;
    f32 Aspect;
    f32 ZNear;
    f32 ZFar;
    SViewFrustum ViewArea;
    bool InputReceiverEnabled = true;
};

} // namespace scene
} // namespace irr
