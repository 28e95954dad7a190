// Data source object.
#include "sound/DataObj.h"

#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

namespace vaz
{

// Ties a stream and its decoder to one handle and frees both with it, the decoder first.
DataObj::DataObj(uint64_t id, int group, const TrackParams& format, StreamInterface* stream, DecoderInterface* decoder)
    : Handlable(id), m_group(group), m_trackParams(format), m_stream(stream), m_decoder(decoder)
{
}

DataObj::~DataObj()
{
    VazDelete(m_decoder);
    VazDelete(m_stream);
}

} // namespace vaz
