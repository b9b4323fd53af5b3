#pragma once
// Templates of the shared panels, built in code on the 1080 x 1920 canvas:
// the pop-up (three button widgets), the loading panel, the rating prompt,
// a toast, and the scene-persistent shared UI that holds the first three.
// Panels come up hidden (inactive) with working show/hide animations.
#include "platform/Prefab.h"

namespace Game {

platform::Prefab PopUpPanelPrefab();
platform::Prefab LoadingPanelPrefab();
platform::Prefab RatingPopUpPrefab();
platform::Prefab ToastPrefab();
// A root canvas "SharedUI" (sort order SHARED_UI_SORT_ORDER) with a SharedUIManager wired to its panels.
platform::Prefab SharedUIManagerPrefab();

inline constexpr int SHARED_UI_SORT_ORDER = 100;

} // namespace Game
