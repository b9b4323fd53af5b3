#pragma once
// A preset table of one value type: its own entries plus child tables of the
// same type whose entries take precedence. Everything is merged into one map
// from key to value, built lazily on the first lookup and rebuilt on
// validation and whenever a child reports an update. The merge walks children
// first (depth first, in list order) and then the table's own entries; the
// first entry met for a key wins, and references are resolved against that
// same whole sequence.
//
// Parent links are kept by the tables themselves: validation claims the listed
// children, releases the ones removed since the last validation, and drops a
// child that another table already claimed. A child that would make the table
// contain itself is dropped too (with an error line), so the merge always ends.
//
// A reference cycle makes the rebuild throw "Cycling keys:" + key to the read
// that triggered it; the entries merged before the failing one stay, so later
// reads do not rebuild and the keys after it read as absent.
#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "presets/KeyAndValue.h"
#include "presets/PresetsBase.h"

namespace Tovak::Presets {

template <typename T>
class Presets : public PresetsBase, public IPresets<T> {
public:
    using Entry = IKeyAndValue<T>;
    using EntryList = std::vector<const Entry*>;

    T operator[](const std::string& key) const override { return Get(key, EmptyValue<T>()); }

    T Get(const std::string& key, const T& def) const override {
        const auto& map = KeyVsValues();
        auto it = map.find(key);
        return it == map.end() ? def : it->second;
    }

    // Like Get, without copying the value; nullptr when the key is absent.
    const T* Find(const std::string& key) const {
        const auto& map = KeyVsValues();
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    std::any GetValue(const std::string& key, const std::any& def) const override {
        return std::any(Get(key, std::any_cast<const T&>(def)));
    }

    bool HasKey(const std::string& key) const override { return KeyVsValues().count(key) != 0; }

    bool HasSelfContained(const std::string& key) const override {
        if (!HasKey(key)) return false;
        for (const auto& child : childPresets)
            if (child && child->HasKey(key)) return false;
        return true;
    }

    std::vector<std::shared_ptr<PresetsBase>> Children() const override {
        return {childPresets.begin(), childPresets.end()};
    }

    // The table's own entries, in author order.
    virtual EntryList KeyAndValues() const = 0;

    // Every child's sequence (recursively, in child-list order), then the own entries.
    EntryList GetEnumerator() const {
        EntryList out;
        std::vector<const Presets*> path;
        AppendEntries(out, path);
        return out;
    }

    const std::vector<std::shared_ptr<Presets<T>>>& ChildPresets() const { return childPresets; }
    // Replaces the author's child list; call Validate() afterwards to link it.
    void SetChildPresets(std::vector<std::shared_ptr<Presets<T>>> children) { childPresets = std::move(children); }

    std::shared_ptr<Presets<T>> Parent() const { return parent.lock(); }

    // Leaves the current parent's child list (first occurrence) and records the
    // new parent; it does not add this table to the new parent's list.
    void SetParent(const std::shared_ptr<Presets<T>>& newParent) {
        auto current = parent.lock();
        if (current == newParent) return;
        if (current) {
            auto& siblings = current->childPresets;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [this](const std::shared_ptr<Presets<T>>& c) { return c.get() == this; });
            if (it != siblings.end()) siblings.erase(it);
        }
        parent = newParent;
    }

    // The authoring tool's hook after the table's content changed; the game
    // runs it after an edit at run time (see DirectPresets::Set).
    void Validate() {
        RemoveTheParentIfNotInChildren();
        UpdateParentValueForChildren();
        RefreshDictionary();
        NotifyParentAsUpdatedIfCan();
        CallUpdateEvent();
    }

    // The parent/child bookkeeping of validation alone (run when a table is loaded).
    void HandleParentValueForChildren() {
        RemoveTheParentIfNotInChildren();
        UpdateParentValueForChildren();
    }

    void RefreshDictionary() const {
        keyVsValues.clear();
        EntryList sequence = GetEnumerator();
        for (const Entry* entry : sequence) {
            T value = entry->GetValue(sequence, nullptr);
            keyVsValues.try_emplace(entry->Key(), std::move(value));
        }
    }

    void OnChildUpdated(const Presets<T>& /*child*/) {
        RefreshDictionary();
        NotifyParentAsUpdatedIfCan();
        CallUpdateEvent();
    }

    void NotifyParentAsUpdatedIfCan() {
        if (auto p = parent.lock()) p->OnChildUpdated(*this);
    }

    void RemoveTheParentIfNotInChildren() {
        auto p = parent.lock();
        if (!p) return;
        const auto& siblings = p->childPresets;
        bool listed = std::any_of(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<Presets<T>>& c) { return c.get() == this; });
        if (!listed) SetParent(nullptr);
    }

    void UpdateParentValueForChildren() {
        auto self = SharedThis();
        childPresets.erase(std::remove_if(childPresets.begin(), childPresets.end(),
                                          [&](const std::shared_ptr<Presets<T>>& child) {
                                              if (!child) return true;
                                              auto childParent = child->parent.lock();
                                              if (childParent && childParent.get() != this) return true;
                                              if (IsSelfOrAncestor(child.get())) {
                                                  platform::Log::Error(Describe() + ": child table " +
                                                                       child->Describe() +
                                                                       " would contain this table; left out");
                                                  return true;
                                              }
                                              return false;
                                          }),
                           childPresets.end());
        for (const auto& weakChild : lastChildPresets) {
            auto child = weakChild.lock();
            if (!child || Contains(child.get())) continue;
            if (child->parent.lock().get() == this) child->SetParent(nullptr);
        }
        for (const auto& child : childPresets)
            if (child->parent.lock().get() != this) child->SetParent(self);
        lastChildPresets.assign(childPresets.begin(), childPresets.end());
    }

protected:
    Presets() = default;

    // The merged map; rebuilt first when it is empty.
    const std::unordered_map<std::string, T>& KeyVsValues() const {
        if (keyVsValues.empty()) RefreshDictionary();
        return keyVsValues;
    }

private:
    std::shared_ptr<Presets<T>> SharedThis() {
        auto base = weak_from_this().lock();
        return base ? std::static_pointer_cast<Presets<T>>(base) : nullptr;
    }

    std::string Describe() const { return Name().empty() ? std::string("(unnamed table)") : "\"" + Name() + "\""; }

    bool Contains(const Presets<T>* table) const {
        return std::any_of(childPresets.begin(), childPresets.end(),
                           [table](const std::shared_ptr<Presets<T>>& c) { return c.get() == table; });
    }

    bool IsSelfOrAncestor(const Presets<T>* table) const {
        std::vector<std::shared_ptr<Presets<T>>> chain;
        for (const Presets<T>* at = this; at;) {
            if (at == table) return true;
            auto up = at->parent.lock();
            // Parent links set by hand may loop; each table is visited once.
            if (!up || std::find(chain.begin(), chain.end(), up) != chain.end()) break;
            chain.push_back(up);
            at = up.get();
        }
        return false;
    }

    void AppendEntries(EntryList& out, std::vector<const Presets*>& path) const {
        // A table already on the walk (a child list edited into a loop and not
        // validated yet) is skipped rather than walked forever.
        if (std::find(path.begin(), path.end(), this) != path.end()) return;
        path.push_back(this);
        for (const auto& child : childPresets)
            if (child) child->AppendEntries(out, path);
        for (const Entry* entry : KeyAndValues()) out.push_back(entry);
        path.pop_back();
    }

    std::vector<std::shared_ptr<Presets<T>>> childPresets;
    std::weak_ptr<Presets<T>> parent;
    std::vector<std::weak_ptr<Presets<T>>> lastChildPresets;
    mutable std::unordered_map<std::string, T> keyVsValues;
};

} // namespace Tovak::Presets
