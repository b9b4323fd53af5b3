#pragma once
// Base of the small data assets of the stored-state library (value objects,
// registries, events, commands, queries). Besides the asset name it carries an
// authoring note; the loader tells it when it is loaded and unloaded, and a
// build may ask it to drop whatever it cached while authoring.
#include <string>

#include "platform/DataAsset.h"

namespace Tovak::ObjectEssentials::Scriptable {

class ObjectScriptable : public platform::DataAsset {
public:
    ObjectScriptable() = default;
    ObjectScriptable(const ObjectScriptable&) = delete;
    ObjectScriptable& operator=(const ObjectScriptable&) = delete;
    virtual ~ObjectScriptable() = default;

    const std::string& Comment() const { return _comment; }
    void SetComment(std::string comment) { _comment = std::move(comment); }
    bool CommentEditing() const { return _commentEditing; }
    void SetCommentEditing(bool editing) { _commentEditing = editing; }

    virtual void ResetOnBuild() {}
    // Loaded (enabled) and unloaded (disabled) by the asset loader.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    std::string _comment;
    bool _commentEditing = false;
};

} // namespace Tovak::ObjectEssentials::Scriptable
