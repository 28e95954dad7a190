#include "engine/collada/CBillboardSceneNode.h"

#include "engine/core/irrMath.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <cmath>

namespace irr
{
namespace collada
{

namespace
{

core::vector3df normalised(core::vector3df v)
{
    return v.normalize();
}

// M·v for a direction: the upper 3 x 3 part applied column by column.
core::vector3df turnDirection(const core::CMatrix4& m, const f32* v)
{
    return core::vector3df(v[0] * m[0] + v[1] * m[4] + v[2] * m[8], v[0] * m[1] + v[1] * m[5] + v[2] * m[9],
                           v[0] * m[2] + v[1] * m[6] + v[2] * m[10]);
}

// A matrix whose first three rows are the given axes.
core::CMatrix4 axesMatrix(const core::vector3df& x, const core::vector3df& y, const core::vector3df& z)
{
    const f32 values[16] = {x.X, x.Y, x.Z, 0.0f, y.X, y.Y, y.Z, 0.0f, z.X, z.Y, z.Z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    return core::CMatrix4(values);
}

} // namespace

CBillboardSceneNode::CBillboardSceneNode(const CColladaDatabase& database, SNode* node) : CSceneNode(database, node)
{
}

core::CMatrix4 CBillboardSceneNode::computeTurn(const SBillboard& b, const core::CMatrix4& P, const core::vector3df& pp,
                                                const core::vector3df& cp, const core::CMatrix4& V) const
{
    const core::vector3df f = normalised(turnDirection(P, b.Front));
    const core::vector3df u = normalised(turnDirection(P, b.Up));
    const core::vector3df s = normalised(u.crossProduct(f));
    const core::vector3df d = normalised(f.crossProduct(s));

    const core::vector3df viewForward(-V[2], -V[6], -V[10]);
    const core::vector3df v = b.Alignment == 2 ? viewForward : normalised(cp - pp);

    if (b.Constraint == 2)
    {
        const core::vector3df r = normalised(u.crossProduct(v).crossProduct(u));
        const core::vector3df w = normalised(s.crossProduct(u));
        // Rounding can carry the cosine just outside [-1, 1], where acos has no angle.
        f32 angle = std::acos(core::clamp(w.dotProduct(r), -1.0f, 1.0f));
        if (w.crossProduct(r).dotProduct(u) >= 0.0f)
            angle = -angle;
        const f32 sine = std::sin(angle / 2.0f);
        const f32 x = sine * u.X, y = sine * u.Y, z = sine * u.Z, q = std::cos(angle / 2.0f);
        // clang-format off
        const f32 values[16] = {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - q * z), 2.0f * (x * z + q * y), 0.0f,
                                2.0f * (x * y + q * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - q * x), 0.0f,
                                2.0f * (x * z - q * y), 2.0f * (y * z + q * x), 1.0f - 2.0f * (x * x + y * y), 0.0f,
                                0.0f, 0.0f, 0.0f, 1.0f};
        // clang-format on
        return core::CMatrix4(values);
    }

    core::vector3df X, Y, Z;
    if (b.Alignment == 2)
    {
        X = core::vector3df(V[0], V[4], V[8]);
        Y = core::vector3df(V[1], V[5], V[9]);
        Z = viewForward;
    }
    else
    {
        Z = v;
        const core::vector3df n = normalised(Z.crossProduct(core::vector3df(V[1], V[5], V[9])));
        Y = normalised(n.crossProduct(Z));
        X = -n;
    }
    const core::CMatrix4 T = axesMatrix(X, Y, Z);
    core::CMatrix4 F = axesMatrix(s, d, f);
    core::CMatrix4 inverse;
    // A degenerate frame (Front parallel to Up) has no inverse and is used as it is.
    if (F.getInverse(inverse))
        F = inverse;
    return T * F;
}

void CBillboardSceneNode::updateAbsolutePosition(bool recursive)
{
    scene::ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    const SBillboard* billboard = m_database.getBillboard(m_node);
    if (camera && Parent && billboard)
    {
        Parent->getRelativeTransformation();
        core::CMatrix4 P = Parent->getAbsoluteTransformation();
        const core::vector3df pp = P.getTranslation();
        P[12] = 0.0f;
        P[13] = 0.0f;
        P[14] = 0.0f;
        P.setDefinitelyIdentityMatrix(false);

        const core::CMatrix4 R = computeTurn(*billboard, P, pp, camera->getAbsolutePosition(), camera->getViewMatrix());
        core::CMatrix4 translation;
        translation.setTranslation(pp);
        AbsoluteTransformation = translation * R * P * getRelativeTransformation();
        Flags |= ESNS_ABSOLUTE_CHANGED;
    }
    else if (SceneManager)
    {
        // Nothing to face (no camera yet) or nothing to turn about: the node is placed as any other node.
        ISceneNode::updateAbsolutePosition(false);
    }
    // Outside a scene the node keeps its absolute transformation.

    if (!recursive)
        return;
    for (ISceneNode* child : Children)
        child->updateAbsolutePosition(true);
}

} // namespace collada
} // namespace irr
