// The session base: one loading step a frame, repeated steps, the first normal frame and the done flag.
#include "game/flow/CHQGameWndSession.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Records the order of the calls; the texture step fails a given number of times first.
class CRecordingSession : public CHQGameWndSession
{
public:
    std::string calls;
    int textureFailures = 0;
    int loadingBars = 0;
    bool stopWhileLoading = false;

    bool InitiaState() override { return step("S"); }
    bool InitiaTexture() override
    {
        calls += "T";
        return textureFailures-- <= 0;
    }
    bool InitiaMeshData() override
    {
        if (stopWhileLoading)
            StopGameWndSession(4);
        return step("M");
    }
    bool InitiaOthers() override { return step("O"); }
    bool InitiaMatrix() override { return step("X"); }
    bool InitiaSound() override { return step("U"); }
    void InitiaFinished() override
    {
        calls += IsLoading() ? "f?" : "F";
    }
    void DrawLoadingBar() override { ++loadingBars; }
    void RenderPrivateData() override { calls += "R"; }

private:
    bool step(const char* name)
    {
        calls += name;
        return true;
    }
};

} // namespace

TEST(CHQGameWndSessionTest, OneStepAFrameInOrderThenNormalFrames)
{
    CRecordingSession session;
    EXPECT_FALSE(session.IsLoading());
    session.StartSession();
    EXPECT_TRUE(session.IsLoading());
    for (int frame = 0; frame < 7; ++frame)
        EXPECT_FALSE(session.LoadingLoop());
    EXPECT_EQ(session.calls, "STMOXUF");
    EXPECT_FALSE(session.IsLoading());
    EXPECT_EQ(session.loadingBars, 7);
    EXPECT_EQ(session.GetFrameCount(), 0);

    // Steps past the last call nothing.
    session.LoadingLoop();
    EXPECT_EQ(session.calls, "STMOXUF");
    EXPECT_FALSE(session.MainRenderLoop());
    EXPECT_FALSE(session.MainRenderLoop());
    EXPECT_EQ(session.calls, "STMOXUFRR");
    EXPECT_EQ(session.GetFrameCount(), 2);
}

TEST(CHQGameWndSessionTest, AFailingStepRepeatsAndDelaysTheRest)
{
    CRecordingSession session;
    session.textureFailures = 3;
    session.StartSession();
    for (int frame = 0; frame < 10; ++frame)
        session.LoadingLoop();
    EXPECT_EQ(session.calls, "STTTTMOXUF");
    EXPECT_EQ(session.loadingBars, 10);
    EXPECT_FALSE(session.IsLoading());
}

TEST(CHQGameWndSessionTest, DoneRaisedWhileLoadingIsReportedButLoadingGoesOn)
{
    CRecordingSession session;
    session.stopWhileLoading = true;
    session.StartSession();
    session.LoadingLoop();
    session.LoadingLoop();
    EXPECT_TRUE(session.LoadingLoop()); // the mesh step stopped the session
    EXPECT_TRUE(session.IsDone());
    EXPECT_EQ(session.GetExitCode(), 4);
    EXPECT_TRUE(session.IsLoading());
    // Starting again clears the exit code but not the done flag.
    session.StartSession();
    EXPECT_EQ(session.GetExitCode(), 0);
    EXPECT_TRUE(session.IsDone());
}
