// Handles: every copy, assignment and destruction looks the id up in the live engine.
#include "sound/Handle.h"

#include "sound/DataObj.h"
#include "sound/EmitterObj.h"
#include "sound/VazEngineInternal.h"

namespace vaz
{
namespace
{

Handlable* findData(VazEngineInternal** engine, uint64_t id)
{
    return engine && *engine ? (*engine)->FindData(id) : nullptr;
}

Handlable* findEmitter(VazEngineInternal** engine, uint64_t id)
{
    return engine && *engine ? (*engine)->FindEmitter(id) : nullptr;
}

} // namespace

DataHandle::DataHandle(DataObj* object)
    : Handle(object ? object->GetId() : kInvalidId, object ? &VazEngineInternal::s_vazEngineInternal : nullptr, object)
{
    if (object)
        object->Retain();
}

DataHandle::DataHandle(const DataHandle& other) : Handle(other.m_id, other.m_engine, other.m_object)
{
    retain();
}

DataHandle& DataHandle::operator=(const DataHandle& other)
{
    if (this == &other)
        return *this;
    release();
    m_id = other.m_id;
    m_engine = other.m_engine;
    m_object = other.m_object;
    retain();
    return *this;
}

DataHandle::~DataHandle()
{
    release();
}

void DataHandle::retain()
{
    if (Handlable* object = findData(m_engine, m_id))
        object->Retain();
}

void DataHandle::release()
{
    if (Handlable* object = findData(m_engine, m_id))
        object->Release();
}

EmitterHandle::EmitterHandle(EmitterObj* object)
    : Handle(object ? object->GetId() : kInvalidId, object ? &VazEngineInternal::s_vazEngineInternal : nullptr, object)
{
    if (object)
        object->Retain();
}

EmitterHandle::EmitterHandle(const EmitterHandle& other) : Handle(other.m_id, other.m_engine, other.m_object)
{
    retain();
}

EmitterHandle& EmitterHandle::operator=(const EmitterHandle& other)
{
    if (this == &other)
        return *this;
    release();
    m_id = other.m_id;
    m_engine = other.m_engine;
    m_object = other.m_object;
    retain();
    return *this;
}

EmitterHandle::~EmitterHandle()
{
    release();
}

void EmitterHandle::retain()
{
    if (Handlable* object = findEmitter(m_engine, m_id))
        object->Retain();
}

void EmitterHandle::release()
{
    if (Handlable* object = findEmitter(m_engine, m_id))
        object->Release();
}

} // namespace vaz
