/*
 * Checks where rectangles end up in the world, given their anchors, pivot, offset and size, and
 * how parents affect them. Every test builds children under one root of known size centred on the
 * origin, so the expected numbers can be worked out by hand. A table covers single placements, and
 * separate tests cover inherited scale and rotation, changes of parent, and sibling order.
 */
#include <gtest/gtest.h>

#include "platform/RectTransform.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

class RectTransformTest : public testing_support::EngineTest {
protected:
    // A 1000 x 500 root centred on the origin.
    GameObject* root = [] {
        // Runs as a member initialiser, after the base fixture has been constructed, so the engine
        // is there to own the object.
        auto* go = GameObject::Create("Root");
        go->Transform()->SetSizeDelta({1000, 500});
        return go;
    }();
};

// The expected position is that of the pivot, not of the centre. The name becomes part of the
// test's name, so it may hold no spaces.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedPosition, expectedSize;
};
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// Adds only the parameter interface, because the fixture already brings in the library's Test base
// and a second one would be ambiguous.
class PlacementTest : public RectTransformTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, WorldPositionAndSizeFollowAnchorsAndPivot) {
    const auto& c = GetParam();
    auto* t = GameObject::Create("Child", root)->Transform();
    t->SetAnchors(c.anchorMin, c.anchorMax);
    t->SetPivot(c.pivot);
    t->SetAnchoredPosition(c.anchoredPosition);
    t->SetSizeDelta(c.sizeDelta);
    EXPECT_FLOAT_EQ(t->Position().x, c.expectedPosition.x);
    EXPECT_FLOAT_EQ(t->Position().y, c.expectedPosition.y);
    EXPECT_FLOAT_EQ(t->Size().x, c.expectedSize.x);
    EXPECT_FLOAT_EQ(t->Size().y, c.expectedSize.y);
}

// With bottom-right anchors the reference point is (500, -250), and the offset (-50, 25) gives
// (450, -225). Where anchors are apart, the size delta is added to the span between them: 1000 -
// 100 = 900 and 500 - 100 = 400.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, ::testing::Values(
    PlacementCase{"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
    PlacementCase{"top_left_corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {-500, 250}, {100, 50}},
    PlacementCase{"bottom_right_pivot_centre", {1, 0}, {1, 0}, {.5f, .5f}, {-50, 25}, {100, 50}, {450, -225}, {100, 50}},
    PlacementCase{"stretch_with_insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {0, 0}, {900, 400}},
    PlacementCase{"stretch_horizontally_top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}, {0, 240}, {1000, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ScaleAndRotationOfParentCarryToChildren) {
    root->Transform()->SetLocalScale(2);
    root->Transform()->SetLocalRotation(90);
    auto* t = GameObject::Create("Child", root)->Transform();
    t->SetAnchoredPosition({10, 0});
    EXPECT_NEAR(t->Position().x, 0, 1e-4);
    // The offset (10, 0) is doubled to (20, 0), then turned 90 degrees counterclockwise to (0,
    // 20).
    EXPECT_NEAR(t->Position().y, 20, 1e-4);
    t->SetPosition({5, 5, 0});
    EXPECT_NEAR(t->Position().x, 5, 1e-4);
    EXPECT_NEAR(t->Position().y, 5, 1e-4);
    EXPECT_TRUE(t->ContainsWorldPoint({5, 5}));
    EXPECT_FLOAT_EQ(t->LossyScale().x, 2);
}

TEST_F(RectTransformTest, ReparentingCanKeepTheWorldPosition) {
    auto* a = GameObject::Create("A", root);
    a->Transform()->SetAnchoredPosition({100, 0});
    a->Transform()->SetLocalScale(0.5f);
    auto* b = GameObject::Create("B", root);
    b->Transform()->SetAnchoredPosition({-30, 40});
    // With true the local values are recomputed: the offset from A is (-130, 40), which at scale
    // 0.5 becomes (-260, 80), and the local scale becomes 2 so that 2 x 0.5 is still 1.
    b->Transform()->SetParent(a->Transform(), true);
    EXPECT_NEAR(b->Transform()->Position().x, -30, 1e-4);
    EXPECT_NEAR(b->Transform()->Position().y, 40, 1e-4);
    EXPECT_NEAR(b->Transform()->LossyScale().x, 1, 1e-6);
}

TEST_F(RectTransformTest, SiblingOrderChangesAndCyclesAreRefused) {
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* c = GameObject::Create("C", root);
    a->Transform()->SetAsLastSibling();
    EXPECT_EQ(root->Children(), (std::vector<GameObject*>{b, c, a}));
    a->Transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->Children(), (std::vector<GameObject*>{a, b, c}));
    // Moving the root under its own child would close a loop. The call throws, and the list of
    // roots stays as it was.
    EXPECT_THROW(root->Transform()->SetParent(a->Transform()), InvalidOperationError);
    EXPECT_EQ(engine->Roots(), (std::vector<GameObject*>{root}));
    b->SetParent(nullptr);
    EXPECT_EQ(engine->Roots(), (std::vector<GameObject*>{root, b}));
}

} // namespace
