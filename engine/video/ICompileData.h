// A caller's record into which the GL driver compiles batched geometry instead of drawing it: the batch memory to
// use while recording, and the segments (one batch buffer each) and ranges (one draw each) that recording makes.
#pragma once

#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace scene
{
class CBatchBuffer;
class IMeshBuffer;
} // namespace scene

namespace video
{

class IVideoDriver::ICompileData
{
public:
    virtual ~ICompileData() = default;

    //! Bytes of vertex and of index memory the batch gets while recording.
    virtual u32 getVertexBytes() const = 0;
    virtual u32 getIndexBytes() const = 0;

    //! A new segment; answers its id.
    virtual s32 openSegment() = 0;
    //! One draw of a segment: its vertices and indices in the segment's batch; answers the range id.
    virtual s32 recordRange(s32 segment, u32 firstVertex, u32 endVertex, u32 firstIndex, u32 endIndex) = 0;
    virtual bool segmentHasContent(s32 segment) const = 0;
    //! The segment's finished batch buffer: the record grabs it.
    virtual void takeSegmentBuffer(s32 segment, scene::CBatchBuffer* batch) = 0;
    //! The batch buffer a segment was given, or null.
    virtual scene::CBatchBuffer* getSegmentBuffer(s32 segment) const = 0;
    //! First vertex and first index of a range in its segment's batch.
    virtual void getRange(s32 segment, s32 range, u32& firstVertex, u32& firstIndex) const = 0;
    //! A mesh buffer was drawn into a segment and range.
    virtual void meshBufferDrawn(s32 segment, s32 range, const scene::IMeshBuffer* mb) = 0;
};

} // namespace video
} // namespace irr
