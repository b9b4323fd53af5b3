#pragma once
// The panel shown over a scene change. Speed is the playback speed of its
// show and hide animations.
#include "flow/ShowHidable.h"

namespace Game {

class LoadingPanel : public ShowHidable {
public:
    float Speed() const;
    void SetSpeed(float speed);

private:
    float _speed = 1;
};

} // namespace Game
