// The skeleton of the content builder's skinned creatures: joints placed in model space, each under its parent, and
// what a skinned model makes of them (the skin's joints and inverse binds, the joints as a node tree).
#pragma once

#include "tools/content/CBdaeWriter.h"

#include <array>
#include <string>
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

    //! A skin named id over the geometry source, every vertex bound with weight 1, one joint a joint of the list.
    static CBdaeWriter::SSkin skinOf(const std::string& id, const std::string& source,
                                     const std::vector<SJoint>& joints);
    //! A node a joint, each placed relative to its parent, not yet nested (so extra children can be added).
    static std::vector<CBdaeWriter::SNode> jointNodes(const std::vector<SJoint>& joints);
    //! The nodes nested as their joints are, the root's node with everything under it.
    static CBdaeWriter::SNode nest(std::vector<CBdaeWriter::SNode> nodes, const std::vector<SJoint>& joints);
};

} // namespace content
