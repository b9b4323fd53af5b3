/*
 * Resizes a content image to suit its frame, creating a centred child first if none was assigned.
 * Waking, a change of type and the per-frame update in development all end in UpdateSize.
 */
#include "presets/ImageFit.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Sprites.h"

namespace Game {

void ImageFit::Awake() {
    if (!_contentImage) {
        auto* go = platform::GameObject::Create("ContentImage", GetGameObject());
        auto* rect = go->Transform();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale(1);
        _contentImage = go->AddComponent<platform::Image>();
    }
    UpdateSize();
}

void ImageFit::Update() {
    if (platform::App::IsDevelopment()) UpdateSize();
}

void ImageFit::UpdateSize() {
    platform::Image* content = _contentImage.Get();
    // SetType can get here before Awake has made the child.
    if (!content) return;
    const platform::Vector2 frame = Transform()->Size();
    platform::Vector2 size = frame;
    const platform::SpriteInfo* sprite = platform::Sprites::Find(content->Sprite());
    if (_type == Type::Fill && sprite && sprite->width > 0 && sprite->height > 0) {
        // A square sprite has aspect 1; in a 200 by 100 frame 1 * 100 <= 200, so the width leads
        // and the content becomes 200 by 200, overflowing vertically.
        const float aspect = sprite->width / sprite->height;
        // Compared without dividing by the frame's height, which may be 0.
        if (aspect * frame.y <= frame.x) size = {frame.x, frame.x / aspect};
        else size = {aspect * frame.y, frame.y};
    }
    content->Transform()->SetSize(size);
}

} // namespace Game
