// Reference counting: the counter, the drop that destroys, and onDelete running first on the whole object.
#include "engine/core/IReferenceCounted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/irrAllocator.h"

namespace
{

using irr::IReferenceCounted;

// Declared before the object in each test that uses it, because the object keeps a reference to it
// and the events are read after drop() has already destroyed the object.
struct SEventLog
{
    std::vector<std::string> events;
};

class CTracked : public virtual IReferenceCounted
{
public:
    // A null name leaves the debug name unset, so the default argument covers the case where
    // getDebugName() must return null.
    explicit CTracked(SEventLog& log, const char* name = nullptr) : m_log(log)
    {
        if (name)
            setDebugName(name);
    }
    ~CTracked() override { m_log.events.push_back("destructor"); }

    // The whoAmI() call uses virtual dispatch. Had the CDerivedTracked part already been
    // destroyed, the call would resolve to the CTracked version and log "onDelete:tracked" instead
    // of "onDelete:derived".
    void onDelete() override { m_log.events.push_back("onDelete:" + whoAmI()); }

    // Virtual, so a call from onDelete shows that the derived part still exists then.
    virtual std::string whoAmI() const { return "tracked"; }

private:
    SEventLog& m_log;
};

class CDerivedTracked : public CTracked
{
public:
    explicit CDerivedTracked(SEventLog& log) : CTracked(log) {}
    std::string whoAmI() const override { return "derived"; }
};

class IFirst : public virtual IReferenceCounted
{
};
class ISecond : public virtual IReferenceCounted
{
};
// Both bases inherit IReferenceCounted virtually, so the object holds one shared counter. With
// plain inheritance it would hold two, and a grab() through one interface would go unnoticed by
// the other.
class CBoth : public IFirst, public ISecond
{
};

TEST(CoreReferenceCounted, StartsWithOneReferenceAndNoDebugName)
{
    SEventLog log;
    CTracked* object = new (irr::EMH_DEFAULT) CTracked(log);
    EXPECT_EQ(object->getReferenceCount(), 1);
    EXPECT_EQ(object->getDebugName(), nullptr);
    EXPECT_TRUE(object->drop());
}

TEST(CoreReferenceCounted, DropKeepsObjectUntilLastReference)
{
    SEventLog log;
    CTracked* object = new (irr::EMH_DEFAULT) CTracked(log);
    object->grab();
    EXPECT_EQ(object->getReferenceCount(), 2);

    // A false result means the object is still alive, so reading its counter on the next line is
    // valid.
    EXPECT_FALSE(object->drop());
    EXPECT_EQ(object->getReferenceCount(), 1);
    EXPECT_TRUE(log.events.empty());

    // After a true result the pointer dangles; from here on only the log may be examined.
    EXPECT_TRUE(object->drop());
    EXPECT_EQ(log.events, (std::vector<std::string>{"onDelete:tracked", "destructor"}));
}

TEST(CoreReferenceCounted, OnDeleteSeesTheWholeDerivedObject)
{
    SEventLog log;
    CTracked* object = new (irr::EMH_DEFAULT) CDerivedTracked(log);
    EXPECT_TRUE(object->drop());
    EXPECT_EQ(log.events, (std::vector<std::string>{"onDelete:derived", "destructor"}));
}

TEST(CoreReferenceCounted, DebugNameSetByClass)
{
    SEventLog log;
    CTracked* object = new (irr::EMH_DEFAULT) CTracked(log, "camera");
    EXPECT_STREQ(object->getDebugName(), "camera");
    object->drop();
}

TEST(CoreReferenceCounted, SeveralInterfacesShareOneCounter)
{
    CBoth* object = new (irr::EMH_DEFAULT) CBoth;
    IFirst* first = object;
    ISecond* second = object;
    first->grab();
    EXPECT_EQ(second->getReferenceCount(), 2);
    EXPECT_FALSE(second->drop());
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_TRUE(first->drop());
}

TEST(CoreReferenceCounted, ConstPointerCanHoldAReference)
{
    SEventLog log;
    // This compiles only because grab() and drop() can be called on a const object.
    const CTracked* object = new (irr::EMH_DEFAULT) CTracked(log);
    object->grab();
    EXPECT_FALSE(object->drop());
    EXPECT_TRUE(object->drop());
    // One onDelete and one destructor entry: the first drop() added nothing.
    EXPECT_EQ(log.events.size(), 2u);
}

} // namespace
