/*
 * Pins down when the engine calls component hooks, and in what order, as objects are created,
 * activated, updated and destroyed. Recorder components write each hook into a journal that a test
 * compares whole, so an extra, missing or misplaced call fails. Meddler components instead count
 * their hooks and run callbacks that destroy or add objects in the middle of an engine walk. Time
 * moves only through Frames, so whatever happens before that call was done at once and the rest
 * was deferred. Scene loading, prefabs and delayed destruction are checked with the same tools.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

// Points at the running fixture's list, and is null outside a fixture's life so that Note writes
// nothing then.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives into the journal, tagged with its object's name.
class Recorder : public Component {
public:
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;

protected:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(Name() + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        // The callback runs after the note, so hooks it triggers land in the journal behind this
        // one.
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    LifecycleTest() { journal = &hooks; }
    // The vector is destroyed before the base fixture is, so the pointer must be cleared here: a
    // hook fired during the base's teardown would otherwise write into a dead vector.
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> hooks;
    using V = std::vector<std::string>;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossTheLifeOfAnObject) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(hooks, (V{"A.Awake", "A.OnEnable"}));
    Frames(1);
    go->SetActive(false);
    // The object is already inactive, so its destruction adds OnDestroy but no second OnDisable.
    engine->Destroy(go);
    Frames(1);
    EXPECT_EQ(hooks, (V{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("A", nullptr, false);
    // Adding a component to an inactive object calls no hook, and frames pass it by. Awake comes
    // with the first activation.
    go->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(hooks.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(hooks, (V{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    auto* spawner = GameObject::Create("S")->AddComponent<Recorder>();
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = true;
        // The new object gets Awake and OnEnable in the middle of this frame, but neither Start
        // nor LateUpdate. In the second frame its Start comes before every Update, including that
        // of the object that created it.
        GameObject::Create("B")->AddComponent<Recorder>();
    };
    Frames(2);
    EXPECT_EQ(hooks, (V{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "B.Awake", "B.OnEnable", "S.LateUpdate",
                        "B.Start", "S.Update", "B.Update", "S.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionScopeDelaysAwakeUntilTheTreeIsWired) {
    int seenField = -1;
    struct Wired : Component {
        int field = 0;
        int* seen = nullptr;
        void Awake() override { *seen = field; }
    };
    {
        // Awake is held back until this scope closes. Without it, AddComponent would call Awake
        // while the seen pointer is still null.
        Engine::ConstructionScope scope(*engine);
        auto* w = GameObject::Create("W")->AddComponent<Wired>();
        w->seen = &seenField;
        w->field = 7;
        EXPECT_EQ(seenField, -1);
    }
    EXPECT_EQ(seenField, 7);
}

TEST_F(LifecycleTest, DisablingParentDisablesChildrenAndReenablingRestoresThem) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    // Drops the Awake and OnEnable from creation so that only the toggling is compared.
    hooks.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child keeps its own active flag while its parent is off, which is how turning the parent
    // on again knows to restore it.
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(hooks, (V{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyOnceItHappens) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Ref<RectTransform> transform(go->Transform());
    engine->Destroy(go);
    // Destroy only marks the object, so references stay valid until the frame that carries it out.
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transform);
    // Using an emptied reference throws instead of reaching a destroyed object.
    EXPECT_THROW(ref->Name(), InvalidOperationError);
    EXPECT_EQ(engine->Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateFromOwnUpdateIsSafe) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    // The object is destroyed while the engine is still inside its Update. The walk must not call
    // it again: one Update is counted over three frames, and OnDestroy stays the last entry, with
    // no LateUpdate after it.
    r->onUpdate = [](Recorder& self) { DestroyImmediate(self.GetGameObject()); };
    Frames(3);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "A.Update"), 1);
    EXPECT_EQ(hooks.back(), "A.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenFirst) {
    auto* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject::Create("C", parent)->AddComponent<Recorder>();
    hooks.clear();
    DestroyImmediate(parent);
    // The child finishes both of its hooks before the parent's first one.
    EXPECT_EQ(hooks, (V{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
}

// Hooks that destroy or add things while the engine is walking a list of them.
class Meddler : public Component {
public:
    std::function<void(Meddler&)> onAwake, onDisable, onDestroy;
    int awakes = 0, enables = 0, destroys = 0;

protected:
    void Awake() override {
        // Counted before the callback runs, so the call is recorded even if the callback destroys
        // this component.
        ++awakes;
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroys;
        if (onDestroy) onDestroy(*this);
    }
};

TEST_F(LifecycleTest, ComponentDestroyedByAnEarlierAwakeInTheSameScopeIsNeverWoken) {
    Meddler* second = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        auto* go = GameObject::Create("A");
        auto* first = go->AddComponent<Meddler>();
        second = go->AddComponent<Meddler>();
        // Both components are waiting for the scope to close. The first one's Awake destroys the
        // second, which the engine must then pass over.
        first->onAwake = [&](Meddler&) { DestroyImmediate(second); };
    }
    // The raw pointer is read after the destruction, so this relies on the component's memory
    // lasting at least until the next frame.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(second->awakes, 0);
    EXPECT_EQ(second->enables, 0);
    EXPECT_EQ(second->destroys, 0); // a component never woken gets no OnDestroy either
}

TEST_F(LifecycleTest, ScopeOpenedInsideAnAwakeWakesItsOwnTreeAndTheOuterOneFinishes) {
    Meddler* inner = nullptr;
    Meddler* outerLater = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        auto* outer = GameObject::Create("Outer")->AddComponent<Meddler>();
        outerLater = GameObject::Create("OuterLater")->AddComponent<Meddler>();
        outer->onAwake = [&](Meddler&) {
            // This scope opens while the outer one is partway through waking its own list. Sharing
            // that list carelessly could wake something twice or drop what is left, so each
            // component is expected to wake exactly once.
            Engine::ConstructionScope nested(*engine);
            inner = GameObject::Create("Inner")->AddComponent<Meddler>();
        };
    }
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->awakes, 1);
    EXPECT_EQ(outerLater->awakes, 1);
    // Both trees are done: a later scope wakes only what it builds.
    Meddler* later = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        later = GameObject::Create("Later")->AddComponent<Meddler>();
    }
    EXPECT_EQ(later->awakes, 1);
    EXPECT_EQ(inner->awakes, 1);
    EXPECT_EQ(outerLater->awakes, 1);
}

TEST_F(LifecycleTest, ChildWhoseOnDestroyDestroysItsSiblingsLeavesEveryChildDestroyedOnce) {
    auto* parent = GameObject::Create("P");
    std::vector<Meddler*> children;
    for (const char* name : {"C0", "C1", "C2", "C3"})
        children.push_back(GameObject::Create(name, parent)->AddComponent<Meddler>());
    // The last child, destroyed first, takes the first two with it.
    children[3]->onDestroy = [&](Meddler&) {
        // Two children leave the parent's list while it is being walked, so a position remembered
        // from before would be stale. C2 must still be reached, and C0 and C1 must not be
        // destroyed again.
        DestroyImmediate(children[0]->GetGameObject());
        DestroyImmediate(children[1]->GetGameObject());
    };
    DestroyImmediate(parent);
    for (auto* child : children) EXPECT_EQ(child->destroys, 1) << child->Name();
    EXPECT_TRUE(parent->Transform()->Children().empty());
}

TEST_F(LifecycleTest, OnDisableThatAddsAComponentDoesNotDisturbTheWalk) {
    auto* go = GameObject::Create("A");
    auto* m = go->AddComponent<Meddler>();
    go->AddComponent<Recorder>();
    m->onDisable = [](Meddler& self) {
        // Eight additions can make the component list reallocate during the walk. The Recorder
        // further along must still get its single OnDisable, and activation later finds 1 + 8 = 9
        // Meddlers, each woken once.
        for (int i = 0; i < 8; ++i) self.GetGameObject()->AddComponent<Meddler>();
    };
    hooks.clear();
    go->SetActive(false);
    EXPECT_EQ(hooks, (V{"A.OnDisable"}));
    go->SetActive(true);
    EXPECT_EQ(go->GetComponents<Meddler>().size(), 9u);
    for (auto* added : go->GetComponents<Meddler>()) EXPECT_EQ(added->awakes, 1);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndOthersGoOn) {
    auto* bad = GameObject::Create("Bad")->AddComponent<Recorder>();
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    GameObject::Create("Good")->AddComponent<Recorder>();
    Frames(2);
    // One Update for each of the two frames: the exception thrown beside it costs this object
    // nothing.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Good.Update"), 2);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndReportsBuildIndex) {
    SceneManager::Register("First", 0, [] { GameObject::Create("Scenery")->AddComponent<Recorder>(); });
    SceneManager::Register("Second", 1, [] { GameObject::Create("Other"); });
    std::vector<std::pair<std::string, int>> loaded;
    SceneManager::SceneLoaded().Subscribe([&](const std::string& name, int index) { loaded.emplace_back(name, index); });
    // This load happens at once, while LoadScene below waits for the next frame.
    SceneManager::LoadSceneNow("First");
    auto* keeper = GameObject::Create("Keeper");
    // Without this call the object would go with the first scene, as Scenery does.
    keeper->KeepAcrossSceneLoads();
    SceneManager::LoadScene("Second");
    EXPECT_NE(engine->Find("Scenery"), nullptr); // applied at the next frame
    Frames(1);
    EXPECT_EQ(engine->Find("Scenery"), nullptr);
    EXPECT_NE(engine->Find("Keeper"), nullptr);
    EXPECT_NE(engine->Find("Other"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{{"First", 0}, {"Second", 1}}));
    // An unregistered name is refused straight away with false and a log entry.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_TRUE(log.Contains("Missing"));
    // The registry is reached through static calls and not through the fixture, so the scenes are
    // taken out before another test runs.
    SceneManager::ClearRegistry();
}

TEST_F(LifecycleTest, PrefabBuildsWholeTreeBeforeAwake) {
    Prefabs::Register("Pair", [](GameObject* parent) {
        auto* root = GameObject::Create("Root", parent);
        root->AddComponent<Recorder>();
        GameObject::Create("Leaf", root)->AddComponent<Recorder>();
        // Marks the point where the builder is done. No Awake may come before it, and the whole
        // tree gets Awake before anything gets OnEnable.
        if (journal) journal->push_back("built");
        return root;
    });
    auto* root = Instantiate("Pair");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(hooks, (V{"built", "Root.Awake", "Leaf.Awake", "Root.OnEnable", "Leaf.OnEnable"}));
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    engine->DestroyAfter(go, 0.5f);
    // These counts need a frame step of about a sixtieth of a second, where 30 frames make 0.5 s.
    // Checking after 29 and after 31 leaves a frame on each side for rounding.
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

} // namespace
