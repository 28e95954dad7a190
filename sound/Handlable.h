// Base of the engine's data sources and emitters: a 64-bit id and the count of handles that hold the object.
#pragma once

#include "sound/Mutex.h"

#include <cstdint>
#include <list>

namespace vaz
{

class Handlable
{
public:
    explicit Handlable(uint64_t id) : m_id(id) {}
    virtual ~Handlable() = default;
    Handlable(const Handlable&) = delete;
    Handlable& operator=(const Handlable&) = delete;

    virtual void Retain() { ++m_refCount; }
    //! Never deletes: objects go only through the engine.
    virtual void Release()
    {
        if (m_refCount > 0)
            --m_refCount;
    }

    uint64_t GetId() const { return m_id; }
    int GetRefCount() const { return m_refCount; }

protected:
    uint64_t m_id;
    int32_t m_refCount = 0;
    Mutex m_mutex;
};

//! The engine's list of data objects or emitters, in creation order.
class HandlableContainer
{
public:
    using iterator = std::list<Handlable*>::iterator;

    ~HandlableContainer() { Clear(); }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    void push_back(Handlable* item) { m_items.push_back(item); }
    //! Takes the object off the list without destroying it; false when it was not there.
    bool Unlink(Handlable* item);
    //! The object with the id, or null.
    Handlable* Find(uint64_t id);
    //! Destroys the objects from the back.
    void Clear();
    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }

private:
    std::list<Handlable*> m_items;
};

} // namespace vaz
