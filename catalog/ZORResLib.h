// The reader of a resource pack: a signed 16-bit count N, N 32-bit offsets relative to the end of that table (2 + 4N
// bytes), then the resources, resource i spanning offsets i to i + 1 (N offsets hold N - 1 resources). Resources are
// read forward only: the stream skips those between, and one behind it can no longer be read.
#pragma once

#include "catalog/ZORLZMAFile.h"

#include <memory>
#include <string>
#include <vector>

class ZORResLib
{
public:
    //! Opens the pack at path; null when it does not open, is over the scratch buffer's size, or its table has no
    //! offsets, runs past the file, or holds an offset past the file's end or below the one before it.
    static std::unique_ptr<ZORResLib> Open(const std::string& path);

    //! Reads resource index into buffer (resized to it); 1, or 0 when there is no such resource, it lies behind the
    //! stream, or the file ends first.
    int ReadFile(std::vector<unsigned char>& buffer, int index);
    void Close();

    //! The number of resources, one less than the number of offsets.
    int resourceCount() const { return m_count - 1; }

private:
    ZORResLib() = default;

    ZORLZMAFile m_stream;
    //! Absolute positions in the file.
    std::vector<long> m_offsets;
    int m_count = 0;
    //! The resource the stream stands at.
    int m_next = 0;
};
