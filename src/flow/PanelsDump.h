#pragma once
// The automation dump's sections about panels: "panels" lists the panels on
// screen with their states, "popup" holds the shown pop-up's title, message
// and buttons (null while no pop-up is up).
#include <nlohmann/json.hpp>

namespace Game {

class PanelsDump {
public:
    // Registers both sections once per process; panels call it as they come up.
    static void Register();
    static nlohmann::json Panels();
    static nlohmann::json PopUp();
};

} // namespace Game
