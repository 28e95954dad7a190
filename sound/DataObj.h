// A loaded data source: a stream, its decoder, the format read at load time and the ids of its emitters.
#pragma once

#include "sound/DecoderInterface.h"
#include "sound/Handlable.h"

#include <vector>

namespace vaz
{

class StreamInterface;

class DataObj : public Handlable
{
public:
    DataObj(uint64_t id, int group, const TrackParams& format, StreamInterface* stream, DecoderInterface* decoder);
    //! Destroys the decoder and the stream.
    ~DataObj() override;

    int m_group;
    int m_bankIndex = 0;
    TrackParams m_trackParams;
    StreamInterface* m_stream;
    DecoderInterface* m_decoder;
    std::vector<uint64_t> m_emitters;
    int m_userData = -1;
    bool m_release = false;
    Mutex m_dataMutex;
};

} // namespace vaz
