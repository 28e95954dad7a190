// A resource source over a file opened for reading; closing (or destroying) it closes the file.
#pragma once

#include "catalog/ZORIResourceReadI.h"

#include <cstdio>
#include <memory>
#include <string>

class ZORIFileReadI : public ZORIResourceReadI
{
public:
    //! Opens path for reading; null, with "file open err" on standard output, when it does not open.
    static std::unique_ptr<ZORIFileReadI> Open(const std::string& path);

    ~ZORIFileReadI() override;
    ZORIFileReadI(const ZORIFileReadI&) = delete;
    ZORIFileReadI& operator=(const ZORIFileReadI&) = delete;

    int Skip(int count) override;
    unsigned Read(void* buffer, unsigned size) override;
    void Close() override;

    //! The file's size in bytes; -1 once closed or when it cannot be told.
    long Length() const;

private:
    explicit ZORIFileReadI(FILE* file) : m_file(file) {}

    FILE* m_file;
};
