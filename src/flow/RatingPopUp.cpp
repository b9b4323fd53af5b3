/*
 * Holds the game count provider in a service of the current engine, so the static setter and
 * getter share it without any prompt object.
 */
#include "flow/RatingPopUp.h"

#include "platform/Engine.h"

namespace Game {

namespace {
struct RatingState {
    std::function<int()> provider;
};
RatingState& State() { return platform::Engine::Current().Service<RatingState>(); }
} // namespace

void RatingPopUp::SetGameCountProvider(std::function<int()> provider) { State().provider = std::move(provider); }

int RatingPopUp::GameCount() {
    auto& provider = State().provider;
    return provider ? provider() : 0;
}

} // namespace Game
