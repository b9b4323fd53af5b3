/*
 * Checks the manager that keeps objects' saved text in the preference store under prefixed keys.
 * Two small state classes stand in for game objects: one announces its changes and has an id, the
 * other can only save and restore. The tests register them by address, drive the manager by key or
 * by pointer, and read the result back from the in-memory store. Later tests cover automatic
 * registration and what happens when an object or the manager goes away first.
 */
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/SerializableManager.h"

namespace {

using Game::SerializableManager;
using platform::LogCapture;
using sumweave::test::StateTest;

class Counter : public Game::ISerializable, public Game::IUpdatableEvent, public Game::IIdentifiable {
public:
    explicit Counter(std::string id = "counter") : _id(std::move(id)) {}
    std::string ToSave() const override { return std::to_string(count); }
    // Keeps the raw text as well as the parsed number, so a test can tell whether Restore ran at
    // all. Text that is not a number makes std::stoi throw.
    void Restore(const std::string& json) override {
        restored = json;
        count = std::stoi(json);
    }
    std::string Id() const override { return _id; }
    // The count goes up before the event is raised, so a listener that calls ToSave during the
    // raise sees the new number.
    void Bump() {
        ++count;
        Updated.Raise(*this);
    }
    int count = 0;
    std::string restored;

private:
    std::string _id;
};

class PlainState : public Game::ISerializable {
public:
    std::string ToSave() const override { return text; }
    void Restore(const std::string& json) override { text = json; }
    std::string text = "plain";
};

class SerializableManagerTest : public StateTest {
protected:
    // Locals of a test body are destroyed before this member, so the manager outlives the objects
    // registered with it by address.
    SerializableManager manager;
};

TEST_F(SerializableManagerTest, RegisterRefusesBadOrTakenRegistrations) {
    Counter a, b;
    manager.Register("a", &a, &a);
    struct Case {
        const char* what;
        std::string key;
        Game::ISerializable* object;
    } cases[] = {{"empty key", "", &b}, {"no object", "b", nullptr}, {"taken key", "a", &b}, {"object again", "c", &a}};
    // Register throws for each bad case while RegisterIfNotAlready ignores the same arguments. The
    // key list below still holds just "a", so a refused call leaves nothing behind.
    for (const auto& c : cases) {
        EXPECT_THROW(manager.Register(c.key, c.object), platform::ArgumentError) << c.what;
        EXPECT_NO_THROW(manager.RegisterIfNotAlready(c.key, c.object)) << c.what;
    }
    EXPECT_EQ(manager.Keys(), std::vector<std::string>{"a"});
    EXPECT_TRUE(manager.HasAlreadyRegistered("a"));
    EXPECT_TRUE(manager.HasAlreadyRegistered(&a));
    EXPECT_FALSE(manager.HasAlreadyRegistered(&b));
}

TEST_F(SerializableManagerTest, SavesUnderThePrefixedKeyAndRestores) {
    Counter a;
    a.count = 4;
    manager.Register("a", &a);
    manager.Save(&a);
    EXPECT_EQ(Store().GetString("Serializable_a"), "4");
    EXPECT_EQ(SerializableManager::GetFullKey("a"), "Serializable_a");
    EXPECT_TRUE(manager.HasSaveData("a"));
    EXPECT_TRUE(manager.HasSaveData(&a));
    EXPECT_EQ(manager.GetSaveData("a"), "4");
    EXPECT_EQ(manager.GetSaveData(&a), std::optional<std::string>("4"));

    // Zeroing the count first means the 4 can come only from the stored text.
    a.count = 0;
    manager.Restore("a");
    EXPECT_EQ(a.count, 4);
}

TEST_F(SerializableManagerTest, EmptyKeyMatchesEveryRegisteredObject) {
    Counter a("a"), b("b");
    PlainState outsider;
    a.count = 1;
    b.count = 2;
    manager.Register("a", &a);
    manager.Register("b", &b);
    manager.Save("");
    EXPECT_EQ(Store().GetString("Serializable_a"), "1");
    EXPECT_EQ(Store().GetString("Serializable_b"), "2");
    // An unknown key and an unregistered object are both ignored, so the store keeps its two
    // entries.
    manager.Save("unknown");
    manager.Save(&outsider);
    EXPECT_EQ(Store().All().size(), 2u);

    a.count = b.count = 0;
    manager.Restore("");
    EXPECT_EQ(a.count + b.count, 3);
}

TEST_F(SerializableManagerTest, RestoreWithoutStoredTextDoesNothing) {
    Counter a;
    a.count = 9;
    manager.Register("a", &a);
    manager.Restore(&a);
    EXPECT_EQ(a.count, 9);
    // An object without stored text is not called at all; passing it an empty string would make
    // std::stoi throw.
    EXPECT_TRUE(a.restored.empty());
    EXPECT_FALSE(manager.HasSaveData("a"));
    EXPECT_EQ(manager.GetSaveData("a"), "");
}

TEST_F(SerializableManagerTest, AnnouncedChangeIsSavedAtOnceUntilUnregistered) {
    Counter a;
    manager.Register("a", &a, &a);
    a.Bump();
    EXPECT_EQ(Store().GetString("Serializable_a"), "1");
    manager.UnRegister(&a);
    // The count is now 2 but the store still says "1", because unregistering also removed the
    // subscription.
    a.Bump();
    EXPECT_EQ(Store().GetString("Serializable_a"), "1");
    EXPECT_EQ(a.Updated.Count(), 0u);
    // For an unregistered object the pointer overload gives no value, although the text is still
    // in the store.
    EXPECT_FALSE(manager.GetSaveData(&a).has_value());
}

TEST_F(SerializableManagerTest, ClearDataLogsAndDeletesTheKey) {
    Counter a("a"), b("b");
    manager.Register("a", &a);
    manager.Register("b", &b);
    manager.Save("");
    LogCapture log;
    manager.ClearData(&a);
    EXPECT_FALSE(Store().HasKey("Serializable_a"));
    EXPECT_TRUE(Store().HasKey("Serializable_b"));
    EXPECT_TRUE(log.Contains("Serializable_a"));
    manager.ClearAllData();
    EXPECT_TRUE(Store().All().empty());
}

TEST_F(SerializableManagerTest, UnRegisterAllDropsEverySubscription) {
    Counter a("a"), b("b");
    manager.Register("a", &a, &a);
    manager.Register("b", &b, &b);
    manager.UnRegisterAll();
    EXPECT_TRUE(manager.Keys().empty());
    EXPECT_EQ(a.Updated.Count() + b.Updated.Count(), 0u);
}

TEST_F(SerializableManagerTest, AutoAddRegistersIdentifiableStateObjectsOnly) {
    Counter a("first"), b("second");
    PlainState plain;
    struct Unrelated {
        virtual ~Unrelated() = default;
    } unrelated;
    // Taking b's id beforehand makes the scan meet a used key, which it must skip without
    // throwing.
    manager.Register("second", &b);
    std::vector<Game::ISerializable*> candidates{&a, &b, &plain};
    manager.AutoAddSerializable(candidates);
    manager.AutoAddOne(&unrelated);
    EXPECT_EQ(manager.Keys(), (std::vector<std::string>{"first", "second"}));
    // Automatic registration also subscribes to the object's event, so this bump is saved without
    // a call to Save.
    a.Bump();
    EXPECT_EQ(Store().GetString("Serializable_first"), "1");
}

class SavedComponent : public platform::Component, public Counter {
public:
    SavedComponent() : Counter("scene-counter") {}
};

TEST_F(SerializableManagerTest, SceneComponentsAreFoundAndDroppedOnceDestroyed) {
    platform::Engine engine;
    auto* object = platform::GameObject::Create("Score");
    auto* saved = object->AddComponent<SavedComponent>();
    manager.AutoAddSerializableInScene();
    EXPECT_EQ(manager.Keys(), std::vector<std::string>{"scene-counter"});
    saved->Bump();
    EXPECT_EQ(Store().GetString("Serializable_scene-counter"), "1");

    // Nobody unregisters the component here. The manager has to drop it by itself, and the calls
    // below must cope with its absence, while the saved text stays.
    platform::DestroyImmediate(object);
    EXPECT_TRUE(manager.Keys().empty());
    EXPECT_NO_THROW(manager.Save(""));
    EXPECT_NO_THROW(manager.Restore(""));
    EXPECT_NO_THROW(manager.UnRegisterAll());
    EXPECT_EQ(Store().GetString("Serializable_scene-counter"), "1");
}

TEST_F(StateTest, AnObjectOutlivingItsRegistryIsSafeToAnnounce) {
    Counter a;
    {
        // The inner scope ends the manager before the object. Its destruction must detach the
        // subscription, or the bump would call into a dead manager.
        SerializableManager shortLived;
        shortLived.Register("a", &a, &a);
    }
    a.Bump();
    EXPECT_FALSE(Store().HasKey("Serializable_a"));
}

} // namespace
