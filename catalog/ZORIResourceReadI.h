// A source of bytes read forward, the stream under the catalog's resource packs.
#pragma once

class ZORIResourceReadI
{
public:
    virtual ~ZORIResourceReadI() = default;

    //! Moves count bytes forward (nothing for count <= 0); 0 when done.
    virtual int Skip(int count) = 0;
    //! Reads up to size bytes into buffer; returns how many were read.
    virtual unsigned Read(void* buffer, unsigned size) = 0;
    //! Gives the source up; further reads read nothing.
    virtual void Close() = 0;
};
