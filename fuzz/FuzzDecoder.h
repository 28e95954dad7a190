// Shared body of the sound decoder fuzz targets: the input is one encoded file, decoded whole, looped and sought
// through the decoder of the given type.
#pragma once

#include "engine/os/Printer.h"
#include "sound/DecoderInterface.h"
#include "sound/DecoderTable.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzsound
{

inline void decodeWith(int decoderType, const uint8_t* data, size_t size)
{
    irr::os::Printer::setLogger(nullptr);
    int count = 0;
    const vaz::DecoderRow* rows = vaz::GetDecoderTable(count);
    vaz::StreamMemoryBufferParams params{data, static_cast<int>(size), true};
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    vaz::DecoderInterface* decoder = rows[decoderType].open(nullptr);
    std::vector<uint8_t> out(8192);
    for (int pass = 0; pass < 2; ++pass)
    {
        vaz::StreamCursorInterface* streamCursor = stream->CreateNewCursor();
        vaz::DecoderCursorInterface* cursor = decoder->CreateNewCursor(streamCursor);
        const vaz::TrackParams format = cursor->GetTrackParams();
        cursor->SetLoop(pass == 1);
        // Whole (or, looping, a bounded number of requests), with odd request sizes.
        for (int i = 0; i < 40 && cursor->HasData(); ++i)
            if (cursor->Decode(out.data(), 4096 + (i % 7)) <= 0 && pass == 0)
                break;
        cursor->Seek(0);
        cursor->Decode(out.data(), 1001);
        cursor->Seek(static_cast<unsigned>(format.frames / 2));
        cursor->Decode(out.data(), 777);
        cursor->Seek(0xffffffffu);
        cursor->Decode(out.data(), 8192);
        decoder->DestroyCursor(cursor);
        stream->DestroyCursor(streamCursor);
    }
    vaz::VazDelete(decoder);
    vaz::VazDelete(stream);
}

} // namespace fuzzsound
