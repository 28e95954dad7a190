// Where the catalog finds its files (the application's resources first, then the Documents folder), whole-file reads
// bounded by the scratch buffer, the MD5 check and crash-safe writes into Documents.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

//! Every file, record or reply the catalog reads is at most this many bytes.
constexpr size_t ZOR_BUFFER_SIZE = 524288;

//! documents: the Documents path of name; else an absolute name unchanged, or the resource path when it exists,
//! or the plain name when it does not.
std::string GetFileName(const std::string& name, bool documents);
//! The path openFile would open: the resource when it exists, else the Documents path; "" when neither exists.
std::string findFile(const std::string& name);
//! Opens name for reading from the resources, else from Documents; null when neither opens.
FILE* openFile(const std::string& name);
bool fileExists(const std::string& name);
//! True when name is in the Documents folder.
bool documentExists(const std::string& name);

//! Reads the whole file (resources, then Documents) into out; false when it opens nowhere or exceeds limit bytes.
bool readWholeFile(const std::string& name, std::vector<unsigned char>& out, size_t limit = ZOR_BUFFER_SIZE);
//! The file's MD5 as upper-case hexadecimal equals md5 exactly (32 characters, case-sensitive).
bool MD5Matches(const std::string& name, const char* md5);

//! A file mapped read-only into memory, found as openFile finds it.
class ZORMappedFile
{
public:
    ZORMappedFile() = default;
    ~ZORMappedFile() { close(); }
    ZORMappedFile(const ZORMappedFile&) = delete;
    ZORMappedFile& operator=(const ZORMappedFile&) = delete;

    bool open(const std::string& name);
    void close();
    const unsigned char* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

//! Replaces name in Documents through a temporary file; false with a log line when that fails.
bool writeDocument(const std::string& name, const void* data, size_t size);
bool removeDocument(const std::string& name);

//! A name safe to become a Documents path: not empty, no '/', no NUL, no leading '.'.
bool isSafeFileName(const char* name, size_t length);
