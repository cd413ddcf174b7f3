#pragma once
// The tags the game's code looks for, as the content writes them on objects ("tag": "OB"). The
// texts are the content's and stay as they are; the names say what each marks.
#include <string_view>

namespace upshot::tags {

inline constexpr std::string_view kBall = "Player";   ///< the ball
inline constexpr std::string_view kCompanion = "GR";  ///< the ball's companion
/// An obstacle in the ball's way (endless mode's): touching one bursts the ball's hit sparks.
inline constexpr std::string_view kObstacle = "OB";
inline constexpr std::string_view kProp = "Prop";           ///< a power-up prop
inline constexpr std::string_view kBoss = "Boss";           ///< the boss
inline constexpr std::string_view kDeathLine = "DeadLine";  ///< the death line below the view
inline constexpr std::string_view kBound = "Bound";         ///< a side bound of the course
inline constexpr std::string_view kCameraZone =
    "CameraController";  ///< the camera rig's trigger zone

}  // namespace upshot::tags
