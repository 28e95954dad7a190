// The base of the props (pickups, breakables, mechanisms, hazards and decorations): what they repeat, written once.
// It sits between CActorBase and the props and adds no virtual operation, so each prop keeps the order of virtual
// operations that its kind was designed with. The geom helpers (AddBodyGeom, RemoveBodyGeom, PlaceBodyGeom) and the
// hit helpers (BoxesOverlap, TargetTouches, MakeHit, HitTarget) are CActorBase's, shared with the enemies. See game/props/README.md.
#pragma once

#include "game/actors/CActorBase.h"

#include "engine/core/vector2d.h"

class CActor_Hero;
class CGameObject_WayPoint;
class CSpecialFXManager;
class HUD;
struct SSfx3DSprite;

class CActor_Prop : public CActorBase
{
public:
    CActor_Prop() = default;
    //! Deletes the geom and takes the ground shadow out of the scene and drops it.
    ~CActor_Prop() override;

    // --- properties
    //! Property index of the record; a read past the record's count (outside data) gives 0, with one log line for
    //! the prop.
    int ReadProperty(int index);
    //! A scale in hundredths from a property; 0 or less (outside data) counts as 100, with one log line.
    float ReadScaleProperty(int index);

    // --- model and facing
    //! Loads a ".bdae" scene (the root node, one reference, attached nowhere); null with one log line when the file
    //! is missing or there is no scene manager.
    irr::scene::ISceneNode* LoadPropScene(const char* file) const;
    //! Loads the model as the actor's node, hidden; false (no node) with one log line when it is missing.
    bool LoadPropModel(const char* file);
    //! A box around a node of the freshly loaded model (before it is first placed, so its absolute position is its
    //! place inside the model) moved to the actor's position: offsets are the minimum's three, then the maximum's.
    //! A model without the node (or no model) puts the box around the position, with one log line.
    irr::core::aabbox3df BoxAroundModelNode(const char* node, const float offsets[6]) const;
    //! The unit direction from the level record's position to its look-at point (the integers as floats); zero
    //! without a record or when the two coincide.
    irr::core::vector3df RecordFacing() const;
    //! A 16-bit facing angle in degrees (angle x 360 / 65536).
    static float FacingDegrees(int angle) { return static_cast<float>(angle) * 360.0f / 65536.0f; }
    //! Turns the node by the shortest arc (CGameCamera::ShortestArc: a half turn when opposite, none for a zero
    //! direction) from the model's forward axis onto the record's facing and places it at the position.
    void FaceNodeAlongRecord(const irr::core::vector3df& modelForward);
    //! The timeline jumps to a random time of the current clip, from its start up to its end (both included), so
    //! that equal props do not move in step. The time into the clip jumped to (0 without a timeline).
    int JumpToRandomClipTime();

    // --- thrown pickups
    //! The prop at a point, its node placed there and shown.
    void ShowAt(const irr::core::vector3df& at);
    //! A throw speed cut toward zero; speeds beyond int range (outside data) are kept at its ends, NaN gives 0.
    static int ThrowSpeed(float v);
    //! One update of a throw: x and z move by the speeds, the node (and, when asked, the shadow) follows; true once
    //! the throw clip has ended.
    bool StepThrow(int speedX, int speedZ, bool shadowFollows);

    // --- ground shadow ("Actors/shadow.bdae" under the scene root; one reference held)
    //! Loads the shadow, hidden, under the scene root, unless there is one.
    void LoadGroundShadow();
    //! Scaled (0.5 unless told) at (x, ground + 20, z), tilted to the ground's normal with x and z negated when a
    //! face was found. initial: the set-up query (GetInitiaHeightWithActor) from top with mode, else
    //! GetHeightWithActor. Without ground the shadow keeps its place.
    void PutShadowOnGround(float top, bool initial, int mode, float scale = 0.5f);
    void ShowShadow(bool on);
    //! The shadow leaves the scene root or joins it again.
    void DetachShadow();
    void AttachShadow();
    irr::scene::ISceneNode* m_pShadowNode = nullptr;

    // --- camera clip
    //! Shows the prop when the game camera starts to see it and hides it when it stops (the in-view flag keeps the
    //! answer), with the shadow and one further node; nothing while the camera-clip switch is set.
    void UpdateCameraClipWith(irr::scene::ISceneNode* extra);

    // --- the hero
    //! The stage's hero as the hero class, or null.
    CActor_Hero* GetHero() const;
    //! The distance from the position to the centre of the hero's be-attack box; negative without a hero or box.
    float DistanceToHeroBox() const;
    //! Whether the hero stands on this prop's geom.
    bool HeroStandsOnThis() const;
    //! Whether the hero stands on this prop's geom and has come down on it: not in a jump short of its landed
    //! sub-state, not in a hip attack (what springs him off a bouncing prop).
    bool HeroLandedOnThis() const;
    //! The HUD of play (the hero's), or null.
    HUD* GetPlayHUD() const;

    // --- effects and sounds
    CSpecialFXManager* GetEffects() const;
    //! A pooled effect sprite taken for one play at a point: turned to face the camera there when asked, marked busy,
    //! shown there, played once. Nothing for null.
    void PlayPooledSprite(SSfx3DSprite* sprite, const irr::core::vector3df& at, bool faceCamera) const;
    //! Plays a sound once and lets the music fade back in over 7 s (the jingles of collected things).
    static void PlayJingle(int id);
    //! Starts a looping sound by reference unless the flag says it plays; sets the flag.
    static void StartLoopSound(int id, bool& playing);
    //! Stops a looping sound started by StartLoopSound when the flag says it plays; clears the flag.
    static void StopLoopSound(int id, bool& playing);

    // --- glows (a white billboard whose alpha swings up and down)
    //! A glow under the scene root (one reference held) at a place: white, its texture, lighting off, the texture
    //! times the vertex alpha, shown. Null without a scene manager.
    irr::scene::ISceneNode* AddGlow(float width, float height, const irr::core::vector3df& at,
                                    const char* texture) const;
    //! One update of a glow's alpha: 10 up while rising, turning at most or above; 10 down while falling, turning
    //! at least or below.
    static void SwingGlowAlpha(int& alpha, bool& rising, int least, int most);
    //! A glow at a place, white with the low byte of alpha as its alpha.
    static void PlaceGlow(irr::scene::ISceneNode* glow, const irr::core::vector3df& at, int alpha);
    //! Hides the glow, takes it out of the scene and drops it.
    static void DropGlow(irr::scene::ISceneNode*& glow);

    // --- screen
    //! The screen point of a world position through the active camera; (-1000, -1000) without a scene.
    irr::core::position2di ScreenPointOf(const irr::core::vector3df& world) const;
    //! The point 1/46 of the way along the active camera's ray through a screen point: (45 x start + end) / 46.
    //! False (out untouched) without a scene.
    bool RayPointAt(const irr::core::position2di& screen, irr::core::vector3df& out) const;
    //! A point of the HUD's 480 x 360 layout on the screen of the scene's driver (unchanged without one).
    irr::core::position2di LayoutToScreen(const irr::core::position2di& layout) const;
    //! The pickups' flight to the HUD, one update: step += 1; steps 1 to worldSteps place the node between the
    //! position and the hero (n x hero + (worldSteps - n) x position) / worldSteps without moving the actor; later
    //! steps up to 20 move the actor and its node along the screen from start to target, screenStep += 3 each,
    //! the screen point by integer division. Returns the new step.
    int AdvanceScreenFlight(int& flyStep, int& screenStep, const irr::core::position2di& start,
                            const irr::core::position2di& target, int worldSteps);

    // --- riding platforms: the passenger and carry rules they share
    //! The stances in which the hero boards a platform: waiting, or a jump that has landed (sub-state 2).
    static bool IsBoardingStance(const CActor_Hero& hero);
    //! The stances in which a platform takes him along: any but a hip attack and a jump that has not landed.
    static bool IsCarriedStance(const CActor_Hero& hero);
    //! The passenger rule, once an update: when the hero stands on another actor or on none the passenger is
    //! cleared; when he stands on this prop and none is recorded he becomes it in a boarding stance.
    void UpdatePassenger(CActor_Hero*& passenger) const;
    //! The carry rule: a platform that moved by d takes its passenger along by (d.x, 0, d.z) with the carry flag
    //! (his own ground following keeps him on it) in a carried stance. Nothing without a passenger.
    static void CarryPassenger(CActor_Hero* passenger, const irr::core::vector3df& d);

    // --- way points
    //! Collects the chain of linked way points from firstId into out, at most cap of them: a missing first point
    //! gives 0, a lone point 1; the walk stops at a missing link and where the chain comes back to a point already
    //! taken (a ring).
    int CollectWayPointChain(int firstId, CGameObject_WayPoint** out, int cap) const;

    // --- back in play and out of it (checkpoint restores of taken props)
    //! The record reloaded (CActorBase::Initialize), the node and shadow back under the scene root, active, hidden
    //! until the camera shows it.
    void ReturnToPlay();
    //! The node and shadow out of the scene (RemoveSceneNode), inactive, hidden, out of view.
    void TakeOutOfPlay();

    // --- checkpoint status blocks
    //! Every Save and Load starts here: reports the block's size and answers whether there is a buffer to move the
    //! bytes through, so that Save(null), Save and Load report one size.
    static bool BlockSize(void* buffer, int* size, int bytes);
    static void PutInt(void* buffer, int offset, int value);
    static int GetInt(const void* buffer, int offset);
    static void PutFloat(void* buffer, int offset, float value);
    //! The 20-byte block of a state and a place: a reserved 0, the state, then x, y, z.
    static void PutStateAndPosition(void* buffer, int state, const irr::core::vector3df& pos);
    static float GetFloat(const void* buffer, int offset);
    //! The common 20-byte block: 0, a state, then a position's three floats.
    static void PutStateBlock(void* buffer, int state, const irr::core::vector3df& pos);
    //! Reads a position (three floats); a position that is not finite leaves pos as it is and gives false, with one
    //! log line.
    static bool GetPosition(const void* buffer, int offset, irr::core::vector3df& pos);
    //! A count from a block, clamped to 0 .. most (outside data); one log line when it had to be clamped.
    static int ClampedCount(int value, int most);

private:
    bool m_bPropertyReadLogged = false;
};
