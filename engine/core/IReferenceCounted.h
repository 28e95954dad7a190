// Base of every reference-counted engine object.
//
// Ownership rule, once for the whole engine: whoever creates an object holds its first reference. Whoever keeps a
// pointer beyond the current call takes a reference with grab() and gives it back with drop(). Functions named
// create...() hand their caller one reference that the caller must drop; getters and add...() operations return
// borrowed pointers that the caller must not drop. The drop() that releases the last reference runs onDelete() and
// then destroys the object; the caller must not touch it afterwards.
//
// Interfaces inherit this class virtually ("public virtual IReferenceCounted"), so that an object implementing
// several interfaces has exactly one counter. Counting is not atomic: engine objects live on the main thread.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{

class IReferenceCounted
{
public:
    IReferenceCounted() = default;
    IReferenceCounted(const IReferenceCounted&) = delete;
    IReferenceCounted& operator=(const IReferenceCounted&) = delete;
    virtual ~IReferenceCounted() = default;

    //! Takes one more reference.
    void grab() const { ++m_referenceCounter; }

    //! Gives one reference back. Returns true when that was the last one: onDelete() has run and the object is gone.
    bool drop() const
    {
        if (--m_referenceCounter != 0)
            return false;
        // The object is being destroyed, so giving up constness here is sound: nobody else can see it any more.
        IReferenceCounted* self = const_cast<IReferenceCounted*>(this);
        self->onDelete();
        delete self;
        return true;
    }

    s32 getReferenceCount() const { return m_referenceCounter; }

    //! A name for debugging; null unless a class sets one.
    const c8* getDebugName() const { return m_debugName; }

    //! Runs before the destructor when the last reference goes, while the whole object still exists; classes that
    //! hold reference cycles break them here.
    virtual void onDelete() {}

protected:
    void setDebugName(const c8* name) { m_debugName = name; }

private:
    mutable s32 m_referenceCounter = 1;
    const c8* m_debugName = nullptr;
};

} // namespace irr
