// Handles of data sources and emitters: they carry an id, look it up on every use and keep the object alive.
#pragma once

#include <cstdint>

namespace vaz
{

class Handlable;
class VazEngineInternal;
class DataObj;
class EmitterObj;

class Handle
{
public:
    static const uint64_t kInvalidId = ~0ull;

    virtual ~Handle() = default;
    virtual uint64_t GetId() const { return m_id; }
    bool operator==(const Handle& other) const { return m_id == other.m_id; }
    bool operator!=(const Handle& other) const { return m_id != other.m_id; }
    bool IsInvalid() const { return m_id == kInvalidId; }

protected:
    Handle() = default;
    Handle(uint64_t id, VazEngineInternal** engine, Handlable* object) : m_id(id), m_engine(engine), m_object(object) {}
    Handle(const Handle& other) = default;

    //! The live object with this handle's id in the engine's matching list, or null (no engine, no object).
    virtual Handlable* find() const = 0;
    void retain();
    void release();
    //! Releases what this handle held, takes the other's id and retains what that names now.
    void assign(const Handle& other);

    uint64_t m_id = kInvalidId;
    //! The static that holds the engine, so a handle outliving the engine finds none.
    VazEngineInternal** m_engine = nullptr;
    Handlable* m_object = nullptr;
};

class DataHandle : public Handle
{
public:
    //! The invalid handle.
    DataHandle() = default;
    //! Retains the object.
    explicit DataHandle(DataObj* object);
    DataHandle(const DataHandle& other) : Handle(other) { retain(); }
    DataHandle& operator=(const DataHandle& other)
    {
        assign(other);
        return *this;
    }
    ~DataHandle() override { release(); }

private:
    Handlable* find() const override;
};

class EmitterHandle : public Handle
{
public:
    EmitterHandle() = default;
    explicit EmitterHandle(EmitterObj* object);
    EmitterHandle(const EmitterHandle& other) : Handle(other) { retain(); }
    EmitterHandle& operator=(const EmitterHandle& other)
    {
        assign(other);
        return *this;
    }
    ~EmitterHandle() override { release(); }

private:
    Handlable* find() const override;
};

} // namespace vaz
