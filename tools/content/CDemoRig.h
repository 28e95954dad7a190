// The skeleton of the content builder's skinned creatures: joints placed in model space, each under its parent, and
// what a skinned model makes of them (the skin's joints and inverse binds, the joints as a node tree); the rigid
// pieces such a body is built of, its texture of four bands, and its motions keyed on every joint.
#pragma once

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/PoseCurve.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoRig
{
public:
    struct SJoint
    {
        const char* Name;
        //! The parent's index in the list, -1 for the root; parents come before their children.
        int Parent;
        std::array<float, 3> At;
    };

    //! A piece of a body: a ball (ellipsoid) or a box about C with half sizes R, moved rigidly by one joint, its
    //! texture inside one band of the texture's four (bandedTexture).
    struct SPiece
    {
        int Joint;
        bool Ball;
        std::array<float, 3> C, R;
        int Band;
    };

    //! What a motion shows at one moment: every joint's local turn (a quaternion, in the joints' order) and the
    //! root's shift from its rest place.
    struct SFrame
    {
        std::vector<std::array<float, 4>> Turns;
        std::array<float, 3> Shift;
    };

    //! A motion on a time line: from Start (ms) for Length ms; FrameAt gives its frame at a point 0 to 1 through it.
    struct SMotion
    {
        int32_t Start;
        int32_t Length;
        std::function<SFrame(float)> FrameAt;
    };

    //! A skin named id over the geometry source, every vertex bound with weight 1, one joint a joint of the list.
    static CBdaeWriter::SSkin skinOf(const std::string& id, const std::string& source,
                                     const std::vector<SJoint>& joints);
    //! A node a joint, each placed relative to its parent, not yet nested (so extra children can be added).
    static std::vector<CBdaeWriter::SNode> jointNodes(const std::vector<SJoint>& joints);
    //! The nodes nested as their joints are, the root's node with everything under it.
    static CBdaeWriter::SNode nest(std::vector<CBdaeWriter::SNode> nodes, const std::vector<SJoint>& joints);

    //! Appends a piece to g and buffer, every vertex of it bound to the piece's joint alone in skin.
    static void addPiece(const SPiece& piece, CBdaeWriter::SGeometry& g, CBdaeWriter::SGeometryBuffer& buffer,
                         CBdaeWriter::SSkin& skin);
    //! Adds to writer the skinned model of the pieces: the mesh "<name>-mesh" with its skin "<name>-skin" over
    //! joints, the lit material named material over texture, and the scene "<name>-scene" of the joints' nodes
    //! (nodes, from jointNodes with any extra children; nested here) beside the node material drawing the mesh.
    static void addSkinnedModel(CBdaeWriter& writer, const std::string& name, const std::string& material,
                                const std::string& texture, const std::vector<SJoint>& joints,
                                const std::vector<SPiece>& pieces, std::vector<CBdaeWriter::SNode> nodes);
    //! A 32 x 32 TGA of four bands of 8 rows, band b coloured bands[b] (r, g, b), each texel's colour scaled by
    //! shade(x, y).
    static std::vector<uint8_t> bandedTexture(const float (&bands)[4][3],
                                              const std::function<float(uint32_t, uint32_t)>& shade);

    //! A motion's frames from keyed poses: the pose at each point blended from keys, made a frame by frameOf.
    template <size_t N, class FrameOf>
    static std::function<SFrame(float)> keyed(std::vector<pose_curve::SKey<N>> keys, FrameOf frameOf)
    {
        return [keys = std::move(keys), frameOf](float at) { return frameOf(pose_curve::at(keys, at)); };
    }
    //! Adds to animation the motions keyed every 50 ms and at each one's end: one rotation channel a joint and a
    //! place channel of the root, each through all the motions in order.
    static void addMotions(CBdaeAnimationWriter& animation, const std::vector<SJoint>& joints,
                           const std::vector<SMotion>& motions);
    //! The archive name of clip file n of a creature whose clips lie in their own folder: "Actors/<folder>/<n>.bdae".
    static std::string clipFile(const std::string& folder, int n);
    //! A clip file of one motion, the clip named name.
    static std::vector<uint8_t> buildClip(const std::vector<SJoint>& joints, const std::string& name,
                                          const SMotion& motion);
};

} // namespace content
