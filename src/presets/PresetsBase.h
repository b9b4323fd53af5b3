#pragma once
// Base of every preset table, whatever its value type: a data asset with the
// `Updated` observer list that value handles and preset components listen to.
// Tables are always owned through std::shared_ptr (the server and the loader
// hand them out that way), because a child table refers back to its parent.
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/DataAsset.h"
#include "presets/IPresets.h"

namespace Tovak::Presets {

class PresetsBase : public platform::DataAsset,
                    public virtual IPresetsBase,
                    public std::enable_shared_from_this<PresetsBase> {
public:
    static constexpr const char* DEFAULT_FOLDER_PATH = "Presets";

    platform::Event<>& Updated() override { return _updated; }
    platform::Subscription SubscribeUpdated(std::function<void()> callback) {
        return _updated.Subscribe(std::move(callback));
    }
    void UnsubscribeUpdated(platform::Subscription token) { _updated.Unsubscribe(token); }

    virtual std::vector<std::shared_ptr<PresetsBase>> Children() const = 0;
    // The key is in the merged map and no direct child defines it.
    virtual bool HasSelfContained(const std::string& key) const = 0;

    // Calls every `Updated` subscriber in subscription order.
    void CallUpdateEvent() { _updated.Raise(); }

private:
    platform::Event<> _updated;
};

} // namespace Tovak::Presets
