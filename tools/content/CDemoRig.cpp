#include "tools/content/CDemoRig.h"

#include "tools/content/CDemoActors.h"

namespace content
{

CBdaeWriter::SSkin CDemoRig::skinOf(const std::string& id, const std::string& source, const std::vector<SJoint>& joints)
{
    CBdaeWriter::SSkin skin;
    skin.Id = id;
    skin.Source = source;
    skin.Weights = {1.0f};
    for (const SJoint& joint : joints)
    {
        skin.Joints.push_back(joint.Name);
        skin.InverseBind.push_back(CBdaeWriter::inverseBindOf(joint.At[0], joint.At[1], joint.At[2]));
    }
    return skin;
}

std::vector<CBdaeWriter::SNode> CDemoRig::jointNodes(const std::vector<SJoint>& joints)
{
    std::vector<CBdaeWriter::SNode> nodes;
    for (const SJoint& joint : joints)
    {
        std::array<float, 3> at = joint.At;
        if (joint.Parent >= 0)
            for (int a = 0; a < 3; ++a)
                at[a] -= joints[static_cast<size_t>(joint.Parent)].At[a];
        nodes.push_back(CDemoActors::namedNode(joint.Name, at));
    }
    return nodes;
}

CBdaeWriter::SNode CDemoRig::nest(std::vector<CBdaeWriter::SNode> nodes, const std::vector<SJoint>& joints)
{
    // From the last joint back, so that a child is complete before it is copied under its parent.
    for (size_t j = joints.size() - 1; j > 0; --j)
    {
        auto& siblings = nodes[static_cast<size_t>(joints[j].Parent)].Children;
        siblings.insert(siblings.begin(), nodes[j]);
    }
    return nodes[0];
}

} // namespace content
