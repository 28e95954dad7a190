// Reading a file through the resource-source interface.
#include "catalog/ZORIFileReadI.h"

#include <sys/stat.h>

std::unique_ptr<ZORIFileReadI> ZORIFileReadI::Open(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        std::printf("file open err\n");
        std::fflush(stdout);
        return nullptr;
    }
    // The constructor is private, so Open is the only way to get an object, and std::make_unique
    // could not reach it.
    return std::unique_ptr<ZORIFileReadI>(new ZORIFileReadI(file));
}

ZORIFileReadI::~ZORIFileReadI()
{
    Close();
}

int ZORIFileReadI::Skip(int count)
{
    if (!m_file)
        return -1;
    // fseek may move past the end of the file and still succeed; the next Read then comes back
    // short.
    return count > 0 ? std::fseek(m_file, count, SEEK_CUR) : 0;
}

unsigned ZORIFileReadI::Read(void* buffer, unsigned size)
{
    return m_file ? static_cast<unsigned>(std::fread(buffer, 1, size, m_file)) : 0;
}

void ZORIFileReadI::Close()
{
    if (m_file)
        std::fclose(m_file);
    // The null makes a second Close, such as the destructor's, do nothing.
    m_file = nullptr;
}

long ZORIFileReadI::Length() const
{
    struct stat st
    {
    };
    if (!m_file || ::fstat(fileno(m_file), &st) != 0)
        return -1;
    return static_cast<long>(st.st_size);
}
