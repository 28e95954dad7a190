// Interface of cameras: the scene node that gives the scene manager its view and projection and the frustum that
// culls the scene.
#pragma once

#include "engine/IEventReceiver.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace scene
{

struct SViewFrustum;

class ICameraSceneNode : public ISceneNode, public IEventReceiver
{
public:
    //! A detached camera node.
    ICameraSceneNode(s32 id, const core::vector3df& position) : ISceneNode(id, position) {}

    ~ICameraSceneNode() override = default;

    //! Takes projection as it is (no orientation transform) and records whether it is orthographic.
    virtual void setProjectionMatrix(const core::CMatrix4& projection, bool isOrthogonal) = 0;
    virtual const core::CMatrix4& getProjectionMatrix() const = 0;
    virtual const core::CMatrix4& getViewMatrix() const = 0;

    //! Passes the event to the animators that take events, in order, until one takes it.
    bool OnEvent(const SEvent& event) override = 0;

    //! The look-at point in world space; setting only stores it, the view follows at the next registration.
    virtual void setTarget(const core::vector3df& target) = 0;
    virtual const core::vector3df& getTarget() const = 0;

    //! The node the camera follows, or null.
    virtual const ISceneNode* getTargetNode() const = 0;
    virtual ISceneNode* getTargetNode() = 0;

    virtual void setUpVector(const core::vector3df& up) = 0;
    virtual const core::vector3df& getUpVector() const = 0;

    virtual f32 getNearValue() const = 0;
    virtual f32 getFarValue() const = 0;
    virtual f32 getAspectRatio() const = 0;
    //! Vertical field of view in radians; for an orthographic camera the magnification (half the view height).
    virtual f32 getFOV() const = 0;

    // The setters rebuild the projection.
    virtual void setNearValue(f32 zn) = 0;
    virtual void setFarValue(f32 zf) = 0;
    virtual void setAspectRatio(f32 aspect) = 0;
    virtual void setFOV(f32 fovy) = 0;

    virtual const SViewFrustum* getViewFrustum() const = 0;

    //! Whether OnEvent passes events on at all.
    virtual void setInputReceiverEnabled(bool enabled) = 0;
    virtual bool isInputReceiverEnabled() const = 0;

    virtual bool isOrthogonal() const { return IsOrthogonal; }

    //! Stores the orthographic magnification in the field-of-view slot and rebuilds the projection; the
    //! orthographic flag is left as it is.
    virtual void setMAG(f32 magnification) = 0;

    virtual void recalculateProjectionMatrix() = 0;

protected:
    bool IsOrthogonal = false;
};

} // namespace scene
} // namespace irr
