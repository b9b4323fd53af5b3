#pragma once
// The one place the game includes coroutine support from, so a build whose
// standard library lacks <coroutine> can point this header at a shim.
#include <coroutine>
