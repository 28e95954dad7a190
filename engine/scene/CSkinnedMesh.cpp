#include "engine/scene/CSkinnedMesh.h"

#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/SMesh.h"

#include <assimp/anim.h>
#include <assimp/matrix4x4.h>
#include <assimp/mesh.h>
#include <assimp/quaternion.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace irr
{
namespace scene
{

namespace
{

// Durations beyond this many ticks are not animations but damage; they are cut here.
constexpr double MaxFrames = 1 << 20;
// The box around every frame is taken from this many poses spread over the animation.
constexpr u32 BoxSamples = 64;

template <class T> struct SKey
{
    double Time;
    T Value;
};

// The keyed value at time: held before the first key and after the last, blended between.
template <class T, class Blend>
T sample(const std::vector<SKey<T>>& keys, double time, const T& rest, Blend blend)
{
    if (keys.empty())
        return rest;
    if (time <= keys.front().Time)
        return keys.front().Value;
    if (time >= keys.back().Time)
        return keys.back().Value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const SKey<T>& key) { return t < key.Time; });
    const SKey<T>& a = *(next - 1);
    return blend(a.Value, next->Value, static_cast<float>((time - a.Time) / (next->Time - a.Time)));
}

aiVector3D lerp(const aiVector3D& a, const aiVector3D& b, float f)
{
    return a + (b - a) * f;
}

aiQuaternion slerp(const aiQuaternion& a, const aiQuaternion& b, float f)
{
    aiQuaternion out;
    aiQuaternion::Interpolate(out, a, b, f);
    return out.Normalize();
}

// Keys in time order, those out of order or not finite left out, so the search above holds.
template <class In, class T> std::vector<SKey<T>> keysOf(const In* keys, u32 count)
{
    std::vector<SKey<T>> out;
    for (u32 k = 0; k < count; ++k)
        if (std::isfinite(keys[k].mTime) && (out.empty() || keys[k].mTime > out.back().Time))
            out.push_back({keys[k].mTime, keys[k].mValue});
    return out;
}

} // namespace

struct CSkinnedMesh::SSkeleton
{
    struct SJoint
    {
        std::string Name;
        s32 Parent = -1;
        aiMatrix4x4 Rest;
        bool Animated = false;
        std::vector<SKey<aiVector3D>> Positions, Scalings;
        std::vector<SKey<aiQuaternion>> Rotations;
    };
    struct SBone
    {
        u32 Joint;
        aiMatrix4x4 Offset;
    };
    struct SInfluence
    {
        u32 Vertex;
        u32 Bone;
        f32 Weight;
    };
    struct SBufferSkin
    {
        //! The joint whose transformation places the buffer's vertices no bone holds.
        u32 Node = 0;
        std::vector<aiVector3D> RestPositions, RestNormals;
        std::vector<SBone> Bones;
        std::vector<SInfluence> Influences;
        std::vector<f32> WeightSums;
    };

    std::vector<SJoint> Joints;
    std::vector<SBufferSkin> Buffers;
    std::vector<aiMatrix4x4> Globals;
    SAxes Axes;

    void addJoints(const aiNode* node, s32 parent, std::map<const aiNode*, u32>& indexOf)
    {
        const u32 index = static_cast<u32>(Joints.size());
        indexOf[node] = index;
        SJoint joint;
        joint.Name = node->mName.C_Str();
        joint.Parent = parent;
        joint.Rest = node->mTransformation;
        Joints.push_back(joint);
        for (u32 c = 0; c < node->mNumChildren; ++c)
            if (node->mChildren[c])
                addJoints(node->mChildren[c], static_cast<s32>(index), indexOf);
    }

    core::vector3df ours(const aiVector3D& v) const
    {
        const float in[3] = {v.x, v.y, v.z};
        return core::vector3df(in[Axes.Axis[0]] * Axes.Sign[0], in[Axes.Axis[1]] * Axes.Sign[1],
                               in[Axes.Axis[2]] * Axes.Sign[2]);
    }
};

CSkinnedMesh::CSkinnedMesh(const aiScene* scene, SMesh* buffers, const u32* sourceMeshes, const SAxes& axes)
    : m_mesh(buffers), m_skeleton(new SSkeleton())
{
    SSkeleton& skeleton = *m_skeleton;
    skeleton.Axes = axes;
    std::map<const aiNode*, u32> indexOf;
    if (scene->mRootNode)
        skeleton.addJoints(scene->mRootNode, -1, indexOf);
    if (skeleton.Joints.empty())
        skeleton.Joints.emplace_back();
    skeleton.Globals.resize(skeleton.Joints.size());
    // Bones and channels name their joints; the first joint of a name is the one meant.
    std::map<std::string, u32> jointOfName;
    for (u32 j = static_cast<u32>(skeleton.Joints.size()); j-- > 0;)
        jointOfName[skeleton.Joints[j].Name] = j;
    auto jointNamed = [&](const aiString& name)
    {
        const auto found = jointOfName.find(name.C_Str());
        return found == jointOfName.end() ? -1 : static_cast<s32>(found->second);
    };

    // The node that lists a mesh places it.
    std::map<u32, u32> nodeOfMesh;
    for (const auto& entry : indexOf)
        for (u32 m = 0; m < entry.first->mNumMeshes; ++m)
            nodeOfMesh.emplace(entry.first->mMeshes[m], entry.second);

    for (u32 b = 0; b < m_mesh->getMeshBufferCount(); ++b)
    {
        const aiMesh* source = scene->mMeshes[sourceMeshes[b]];
        SSkeleton::SBufferSkin skin;
        const auto node = nodeOfMesh.find(sourceMeshes[b]);
        skin.Node = node == nodeOfMesh.end() ? 0 : node->second;
        skin.RestPositions.assign(source->mVertices, source->mVertices + source->mNumVertices);
        if (source->mNormals)
            skin.RestNormals.assign(source->mNormals, source->mNormals + source->mNumVertices);
        skin.WeightSums.assign(source->mNumVertices, 0.0f);
        for (u32 i = 0; i < source->mNumBones; ++i)
        {
            const aiBone* bone = source->mBones[i];
            const s32 joint = bone ? jointNamed(bone->mName) : -1;
            if (joint < 0)
                continue;
            const u32 boneIndex = static_cast<u32>(skin.Bones.size());
            skin.Bones.push_back({static_cast<u32>(joint), bone->mOffsetMatrix});
            for (u32 w = 0; w < bone->mNumWeights; ++w)
            {
                const aiVertexWeight& weight = bone->mWeights[w];
                if (weight.mVertexId >= source->mNumVertices || !(weight.mWeight > 0.0f))
                    continue;
                skin.Influences.push_back({weight.mVertexId, boneIndex, weight.mWeight});
                skin.WeightSums[weight.mVertexId] += weight.mWeight;
            }
        }
        skeleton.Buffers.push_back(std::move(skin));
    }

    // The first animation's channels key the joints they name.
    if (scene->mNumAnimations && scene->mAnimations[0])
    {
        const aiAnimation* animation = scene->mAnimations[0];
        for (u32 c = 0; c < animation->mNumChannels; ++c)
        {
            const aiNodeAnim* channel = animation->mChannels[c];
            const s32 joint = channel ? jointNamed(channel->mNodeName) : -1;
            if (joint < 0)
                continue;
            SSkeleton::SJoint& keyed = skeleton.Joints[joint];
            keyed.Animated = true;
            keyed.Positions = keysOf<aiVectorKey, aiVector3D>(channel->mPositionKeys, channel->mNumPositionKeys);
            keyed.Rotations = keysOf<aiQuatKey, aiQuaternion>(channel->mRotationKeys, channel->mNumRotationKeys);
            keyed.Scalings = keysOf<aiVectorKey, aiVector3D>(channel->mScalingKeys, channel->mNumScalingKeys);
        }
        const double duration = animation->mDuration;
        if (std::isfinite(duration) && duration >= 1.0)
            m_frameCount = static_cast<u32>(std::floor(std::min(duration, MaxFrames))) + 1;
    }

    // The box holds the poses spread over the whole animation.
    const u32 samples = std::min(m_frameCount, BoxSamples);
    for (u32 s = 0; s < samples; ++s)
    {
        const u32 frame = samples > 1 ? static_cast<u32>(u64(s) * (m_frameCount - 1) / (samples - 1)) : 0;
        pose(frame);
        if (s == 0)
            m_box = m_mesh->getBoundingBox();
        else
            m_box.addInternalBox(m_mesh->getBoundingBox());
    }
    pose(0);
}

CSkinnedMesh::~CSkinnedMesh()
{
    m_mesh->drop();
    delete m_skeleton;
}

IMesh* CSkinnedMesh::getMesh(s32 frame, s32, s32, s32)
{
    const u32 clamped = frame <= 0 ? 0u : std::min(static_cast<u32>(frame), m_frameCount - 1);
    pose(clamped);
    return m_mesh;
}

void CSkinnedMesh::pose(u32 frame)
{
    if (m_posedFrame == static_cast<s32>(frame))
        return;
    m_posedFrame = static_cast<s32>(frame);
    SSkeleton& skeleton = *m_skeleton;
    const double time = frame;

    // Parents come before their children, so one walk places every joint.
    for (size_t j = 0; j < skeleton.Joints.size(); ++j)
    {
        const SSkeleton::SJoint& joint = skeleton.Joints[j];
        aiMatrix4x4 local = joint.Rest;
        if (joint.Animated)
        {
            aiVector3D restScale, restPosition;
            aiQuaternion restRotation;
            joint.Rest.Decompose(restScale, restRotation, restPosition);
            local = aiMatrix4x4(sample(joint.Scalings, time, restScale, lerp),
                                sample(joint.Rotations, time, restRotation, slerp),
                                sample(joint.Positions, time, restPosition, lerp));
        }
        skeleton.Globals[j] = joint.Parent < 0 ? local : skeleton.Globals[joint.Parent] * local;
    }

    for (u32 b = 0; b < m_mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* buffer = m_mesh->getMeshBuffer(b);
        const SSkeleton::SBufferSkin& skin = skeleton.Buffers[b];
        const size_t count = std::min<size_t>(skin.RestPositions.size(), buffer->getVertexCount());
        std::vector<aiVector3D> positions(count), normals(count);
        std::vector<aiMatrix4x4> boneMatrices;
        for (const SSkeleton::SBone& bone : skin.Bones)
            boneMatrices.push_back(skeleton.Globals[bone.Joint] * bone.Offset);
        for (const SSkeleton::SInfluence& influence : skin.Influences)
        {
            if (influence.Vertex >= count)
                continue;
            const aiMatrix4x4& m = boneMatrices[influence.Bone];
            // Weights that do not add up to one are taken in proportion.
            const f32 share = influence.Weight / skin.WeightSums[influence.Vertex];
            positions[influence.Vertex] += (m * skin.RestPositions[influence.Vertex]) * share;
            if (!skin.RestNormals.empty())
                normals[influence.Vertex] += (aiMatrix3x3(m) * skin.RestNormals[influence.Vertex]) * share;
        }
        const aiMatrix4x4& place = skeleton.Globals[skin.Node];
        for (size_t v = 0; v < count; ++v)
        {
            if (skin.WeightSums[v] <= 0.0f)
            {
                positions[v] = place * skin.RestPositions[v];
                if (!skin.RestNormals.empty())
                    normals[v] = aiMatrix3x3(place) * skin.RestNormals[v];
            }
            buffer->getPosition(static_cast<u32>(v)) = skeleton.ours(positions[v]);
            if (!skin.RestNormals.empty())
                buffer->getNormal(static_cast<u32>(v)) = skeleton.ours(normals[v].NormalizeSafe());
        }
        buffer->recalculateBoundingBox();
    }
    m_mesh->recalculateBoundingBox();
}

u32 CSkinnedMesh::getJointCount() const
{
    return static_cast<u32>(m_skeleton->Joints.size());
}

core::stringc CSkinnedMesh::getJointName(u32 index) const
{
    return index < m_skeleton->Joints.size() ? core::stringc(m_skeleton->Joints[index].Name.c_str())
                                             : core::stringc();
}

s32 CSkinnedMesh::getJointNumber(const c8* name) const
{
    for (size_t j = 0; name && j < m_skeleton->Joints.size(); ++j)
        if (m_skeleton->Joints[j].Name == name)
            return static_cast<s32>(j);
    return -1;
}

u32 CSkinnedMesh::getMeshBufferCount() const
{
    return m_mesh->getMeshBufferCount();
}

IMeshBuffer* CSkinnedMesh::getMeshBuffer(u32 index) const
{
    return m_mesh->getMeshBuffer(index);
}

IMeshBuffer* CSkinnedMesh::getMeshBuffer(const video::SMaterial& material) const
{
    return m_mesh->getMeshBuffer(material);
}

void CSkinnedMesh::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value)
{
    m_mesh->setMaterialFlag(flag, value);
}

} // namespace scene
} // namespace irr
