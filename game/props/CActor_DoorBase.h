// What the doors share, written once: the box that follows a node of the animated model, the box a crush test reads,
// the two crush tests and the long shadow under the castle and prison doors. It adds no virtual operation.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/DoorTables.h"

class CActor_DoorBase : public CActor_Prop
{
public:
    CActor_DoorBase() = default;
    ~CActor_DoorBase() override = default;

    //! The model's node of that name; null, with one log line for the door, when the model has none (the geom then
    //! stays at the door's position).
    irr::scene::ISceneNode* FindDoorNode(const char* name);
    //! A box geom of the kind's size at the position, rotation 0, with the doors' flag byte and this door as owner;
    //! null without a collision world.
    CM3DXPhysicsGeom* AddDoorGeom(float width, float height, float depth);
    //! Puts a geom at the node's absolute position (the door's without a node); turned: also to the facing, and its
    //! box refreshed.
    void FollowNode(CM3DXPhysicsGeom* geom, irr::scene::ISceneNode* node, bool turned);
    //! The geom's box into box, each corner pair ordered; null without a geom.
    static irr::core::aabbox3df* OrderedGeomBox(const CM3DXPhysicsGeom* geom, irr::core::aabbox3df& box);
    //! The castle and prison doors' crush: a hero taking mechanism hits whose box overlaps box takes the crush blow.
    //! Nothing for a null box.
    void CrushHeroInBox(const irr::core::aabbox3df* box);
    //! The stone doors' crush: a hero taking combat hits, with a box, whose position lies in box takes the stone
    //! blow. Nothing for a null box.
    void CrushHeroAtPosition(const irr::core::aabbox3df* box);
    //! The shadow model under the scene root, shown, scaled and put on the ground below the door, tilted to the
    //! ground's face when one is found (after the facing's turn when asked).
    void PlaceDoorShadow(const float (&scale)[3], bool turnedByFacing);
    //! The 20-byte block of the prison and stone doors: 0, the state, three 0s. Save writes it (size only without a
    //! buffer); Load reads the saved state, false without a buffer.
    static void SaveStateBlock(void* buffer, int* size, int state);
    static bool LoadStateBlock(void* buffer, int* size, int& state);
    //! Whether a saved state lies in first .. last; one log line for the actor's type when it does not (outside data:
    //! the restore then changes nothing).
    static bool SavedStateKnown(int type, int state, int first, int last);
    //! Plays a sound once with its fade-in while the hero is nearer than range (always for a range below 0).
    void PlayDoorSound(int id, float range, float fadeIn) const;
    //! Plays a clip of the model; a clip number below 0 plays nothing.
    void PlayClip(int clip, bool loop);

private:
    bool m_bMissingNodeLogged = false;
};
