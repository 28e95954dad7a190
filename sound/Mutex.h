// The sound engine's one lock primitive: a POSIX mutex with default attributes.
#pragma once

#include <pthread.h>

namespace vaz
{

class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    //! True when the mutex was taken without waiting.
    bool TryLock();

private:
    pthread_mutex_t m_mutex;
};

} // namespace vaz
