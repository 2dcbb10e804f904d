#pragma once

// The clips the first-person view motion plays, as resource names (data folder "<name>.json") and the
// state names they are added under. The content generator writes every one of them.
namespace ViewMotionClips {
inline constexpr const char* BREATH_RESOURCE = "Animations/Breath2";
inline constexpr const char* IDLE_RESOURCE = "Animations/IdleAnimation";
inline constexpr const char* CAMERA_RUN_RESOURCE = "Animations/CameraRun";
inline constexpr const char* WALK_RESOURCE = "Animations/WalkAnimation";
inline constexpr const char* ALL_RESOURCES[] = {BREATH_RESOURCE, IDLE_RESOURCE, CAMERA_RUN_RESOURCE,
                                                WALK_RESOURCE};

inline constexpr const char* BREATH_STATE = "Breath2";
inline constexpr const char* IDLE_STATE = "IdleAnimation";
inline constexpr const char* CAMERA_RUN_STATE = "CameraRun";
inline constexpr const char* WALK_STATE = "WalkAnimation";
}  // namespace ViewMotionClips
