// Handles: every copy, assignment and destruction looks the id up in the live engine.
#include "sound/Handle.h"

#include "sound/DataObj.h"
#include "sound/EmitterObj.h"
#include "sound/VazEngineInternal.h"

namespace vaz
{

// Counts references by id instead of through the stored pointer: retain and release ask the
// running engine for the object and do nothing when it finds none. The two handle kinds differ
// only in the engine list they search.
void Handle::retain()
{
    if (Handlable* object = find())
        object->Retain();
}

void Handle::release()
{
    if (Handlable* object = find())
        object->Release();
}

void Handle::assign(const Handle& other)
{
    if (this == &other)
        return;
    // Must come before m_id changes, because release looks the old object up by it.
    release();
    m_id = other.m_id;
    m_engine = other.m_engine;
    m_object = other.m_object;
    retain();
}

DataHandle::DataHandle(DataObj* object)
    : Handle(object ? object->GetId() : kInvalidId, object ? &VazEngineInternal::s_vazEngineInternal : nullptr, object)
{
    // Counts through the pointer, so the object need not be in the engine's list yet.
    if (object)
        object->Retain();
}

Handlable* DataHandle::find() const
{
    return m_engine && *m_engine ? (*m_engine)->FindData(m_id) : nullptr;
}

EmitterHandle::EmitterHandle(EmitterObj* object)
    : Handle(object ? object->GetId() : kInvalidId, object ? &VazEngineInternal::s_vazEngineInternal : nullptr, object)
{
    if (object)
        object->Retain();
}

Handlable* EmitterHandle::find() const
{
    return m_engine && *m_engine ? (*m_engine)->FindEmitter(m_id) : nullptr;
}

} // namespace vaz
