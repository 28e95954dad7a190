// The game's singleton base: a class derived from Singleton<T> registers itself on construction and is reached
// through Singleton<T>::s_instance (Singleton<T> must be its first base). A second construction or a second
// destruction is a programming error that stops the program, in every build.
#pragma once

namespace singleton_detail
{
//! Prints the failed check and aborts.
[[noreturn]] void Fail(const char* message, const char* file, int line);
} // namespace singleton_detail

template <class T>
class Singleton
{
public:
    //! The one object, null while none exists.
    static T* s_instance;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton()
    {
        if (s_instance)
            singleton_detail::Fail("the singleton object repeat construct", __FILE__, __LINE__);
        // T is not constructed yet, so no checked downcast: Singleton<T> is T's first (only) base, at its start.
        s_instance = reinterpret_cast<T*>(this);
    }
    virtual ~Singleton()
    {
        if (!s_instance)
            singleton_detail::Fail("the singleton object repeat destruct", __FILE__, __LINE__);
        s_instance = nullptr;
    }
};

template <class T>
T* Singleton<T>::s_instance = nullptr;
