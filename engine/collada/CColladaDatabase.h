// The handle through which everything reads a loaded scene file: a cached file and the factory that creates the
// engine objects, with record look-ups and the construction of scenes.
#pragma once

#include "engine/collada/SCollada.h"
#include "engine/core/irrTypes.h"
#include "engine/res/File.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{
class IColladaMesh;
class ISceneNode;
} // namespace scene

namespace collada
{

class CAnimationTrack;
struct SAnimationView;
class CColladaFactory;
class CImage;
class CParticleSystemSceneNode;
class CSceneNodeAnimator;
class IAnimationTrackEx;
class CMaterial;
class CResFile;
class IRootSceneNode;

//! A value type. Holding one keeps its file loaded; when the last holder outside the cache goes (while the cache
//! unloads automatically) the file leaves the cache.
class CColladaDatabase
{
public:
    CColladaDatabase() = default;
    //! Takes a reference to file.
    CColladaDatabase(CResFile* file, CColladaFactory* factory);
    CColladaDatabase(const CColladaDatabase& other);
    CColladaDatabase& operator=(const CColladaDatabase& other);
    ~CColladaDatabase();

    //! When true, a node with exactly one instance becomes the object that the instance builds. Off by default.
    static bool OptimizeSceneNodes;
    //! 1 refuses a file whose version differs from the expected one; any other value loads it after a warning.
    static s32 VersionCheckBehavior;
    static void setVersionCheckBehavior(s32 behavior) { VersionCheckBehavior = behavior; }
    //! The engine's own factory.
    static CColladaFactory DefaultFactory;

    //! The scene of the named file (loaded through the cache when needed), or null; one reference for the caller.
    //! withAnimator also adds the file's animator (constructAnimator) to the scene. A null factory is refused.
    static scene::ISceneNode* constructScene(const c8* name, bool withAnimator, CColladaFactory* factory);
    //! The same for an open file (streamed into the cache).
    static scene::ISceneNode* constructScene(io::IReadFile* file, bool withAnimator, CColladaFactory* factory);

    CResFile* getResFile() const { return m_file; }
    CColladaFactory* getFactory() const { return m_factory; }

    //! The file's container (an empty one without a file); its accessor reaches every record.
    const res::File& getContainer() const;

    //! The root record, or null without a (valid) file.
    SCollada* getRoot() const;

    //! The text of a string field, or null (null field, or not terminated inside the block).
    const c8* getText(const res::String& text) const;

    //! The root's Version, or null.
    const c8* getVersion() const;

    //! Record i of a library, or null outside it (indices come from the file and are not trusted).
    SGeometry* getGeometry(s32 i) const;
    SController* getController(s32 i) const;
    SAnimation* getAnimation(s32 i) const;
    SMaterial* getMaterial(s32 i) const;

    //! The first record whose Id equals id (byte for byte), or null.
    SVisualScene* getVisualScene(const c8* id) const;
    SImage* getImage(const c8* id) const;
    SController* getController(const c8* id) const;

    //! The billboard record of a node, or null.
    SBillboard* getBillboard(const SNode* node) const;

    //! The root scene node of the file (one child per visual scene instance), or null.
    scene::ISceneNode* constructScene() const;
    scene::ISceneNode* constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root) const;
    scene::ISceneNode* constructNode(SNode* node, IRootSceneNode* root) const;
    //! The mesh of a geometry record, or null (null record, a record marked not to build, or records that cannot
    //! be drawn safely: logged).
    scene::IColladaMesh* constructGeometry(SGeometry* geometry, IRootSceneNode* root) const;
    //! The geometry with that id (no "#").
    scene::IColladaMesh* constructGeometry(const c8* id, IRootSceneNode* root) const;
    //! The geometry with that id in another file, loaded relative to this one and built with the default factory.
    scene::IColladaMesh* constructGeometry(const c8* file, const c8* id, IRootSceneNode* root) const;
    //! The geometry an instance names, its material bindings filled from the instance.
    scene::IColladaMesh* constructGeometry(SInstanceGeometry* instance, IRootSceneNode* root) const;

    //! The mesh of a controller: a skin (kind 0) or a morph (kind 1), registered with root when there is one;
    //! null for other kinds or a controller that cannot be built (logged).
    scene::IColladaMesh* constructController(SController* controller, IRootSceneNode* root) const;
    scene::IColladaMesh* constructController(const c8* id, IRootSceneNode* root) const;
    //! The controller an instance names, its material bindings filled from the instance.
    scene::IColladaMesh* constructController(SInstanceController* instance, IRootSceneNode* root) const;
    //! The particle-system node of an emitter instance with its material records, or null (a record that does not
    //! read safely is refused with a log line).
    CParticleSystemSceneNode* constructEmitter(SInstanceEmitter* instance, IRootSceneNode* root) const;

    //! A prepared material for the record with that id (no "#"), or null (none, or indices naming no record).
    CMaterial* constructMaterial(const c8* id, IRootSceneNode* root) const;

    //! The material with that id of root's scene: the one root lists, else one built now and added to root's list.
    //! Null when none can be built; otherwise one reference for the caller.
    CMaterial* getSceneMaterial(const c8* id, IRootSceneNode* root) const;

    SMaterial* getMaterial(const c8* id) const;
    SGeometry* getGeometry(const c8* id) const;

    //! The first animation whose channel 0 names targetId (exact) and matches type: 1 to 4 any position channel,
    //! 5 or 9 either rotation, 256 any texture transform, other types the same type and subIndex. Null: none.
    SAnimation* getAnimation(const c8* targetId, s32 type, u8 subIndex) const;
    //! A new track (one reference for the caller) of the kind of channel 0's type, or null for a type without a
    //! track or a record that does not read safely (logged).
    CAnimationTrack* constructAnimation(SAnimation* animation) const;
    //! The same for the animation embedded in an animated image's list record: an image file list track.
    CAnimationTrack* constructImageAnimation(SImage* image) const;
    //! The singleton of a channel type, or null.
    static const IAnimationTrackEx* getAnimationTrackEx(const SChannel* channel);
    //! The singleton of an animation's channel 0, or null (also for a null animation). The record lies in a
    //! checked block.
    static const IAnimationTrackEx* getAnimationTrackEx(const SAnimation* animation, const res::File& block);
    //! The singleton of a channel type, or null.
    static const IAnimationTrackEx* getAnimationTrackExOfType(s32 type);

    //! The file's animator (tracks, events, image file lists), or null when it has nothing to animate; one reference
    //! for the caller.
    CSceneNodeAnimator* constructAnimator() const;
    //! The animator of the named file, loaded through the cache when needed; the cache's auto-unload flag is kept.
    static CSceneNodeAnimator* constructAnimator(const c8* fileName, CColladaFactory* factory);

    //! The file's name for log lines.
    const c8* getFileName() const;

    //! A new image object for the record with that id (no "#"), or null.
    CImage* constructImage(const c8* id, IRootSceneNode* root) const;

    //! Construction state shared by one scene's recursion: the file says how deep and how many nodes, and a
    //! damaged file may say it in loops.
    struct SConstruction;

private:
    //! The singleton of a material colour or texture transform channel type, or null.
    static const IAnimationTrackEx* getMaterialTrackEx(s32 type);
    //! A material colour or texture transform track of view, or null for other types.
    static CAnimationTrack* constructMaterialTrack(SAnimationView&& view);

    //! Logs why a scene is not built; null.
    static scene::ISceneNode* refuseConstruction(const c8* name);
    //! The scene of a file the cache gave (null: none), built with factory.
    static scene::ISceneNode* constructCachedScene(CResFile* file, bool withAnimator, CColladaFactory* factory);

    scene::ISceneNode* constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root,
                                            SConstruction& state) const;
    scene::ISceneNode* constructNode(SNode* node, IRootSceneNode* root, SConstruction& state, u32 depth) const;
    //! The object that one instance of a node builds, or null.
    scene::ISceneNode* constructInstance(const SInstanceRef& instance, SNode* node, IRootSceneNode* root) const;

    void release();

    //! Fills a mesh's material bindings from an instance's bindings.
    void bindMaterials(scene::IColladaMesh* mesh, const SInstanceGeometry& instance) const;
    //! Logs a record that is refused, naming file and record.
    void refuseRecord(const c8* kind, const c8* id, const c8* why) const;

    CResFile* m_file = nullptr;
    CColladaFactory* m_factory = nullptr;
};

} // namespace collada
} // namespace irr
