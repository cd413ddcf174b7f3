#pragma once
// Game time as the components see it. The frame loop writes it; game code reads it and sets the
// time scale, the physics step and the target frame rate.
namespace upshot {

class Time {
public:
    static float
    deltaTime();  ///< scaled seconds of this frame (the physics step inside FixedUpdate)
    static float unscaledDeltaTime();              ///< real seconds of this frame
    static float fixedDeltaTime();                 ///< physics step, seconds (0.005 by default)
    static void SetFixedDeltaTime(float seconds);  ///< the physics step, seconds
    static float timeScale();                      ///< 1 normal, 0.06 slow motion, 0 paused
    static void SetTimeScale(float scale);         ///< game seconds per real second (0 pauses)
    static float maximumDeltaTime();               ///< cap on the scaled time of one frame, seconds
    static void SetMaximumDeltaTime(
        float seconds);                ///< the cap on one frame's scaled time, seconds
    static float time();               ///< game seconds since start (scaled)
    static float unscaledTime();       ///< real seconds since start
    static double timeAsDouble();      ///< time() in double precision, game seconds
    static double realtimeAsDouble();  ///< unscaledTime() in double precision, real seconds
    static long frameCount();          ///< frames completed since start
    static bool inFixedTimeStep();     ///< inside FixedUpdate or the physics step
    static bool frameInProgress();     ///< between BeginFrame and EndFrame

    static int targetFrameRate();             ///< frames per second the window caps at (-1: no cap)
    static void SetTargetFrameRate(int fps);  ///< frames per second (-1: no cap)

    /// Frame loop only: starts a frame of `realSeconds` and returns the scaled seconds to simulate.
    static float BeginFrame(float realSeconds);
    static void EndFrame();  ///< frame loop only: the frame is complete
    static void SetInFixedStep(
        bool inside);     ///< frame loop only: entering or leaving the physics step
    static void Reset();  ///< back to the start-up state (tests, new world)
};

}  // namespace upshot
