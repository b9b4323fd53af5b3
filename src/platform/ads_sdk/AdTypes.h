#pragma once
// Plain records the simulated ad network hands to the game: what kind of ad,
// why a load or a show failed, the (empty) request and the reward earned.
#include <string>

namespace platform::ads {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// Error codes of the simulated network.
inline constexpr int AD_ERROR_INTERNAL = 0;
inline constexpr int AD_ERROR_INVALID_REQUEST = 1;
inline constexpr int AD_ERROR_NO_FILL = 3;
inline constexpr int AD_ERROR_NOT_READY = 4;
inline constexpr int AD_ERROR_SHOW_FAILED = 5;

// Targeting is not simulated, so a request carries nothing.
struct AdRequest {};

struct Reward {
    std::string type;
    double amount = 0;
};

} // namespace platform::ads
