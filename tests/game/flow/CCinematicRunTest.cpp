// Cinematics run frame by frame on a small stage: the camera, actor and level commands as their keys run them,
// glides toward the next key (facing by integer division, ground heights, timed camera moves), pause, skip through
// glides, and the wait for a hero that may not be interrupted.
#include "tests/game/flow/CinematicRig.h"

#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"

#include <gtest/gtest.h>

#include <climits>

using irr::core::vector3df;
using namespace content;
using namespace cinematictest;

namespace
{
// Degrees to radians: commands give the field of view in degrees, the camera node returns it in
// radians.
const float DEG = 0.017453292f;

// Takes z as the stage has it: the writer negates it for the file and the command negates it back,
// so pos(100, 50, -200) ends at z -200. Commands written out as raw numbers in the tables below
// hold the file's z and come out with the other sign.
SCinematicCommand pos(int x, int y, int z)
{
    return CCinematicWriter::position(0, x, y, z);
}
SCinematicCommand lookAt(int x, int y, int z)
{
    return CCinematicWriter::position(1, x, y, z);
}

// Kind 0 drives the camera, 1 the level and 2 an actor. Only the last uses the target, which is
// the actor's index.
SCinematicThread thread(int kind, int target, std::vector<SCinematicKey> keys)
{
    SCinematicThread t;
    t.Kind = kind;
    t.Target = target;
    t.Keys = std::move(keys);
    return t;
}

// The tolerance takes up rounding from steps added frame after frame. Callers pass 0 where a
// position must be an exact copy.
void ExpectNear(const vector3df& got, const vector3df& want, float tolerance = 0.01f)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

//! The camera node where the rig makes it.
const vector3df CAMERA_START(0, 400, -1000);
} // namespace

// A frame first runs the key of its tick and then adds one step of the glide, so frame 1 already
// shows the first step. From 0 to 100 between the ticks 0 and 10 the step is 10: frame 4 shows 40,
// frame 10 shows 100, and frame 11 runs the key there.
TEST(CCinematicRunTest, CameraCommandsAndGlidesFrameByFrame)
{
    struct SFrame
    {
        // Must rise within a case, because the frames of one case are drawn in a single run.
        int Frame; //!< after this many frames
        vector3df Pos;
        vector3df Target;
        float Roll;
    };
    struct SCase
    {
        const char* Name;
        std::vector<SCinematicKey> Keys;
        std::vector<SFrame> Frames;
    };
    const vector3df origin(0, 0, 0);
    // The timed move's step: from the camera's place to (150, 0, 0) in 1000 ms = 15 ticks.
    const vector3df timed = (vector3df(150, 0, 0) - CAMERA_START) / 15.0f;
    // Timed moves ignore the next key's distance. 1000 ms are 15 steps, so after 10 frames the
    // camera has gone two thirds of the way and the key at tick 10 puts it on the target. The step
    // also goes on past its own ticks until a key stops it: 400 ms are 6 steps of 10, so frame 6
    // shows 60 and frame 7 shows 70. With duplicate keys at tick 4, the step after it is (80 - 0)
    // / 4 = 20 toward the key at 8, so frame 5 shows y 20.
    const SCase cases[] = {
        {"the file's z is negated; a single key glides nothing",
         {{0, {{0, {100, 200, 300}}, {1, {5, 6, 7}}}}},
         {{1, {100, 200, -300}, {5, 6, -7}, 0}, {5, {100, 200, -300}, {5, 6, -7}, 0}}},
        {"the position glides a tenth a tick toward the next key and lands on it",
         {{0, {pos(0, 0, 0)}}, {10, {pos(100, 50, -200)}}},
         {{1, {10, 5, -20}, origin, 0},
          {4, {40, 20, -80}, origin, 0},
          {10, {100, 50, -200}, origin, 0},
          {11, {100, 50, -200}, origin, 0},
          {14, {100, 50, -200}, origin, 0}}},
        {"of two keys at one tick only the first runs and the glide skips the second",
         {{0, {lookAt(0, 0, 0)}}, {4, {lookAt(40, 0, 0)}}, {4, {lookAt(999, 999, 999)}}, {8, {lookAt(40, 80, 0)}}},
         {{2, CAMERA_START, {20, 0, 0}, 0},
          {4, CAMERA_START, {40, 0, 0}, 0},
          {5, CAMERA_START, {40, 20, 0}, 0},
          {8, CAMERA_START, {40, 80, 0}, 0},
          {10, CAMERA_START, {40, 80, 0}, 0}}},
        {"the roll glides by fractions of a degree",
         {{0, {{5, {0}}}}, {4, {{5, {90}}}}},
         {{1, CAMERA_START, origin, 22.5f}, {3, CAMERA_START, origin, 67.5f}, {6, CAMERA_START, origin, 90}}},
        {"a timed move steps by its own ticks, not by the distance to the next key",
         {{0, {CCinematicWriter::timedMove(11, 1000, 150, 0, 0)}}, {10, {pos(150, 0, 0)}}},
         {{1, CAMERA_START + timed, origin, 0},
          {10, CAMERA_START + timed * 10.0f, origin, 0},
          {11, {150, 0, 0}, origin, 0}}},
        {"a timed move under one tick counts one",
         {{0, {CCinematicWriter::timedMove(11, 50, 150, 0, 0)}}, {10, {pos(150, 0, 0)}}},
         {{1, {150, 0, 0}, origin, 0}, {2, vector3df(150, 0, 0) * 2.0f - CAMERA_START, origin, 0}}},
        {"a timed look-at move",
         {{0, {CCinematicWriter::timedMove(12, 400, 60, 0, 0)}}, {20, {lookAt(60, 0, 0)}}},
         {{1, CAMERA_START, {10, 0, 0}, 0}, {6, CAMERA_START, {60, 0, 0}, 0}, {7, CAMERA_START, {70, 0, 0}, 0}}},
        {"unknown numbers and short commands do nothing",
         {{0, {{2, {1, 2, 3}}, {3, {1}}, {99, {}}, {-1, {4}}, {0, {1, 2}}, {11, {1000, 1, 2}}}}, {5, {{4, {1}}}}},
         {{1, CAMERA_START, origin, 0}, {8, CAMERA_START, origin, 0}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CinematicRig rig;
        // Length 100 lies well past the last frame checked, so no case ends and hands the camera
        // back midway.
        ASSERT_TRUE(rig.Load({{0, 100, {thread(0, 0, c.Keys)}}}));
        rig.m_Cinematics.StartCinematic(0, false, true, false, false);
        EXPECT_EQ(rig.m_Camera.m_nMode, CAMERAMODE_CINEMATIC);
        // Carried from one row to the next: only the frames still missing are run.
        int frame = 0;
        for (const SFrame& f : c.Frames)
        {
            SCOPED_TRACE(f.Frame);
            for (; frame < f.Frame; ++frame)
                rig.Frame();
            ExpectNear(rig.CameraPos(), f.Pos);
            ExpectNear(rig.CameraTarget(), f.Target);
            EXPECT_NEAR(rig.m_Camera.GetCameraCinematicRotateZ(), f.Roll, 0.01f);
        }
    }
}

TEST(CCinematicRunTest, CameraFieldOfViewAndActorsToLookAtOrFollow)
{
    CinematicRig rig;
    rig.actor->m_vPos.set(500, 0, 0);
    rig.second->m_vPos.set(-300, 100, 200);
    // Key 0: field of view, look at actor 1 (which glides away); key 5: follow actor 2.
    ASSERT_TRUE(rig.Load(
        {{0,
          100,
          {thread(0, 0, {{0, {{9, {60}}, {7, {CinematicRig::ACTOR}}}}, {5, {{10, {CinematicRig::SECOND_ACTOR}}}}}),
           thread(2, CinematicRig::ACTOR, {{0, {pos(500, 0, 0)}}, {10, {pos(600, 0, 0)}}})}}}));
    rig.m_Cinematics.StartCinematic(0, false, true, false, false);
    rig.Frame();
    EXPECT_NEAR(rig.m_Camera.m_pCameraNode->getFOV(), 60 * DEG, 1e-5f);
    EXPECT_EQ(rig.m_Camera.m_pLookAtActor, rig.actor);
    // The actor moved by its first step this frame and the camera looked at it after.
    ExpectNear(rig.CameraTarget(), {510, 0, 0});
    rig.Frames(3);
    // The actor's step is (600 - 500) / 10 = 10, so after four frames it stands at 540 and the
    // look-at with it. The camera itself keeps its place, since looking at an actor does not move
    // it.
    ExpectNear(rig.CameraTarget(), {540, 0, 0});
    ExpectNear(rig.CameraPos(), CAMERA_START);
    // Following actor 2: the look-at goes to it at once and the offset to it is kept while it moves.
    rig.Frames(2);
    // Six frames have run the key at tick 5. Following replaces looking at: the look-at actor is
    // dropped when the follow actor is set.
    EXPECT_EQ(rig.m_Camera.m_pFollowActor, rig.second);
    EXPECT_EQ(rig.m_Camera.m_pLookAtActor, nullptr);
    // The offset is the camera's place less the actor's at the moment of the command. Moving the
    // actor by 100 in x therefore moves the camera by the same 100.
    ExpectNear(rig.m_Camera.m_vFollowOffset, CAMERA_START - vector3df(-300, 100, 200));
    rig.second->m_vPos.set(-200, 100, 200);
    rig.Frame();
    ExpectNear(rig.CameraTarget(), {-200, 100, 200});
    ExpectNear(rig.CameraPos(), CAMERA_START + vector3df(100, 0, 0));
}

TEST(CCinematicRunTest, ActorCommandsRunInStoredOrderAsTheTableSays)
{
    struct SCase
    {
        const char* Name;
        std::vector<SCinematicCommand> Commands;
        std::vector<std::string> Calls;
    };
    // Calls are listed in the order the commands are stored. Putting on the ground works only on
    // positions that come after it: pos(3000, 500, -1000) is placed at the ground's height -51,
    // and once command 11 gives 0 the same position keeps its 500. Scale 150 percent gives 1.5 on
    // all three axes. A command with too few values, such as 18 with three, makes no call at all.
    const SCase cases[] = {
        {"position and look-at with the file's z negated",
         {{0, {10, 20, 30}}, {1, {1, 2, 3}}},
         {"SetPosition(10,20,-30,0)", "SetLookAt(1,2,-3,0)"}},
        {"animation, loop when not 0",
         {{6, {4, 2}}, {6, {5, 0}}},
         {"SetCurrentAnimation(4,1)", "SetCurrentAnimation(5,0)"}},
        {"visible and active", {{8, {0}}, {9, {5}}, {9, {0}}}, {"SetVisiable(0)", "SetActive(1)", "SetActive(0)"}},
        {"property", {{10, {2, 77}}}, {"PROPERTY_SET(2,77)"}},
        {"states 12 and 14 alike, 13 the actor state",
         {{12, {3}}, {14, {4}}, {13, {5}}},
         {"SetCinematicState(3)", "SetCinematicState(4)", "SetCinematicActorState(5)"}},
        {"effect on only above 0",
         {{17, {2, 1}}, {17, {2, 0}}, {17, {2, -1}}},
         {"SetEffect(2,1)", "SetEffect(2,0)", "SetEffect(2,0)"}},
        {"rotate-move about a point with z negated",
         {CCinematicWriter::rotateMove(1, 100, 0, 200, 90, 180), CCinematicWriter::rotateMove(0, 1, 2, 3, 4, 5)},
         {"SetRotateMove(1,100,0,200,90,180)", "SetRotateMove(0,1,2,3,4,5)"}},
        {"scale in percent", {{19, {150}}, {19, {5}}}, {"SetScale(1.5,1.5,1.5)", "SetScale(0.05,0.05,0.05)"}},
        {"environment map on the actor's node from 1, else off with 0",
         {{21, {1, 7}}, {21, {0, 7}}, {21, {-3, 9}}},
         {"SetEnvMap(own node,1,7)", "SetEnvMap(own node,0,0)", "SetEnvMap(own node,0,0)"}},
        {"put on the ground first, then placed at the ground's height",
         {{11, {1}}, pos(3000, 500, -1000), {11, {0}}, pos(3000, 500, -1000)},
         {"SetPosition(3000,-51,-1000,0)", "SetPosition(3000,500,-1000,0)"}},
        {"unknown numbers and short commands do nothing",
         {{2, {1}}, {3, {}}, {7, {1}}, {16, {}}, {20, {1, 2}}, {99, {}}, {-5, {}}, {0, {1, 2}}, {18, {1, 2, 3}}},
         {}},
        {"stored order",
         {{9, {1}}, {0, {1, 2, 3}}, {8, {1}}},
         {"SetActive(1)", "SetPosition(1,2,-3,0)", "SetVisiable(1)"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CinematicRig rig;
        ASSERT_TRUE(rig.Load({{0, 3, {thread(2, CinematicRig::ACTOR, {{0, c.Commands}})}}}));
        rig.m_Cinematics.StartCinematic(0, false, true, false, false);
        EXPECT_TRUE(rig.actor->m_bInCinematic);
        // One frame more than the length of 3, so the end has run too and its call is in the list.
        rig.Frames(4);
        // The rig's actor writes down the calls it gets. Start and end must enclose the commands'
        // own calls, with nothing else between them.
        std::vector<std::string> want = {"StartCinematic"};
        want.insert(want.end(), c.Calls.begin(), c.Calls.end());
        want.push_back("EndCinematic");
        EXPECT_EQ(rig.actor->m_Calls, want);
        EXPECT_FALSE(rig.actor->m_bInCinematic);
        // The end has to undo what the commands left on the actor. A ground flag that stayed set
        // would change the heights of the next cinematic's positions.
        EXPECT_FALSE(rig.actor->m_bCinematicOnGround);
        EXPECT_EQ(rig.actor->m_pCinematicSpeed, nullptr);
        // The second actor is in no thread.
        EXPECT_TRUE(rig.second->m_Calls.empty());
    }
}

TEST(CCinematicRunTest, ActorsGlideAndTurnTowardTheNextKey)
{
    struct SFrame
    {
        int Frame;
        vector3df Pos;
        int Facing; //!< INT_MIN: the actor keeps its own facing (the hero turns by its facing, not the base's)
    };
    struct SCase
    {
        const char* Name;
        int Target;
        std::vector<SCinematicKey> Keys;
        std::vector<SFrame> Frames;
    };
    // Facings count 65536 to a full turn, so a quarter is 16384. Over three ticks 16384 / 3 is cut
    // to 5461, three steps give 16383, and the key sets the exact value. 0xC000 is 49152, which is
    // the short way -16384: the steps go -5461 each, and the key then writes the same direction as
    // 49152. In the last case the key's own position (1000, 0, 0) looks along z, half a turn or
    // 32768, so two of four steps give 16384. Measured from the actor's start the direction would
    // be diagonal and the steps smaller.
    const SCase cases[] = {
        {"a glide of a tenth a tick, landing on the key",
         CinematicRig::ACTOR,
         {{0, {pos(0, 0, 0)}}, {10, {pos(100, 50, -200)}}},
         {{1, {10, 5, -20}, 0}, {7, {70, 35, -140}, 0}, {11, {100, 50, -200}, 0}, {13, {100, 50, -200}, 0}}},
        {"the hero glides and its feet follow",
         CinematicRig::HERO,
         {{0, {pos(0, 0, 0)}}, {6, {pos(600, 0, 0)}}},
         {{1, {100, 0, 0}, INT_MIN}, {3, {300, 0, 0}, INT_MIN}, {7, {600, 0, 0}, INT_MIN}}},
        {"a quarter turn in three ticks: integer steps fall one short until the key",
         CinematicRig::ACTOR,
         {{0, {pos(0, 0, 0)}}, {3, {lookAt(1000, 0, 0)}}},
         {{1, {0, 0, 0}, 5461}, {3, {0, 0, 0}, 16383}, {4, {0, 0, 0}, 0x4000}}},
        {"turning the short way round, the step cut toward zero",
         CinematicRig::ACTOR,
         {{0, {pos(0, 0, 0)}}, {3, {lookAt(-1000, 0, 0)}}},
         {{1, {0, 0, 0}, -5461}, {3, {0, 0, 0}, -16383}, {4, {0, 0, 0}, 0xC000}}},
        {"the facing is taken from the key's position before it",
         CinematicRig::ACTOR,
         {{0, {pos(0, 0, 0)}}, {4, {pos(1000, 0, 0), lookAt(1000, 0, 1000)}}},
         {{2, {500, 0, 0}, 16384}, {4, {1000, 0, 0}, 32768}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CinematicRig rig;
        CActorBase* actor = c.Target == CinematicRig::HERO ? static_cast<CActorBase*>(rig.m_Stage.hero) : rig.actor;
        // The turn is the difference to the current facing, so the expected steps hold only from a
        // known start.
        actor->m_nAngleY = 0;
        ASSERT_TRUE(rig.Load({{0, 100, {thread(2, c.Target, c.Keys)}}}));
        rig.m_Cinematics.StartCinematic(0, false, true, false, false);
        int frame = 0;
        for (const SFrame& f : c.Frames)
        {
            SCOPED_TRACE(f.Frame);
            for (; frame < f.Frame; ++frame)
                rig.Frame();
            ExpectNear(actor->m_vPos, f.Pos);
            if (f.Facing != INT_MIN)
            {
                EXPECT_EQ(actor->m_nAngleY, f.Facing);
            }
        }
        // Exact on purpose: the feet are set from the position and not stepped on their own, so no
        // rounding may part them.
        if (c.Target == CinematicRig::HERO)
            ExpectNear(rig.m_Stage.hero->m_vFootPos, rig.m_Stage.hero->m_vPos, 0.0f);
    }
}

TEST(CCinematicRunTest, StepRecordsFollowTheKeys)
{
    CinematicRig rig;
    rig.actor->m_vPos.set(3000, 0, -1000);
    // Key 0 puts the actor on the ground; key 5's target lies 300 above ground at -51: the step aims at the ground.
    // Key 5 is the last key: nothing glides after it. Key 8 of a second thread: a single key.
    ASSERT_TRUE(rig.Load(
        {{0,
          100,
          {thread(2, CinematicRig::ACTOR, {{0, {{11, {1}}, pos(3000, 0, -1000)}}, {5, {pos(3500, 300, -1000)}}}),
           thread(2, CinematicRig::SECOND_ACTOR, {{0, {pos(7, 8, 9)}}})}}}));
    rig.m_Cinematics.StartCinematic(0, false, true, false, false);
    CCinematic* c = rig.m_Cinematics.GetCinematic(0);
    rig.Frame();
    const float* step = c->m_Threads[0].step;
    // The actor is handed the address of the thread's own record, not a copy. It stays good only
    // while the thread's storage stays where it is, so the pointer must be taken back when the
    // cinematic ends.
    EXPECT_EQ(rig.actor->m_pCinematicSpeed, step);
    // (3500 - 3000) / 5 ticks = 100. The height step is 0 because both ends are taken at the
    // ground's -51. Aiming at the key's own 300 would give (300 + 51) / 5 = 70.2 and lift the
    // actor off the ground.
    EXPECT_FLOAT_EQ(step[0], 100.f);
    EXPECT_FLOAT_EQ(step[1], 0.f);
    EXPECT_FLOAT_EQ(step[2], 0.f);
    ExpectNear(rig.actor->m_vPos, {3100, -51, -1000});
    // The single key hands no step record over: the second actor stands where its key put it.
    EXPECT_EQ(rig.second->m_pCinematicSpeed, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c->m_Threads[1].step[i], 0.f);
    // The sixth frame runs tick 5, the last key.
    rig.Frames(5);
    ExpectNear(rig.actor->m_vPos, {3500, -51, -1000});
    // After the last key the record is zeroed, not left as it was. The actor still reads it, so an
    // old step would carry it on past its goal.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(step[i], 0.f);
    ExpectNear(rig.second->m_vPos, {7, 8, 9});
}

TEST(CCinematicRunTest, ScreenShakeThroughTheEffectsManager)
{
    CinematicRig rig;
    // Only the first command is complete. The one with a single value must not start a shake of
    // its own or disturb the first, which the comparison below would show.
    ASSERT_TRUE(rig.Load({{0, 10, {thread(1, 0, {{2, {{3, {30, 3}}, {3, {5}}, {4, {1, 2}}}}})}}}));
    rig.m_Cinematics.StartCinematic(0, false, true, false, false);
    // These frames run the ticks 0 and 1, one short of the key, so the offset must still be zero.
    rig.Frames(2);
    rig.m_Fx.UpdateShakeScreenSfx();
    EXPECT_EQ(rig.m_Fx.GetShakeOffset(), vector3df());
    rig.Frame();
    // The same jolt as asked of the effects manager directly.
    CSpecialFXManager reference(nullptr);
    reference.OpenSfxShakeScreen(SHAKE_SCREEN_JOLT, 30, 3);
    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE(i);
        // Both managers are updated in step, so the offsets agree only if the key started the same
        // shake with the same values in the third frame.
        rig.m_Fx.UpdateShakeScreenSfx();
        reference.UpdateShakeScreenSfx();
        EXPECT_EQ(rig.m_Fx.GetShakeOffset(), reference.GetShakeOffset());
    }
}

TEST(CCinematicRunTest, PauseFreezesActorsAndTicksButNotATimedCameraMove)
{
    CinematicRig rig;
    const vector3df timed = (vector3df(150, 0, 0) - CAMERA_START) / 15.0f;
    ASSERT_TRUE(
        rig.Load({{0,
                   100,
                   {thread(0, 0, {{0, {CCinematicWriter::timedMove(11, 1000, 150, 0, 0)}}, {15, {pos(150, 0, 0)}}}),
                    thread(2, CinematicRig::ACTOR, {{0, {pos(0, 0, 0)}}, {10, {pos(100, 0, 0)}}})}}}));
    // In the background: no dialog reports done and resumes it.
    rig.m_Cinematics.StartCinematic(0, false, true, false, true);
    CCinematic* c = rig.m_Cinematics.GetCinematic(0);
    rig.Frame();
    // Set while a timed move is under way. This is what lets the camera go on through a pause.
    EXPECT_EQ(rig.m_Camera.m_bCinematicMove, 1);
    c->Pause();
    EXPECT_EQ(rig.actor->m_bCinematicPause, 1);
    EXPECT_EQ(rig.m_Camera.m_bCinematicPaused, 1);
    rig.Frames(3);
    // The pause holds the tick at 1 and the actor at its first step of 10. The camera takes one
    // step before the pause and three during it, hence four.
    EXPECT_EQ(c->m_nTick, 1);
    ExpectNear(rig.actor->m_vPos, {10, 0, 0});
    ExpectNear(rig.CameraPos(), CAMERA_START + timed * 4.0f);
    c->Resume();
    EXPECT_EQ(rig.actor->m_bCinematicPause, 0);
    EXPECT_EQ(rig.m_Camera.m_bCinematicPaused, 0);
    // Resume clears the timed move's flag, but the camera still has its step and takes the fifth
    // in the next frame, now along with the ticks and the actors.
    EXPECT_EQ(rig.m_Camera.m_bCinematicMove, 0);
    rig.Frame();
    EXPECT_EQ(c->m_nTick, 2);
    ExpectNear(rig.actor->m_vPos, {20, 0, 0});
    ExpectNear(rig.CameraPos(), CAMERA_START + timed * 5.0f);
}

TEST(CCinematicRunTest, SkippingRunsEveryKeyThroughTheGlidesAndHandsControlBack)
{
    CinematicRig rig;
    ASSERT_TRUE(rig.Load(
        {{0,
          40,
          {thread(0, 0, {{0, {pos(0, 0, 0), {9, {50}}}}, {20, {pos(100, 0, 0), {9, {30}}}}}),
           thread(2, CinematicRig::ACTOR,
                  {{0, {pos(0, 0, 0)}}, {10, {pos(100, 0, 0)}}, {30, {pos(100, 0, 500), lookAt(100, 0, 1000)}}})}}}));
    rig.m_Cinematics.StartCinematic(0, true, true, false, false);
    // The skip starts in the middle of a glide, at 30 of 100, so the steps left over must not add
    // to what the later keys set.
    rig.Frames(3);
    ExpectNear(rig.actor->m_vPos, {30, 0, 0});
    rig.m_Cinematics.SkipCinematic();
    CCinematic* c = rig.m_Cinematics.GetCinematic(0);
    EXPECT_FALSE(c->m_bRunning);
    EXPECT_FALSE(rig.m_Cinematics.IsCinematicRun());
    // The counts cover the whole cinematic: the keys at tick 0 ran before the skip, the other one
    // of the camera and the other two of the actor during it.
    EXPECT_EQ(c->m_KeysRun, (std::vector<int>{2, 3}));
    // What the keys set stands; nothing glides any more.
    ExpectNear(rig.actor->m_vPos, {100, 0, 500});
    // The last key puts the actor at z 500 and has it look at z 1000, straight along z, which is
    // half a turn.
    EXPECT_EQ(rig.actor->m_nAngleY, 0x8000);
    EXPECT_FALSE(rig.actor->m_bInCinematic);
    // Neither the actor nor the camera may keep a pointer to the thread's step record once control
    // is handed back. Looping is overruled as well: the skip ends the cinematic where its end
    // would otherwise start it again.
    EXPECT_EQ(rig.actor->m_pCinematicSpeed, nullptr);
    EXPECT_NEAR(rig.m_Camera.m_pCameraNode->getFOV(), 30 * DEG, 1e-5f);
    EXPECT_NE(rig.m_Camera.m_nMode, CAMERAMODE_CINEMATIC);
    EXPECT_EQ(rig.m_Camera.m_pCinematicSpeed, nullptr);
    EXPECT_EQ(rig.m_Cinematics.GetCinematicBlack()->GetState(), CINEMATIC_BLACK_LEAVING);
    // Two more frames would show a step that was still being applied.
    rig.Frames(2);
    ExpectNear(rig.actor->m_vPos, {100, 0, 500});
}

TEST(CCinematicRunTest, AMainCinematicWaitsForTheHero)
{
    CinematicRig rig;
    CActor_Hero* hero = rig.m_Stage.hero;
    ASSERT_TRUE(rig.Load({{0, 50, {thread(2, CinematicRig::HERO, {{0, {pos(0, 0, 0)}}, {10, {pos(100, 0, 0)}}})}}}));
    // In this state the hero can't be taken over, so the start is put off rather than refused.
    hero->m_nState = HERO_STATE_DIE;
    rig.m_Cinematics.StartCinematic(0, false, true, false, false);
    CCinematic* c = rig.m_Cinematics.GetCinematic(0);
    EXPECT_TRUE(rig.m_Cinematics.IsWaiting());
    EXPECT_FALSE(rig.m_Cinematics.IsCinematicRun());
    // While waiting, the cinematic is already the current one and the letterbox is shown, but it
    // does not count as running and the hero is not yet in it.
    EXPECT_EQ(rig.m_Cinematics.GetCurrent(), c);
    EXPECT_TRUE(rig.m_Cinematics.GetCinematicBlack()->IsShown());
    rig.Frames(3);
    EXPECT_FALSE(c->m_bRunning);
    EXPECT_FALSE(hero->m_bInCinematic);
    // The first frame the hero allows it, it starts; its first tick runs the frame after.
    hero->m_nState = HERO_STATE_WAIT;
    rig.Frame();
    EXPECT_FALSE(rig.m_Cinematics.IsWaiting());
    EXPECT_TRUE(rig.m_Cinematics.IsCinematicRun());
    EXPECT_TRUE(hero->m_bInCinematic);
    // The frame that starts it does not count a tick. The two frames after it run the ticks 0 and
    // 1, two steps of 10.
    EXPECT_EQ(c->m_nTick, 0);
    rig.Frames(2);
    EXPECT_EQ(c->m_nTick, 2);
    ExpectNear(hero->m_vPos, {20, 0, 0});
}

TEST(CCinematicRunTest, SkippingWhileWaitingCancelsTheCinematicAndTheLetterboxLeaves)
{
    CinematicRig rig;
    CActor_Hero* hero = rig.m_Stage.hero;
    ASSERT_TRUE(rig.Load({{0, 50, {thread(2, CinematicRig::HERO, {{0, {pos(500, 0, 0)}}})}}}));
    // Kept to show that the hero is not moved, not even to the position of the key at tick 0.
    const vector3df before = hero->m_vPos;
    hero->m_nState = HERO_STATE_DIE;
    rig.m_Cinematics.StartCinematic(0, false, true, false, false);
    rig.Frame();
    // Unlike the skip of a running cinematic, this runs no keys: nothing has been started, so
    // there is only the wait to cancel and the letterbox to send out.
    rig.m_Cinematics.SkipCinematic();
    EXPECT_FALSE(rig.m_Cinematics.IsWaiting());
    EXPECT_EQ(rig.m_Cinematics.GetCurrent(), nullptr);
    EXPECT_TRUE(rig.m_Cinematics.GetCinematic(0)->m_bSkipped);
    EXPECT_EQ(rig.m_Cinematics.GetCinematicBlack()->GetState(), CINEMATIC_BLACK_LEAVING);
    // The hero is free again. A wait that had only been hidden would start the cinematic in these
    // frames and move the hero to 500.
    hero->m_nState = HERO_STATE_WAIT;
    rig.Frames(3);
    EXPECT_FALSE(rig.m_Cinematics.GetCinematic(0)->m_bRunning);
    EXPECT_FALSE(hero->m_bInCinematic);
    ExpectNear(hero->m_vPos, before, 0.0f);
}

TEST(CCinematicRunTest, BackgroundCinematicsNeverWaitForTheHero)
{
    CinematicRig rig;
    ASSERT_TRUE(rig.Load({{0, 5, {thread(2, CinematicRig::ACTOR, {{1, {pos(9, 0, 0)}}})}}}));
    // The same state that holds back a foreground cinematic. In the background it starts at once,
    // and the second frame runs the key at tick 1.
    rig.m_Stage.hero->m_nState = HERO_STATE_DIE;
    rig.m_Cinematics.StartCinematic(0, false, true, false, true);
    EXPECT_FALSE(rig.m_Cinematics.IsWaiting());
    rig.Frames(2);
    ExpectNear(rig.actor->m_vPos, {9, 0, 0});
}
