// A textured ribbon that follows a moving point: two edge splines sampled newest first, grown from the head and
// shrunk from the tail while fading, rebuilt as a triangle list every frame.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"
#include "game/common/RNS.h"

//! How a trail starts: width between the edges, start delay (frames, then samples), maximum visible samples and
//! spacing (samples per spline segment = spacing / 10).
struct STrailStartParam
{
    int Width = 0;
    int Delay = 0;
    int Length = 0;
    float Spacing = 0.0f;

    static const STrailStartParam& GetHeroHitTrailParam();
    static const STrailStartParam& GetFlyRotateShieldNoseTrailParam();
    static const STrailStartParam& GetEnemyDueFlyingTrailParam();
    static const STrailStartParam& GetStrongBossHitTrailParam();
    static const STrailStartParam& GetStrongHitTrailParam();
    static const STrailStartParam& GetFlyStoneTrailParam();
};

class CSfxTrailSceneNode : public irr::scene::ISceneNode
{
public:
    static constexpr int MAX_SAMPLES = 144;
    static constexpr int MAX_LENGTH = 128;
    static constexpr int MAX_VERTICES = 768;
    static constexpr irr::u32 NODE_TYPE = 0x6C617274u; // the characters t, r, a, l packed from the lowest byte up

    CSfxTrailSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, int id);
    //! Takes the ribbon's texture out of the driver's cache.
    ~CSfxTrailSceneNode() override;

    void Start(const STrailStartParam& param);
    //! Adds a track point with its side vector while active; the splines are resampled here.
    void AddTrackPointWithNormal(const irr::core::vector3df& point, const irr::core::vector3df& side);
    //! One frame: waits the delay, grows or shrinks the visible length, rebuilds the triangles.
    void Update();
    void Reset();

    void OnRegisterSceneNode() override;
    void render(void* context) override;
    const irr::core::aabbox3df& getBoundingBox() const override { return m_Box; }
    irr::video::SMaterial* getMaterial(irr::u32) override { return &m_Material; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::scene::ESCENE_NODE_TYPE getType() const override
    {
        return static_cast<irr::scene::ESCENE_NODE_TYPE>(NODE_TYPE);
    }

    //! Both edge widths until the next Start sets its own.
    void SetWidth(float width) { m_fWidth = m_fWidth2 = width; }
    float GetWidth() const { return m_fWidth2; }
    bool IsActive() const { return m_bActive; }
    //! Owners pause a started ribbon (no points taken, no steps) while they are out of view, and resume it.
    void SetActive(bool on) { m_bActive = on; }
    int GetSampleCount() const { return m_nSampleCount; }
    int GetLength() const { return m_nLength; }
    int GetVertexCount() const { return m_nVertexCount; }
    const irr::video::S3DVertex& GetVertex(int i) const { return m_Vertices[i]; }
    const irr::core::vector3df& GetEdgeA(int i) const { return m_EdgeA[i]; }
    const irr::core::vector3df& GetEdgeB(int i) const { return m_EdgeB[i]; }

    //! Set by the owner when the motion ends: the ribbon shrinks from the tail.
    bool m_bFading = false;

private:
    void Resample();
    void BuildTriangles();

    irr::core::aabbox3df m_Box;
    irr::video::SMaterial m_Material;
    float m_fWidth = 0.0f;
    float m_fWidth2 = 0.0f;
    irr::core::vector3df m_EdgeA[MAX_SAMPLES];
    irr::core::vector3df m_EdgeB[MAX_SAMPLES];
    int m_nSampleCount = 0;
    RNS m_SplineA;
    RNS m_SplineB;
    int m_nTrackCount = 0;
    float m_fSpacing = 0.0f;
    int m_nSegmentSamples = 0;
    irr::video::S3DVertex m_Vertices[MAX_VERTICES];
    irr::u16 m_Indices[MAX_VERTICES];
    int m_nVertexCount = 0;
    int m_nIndexCount = 0;
    int m_nDelayCounter = 0;
    int m_nDelay = 0;
    int m_nMaxLength = 0;
    int m_nLength = 0;
    int m_nFirstSample = 0;
    bool m_bActive = false;
};
