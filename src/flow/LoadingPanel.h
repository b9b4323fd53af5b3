#pragma once
// The panel shown over a scene change. Speed is the playback speed of its
// show and hide animations. Its caption shows only while the cover is all
// but opaque, so "Loading..." is never read through over the scene's own texts.
#include "flow/ShowHidable.h"
#include "platform/Object.h"

namespace platform {
class CanvasGroup;
}

namespace Game {

class LoadingPanel : public ShowHidable {
public:
    float Speed() const;
    void SetSpeed(float speed);
    // The caption starts hidden, as the cover does.
    void SetCaption(platform::CanvasGroup* caption);

protected:
    void LateUpdate() override;

private:
    float _speed = 1;
    platform::Ref<platform::CanvasGroup> _caption;
};

} // namespace Game
