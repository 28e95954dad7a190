// The table of decoders the engine registers: adding a format is adding a row.
#pragma once

namespace vaz
{

class DecoderInterface;

//! One decoder kind: its type number (the registration order), the file extension it reads and its factory.
//! The factory's cursors do the rest: Decode reads, Seek seeks, DestroyCursor closes.
struct DecoderRow
{
    int type;
    const char* extension;
    DecoderInterface* (*open)(void* params);
};

//! The rows in type order; count receives their number.
const DecoderRow* GetDecoderTable(int& count);

//! The row for a file name's extension (case-insensitive), or null.
const DecoderRow* FindDecoderForName(const char* name);

} // namespace vaz
