// Base of every object built from a scene file: its id text and a handle that keeps the file loaded.
#pragma once

#include "engine/collada/CColladaDatabase.h"

namespace irr
{
namespace collada
{

class IObject
{
public:
    explicit IObject(const CColladaDatabase& database) : m_database(database) {}
    virtual ~IObject() = default;

    //! The id text in the file's block, "" until the object sets it.
    const c8* getId() const { return m_id; }

    const CColladaDatabase& getDatabase() const { return m_database; }

protected:
    const c8* m_id = "";
    CColladaDatabase m_database;
};

} // namespace collada
} // namespace irr
