/*
 * Tests a single holder of the board: its presses, its link to the cell in it, its highlight, its
 * border and the look it takes from the presets. The grid is sized directly, without the
 * controller, so a test puts in cells itself through NewCell and SetItem. Holder and cell refer to
 * each other, and several tests check both ends of that link. The look tests write to the
 * fixture's preset tables and read the colours back from the holder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/CellHolder.h"
#include "board/MemberCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::Color;

namespace {

class CellHolderTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        MakeBoard();
        // Three columns and two rows, so the last holder is at (2, 1).
        grid->ReSizeBoard({3, 2});
    }
    MemberCell* NewCell(const std::string& value) {
        // The cell starts under the canvas, not in a holder. A test that presses on the screen has
        // to move it into place itself.
        auto* go = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject());
        auto* cell = go->GetComponent<MemberCell>();
        cell->SetValue(value);
        return cell;
    }
    platform::Outline* OutlineOf(CellHolder* holder) { return holder->GetComponentInChildren<platform::Outline>(true); }
};

TEST_F(CellHolderTest, PressRaisesClickedOnlyWhenInteractableAndActive) {
    struct Case {
        bool interactable;
        bool active;
        int raised;
    };
    // All four combinations run on the same holder, so both flags are set again in every round.
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
        CellHolder* holder = grid->At(1, 1);
        holder->SetInteractable(c.interactable);
        holder->SetActive(c.active);
        int raised = 0;
        auto token = holder->Clicked.Subscribe([&](CellHolder* h) {
            EXPECT_EQ(h, holder);
            ++raised;
        });
        platform::PointerEventData data;
        // Called directly, without the screen's hit testing, so the holder's own two conditions
        // are what decides.
        holder->OnPointerDown(data);
        EXPECT_EQ(raised, c.raised) << "interactable " << c.interactable << " active " << c.active;
        // The handler captures this round's counter by reference; left subscribed, it would write
        // to a dead variable in the next round.
        holder->Clicked.Unsubscribe(token);
    }
}

TEST_F(CellHolderTest, PressOnTheScreenReachesTheEmptyHolderOrTheCellInIt) {
    CellHolder* empty = grid->At(0, 0);
    CellHolder* filled = grid->At(2, 1);
    MemberCell* cell = NewCell("4");
    // The cell has to lie over the holder's centre, because that is the point pressed below.
    cell->Transform()->SetParent(filled->Transform());
    cell->Transform()->SetAnchoredPosition({0, 0});
    filled->SetItem(cell);
    std::vector<std::string> events;
    empty->Clicked.Subscribe([&](CellHolder*) { events.push_back("empty"); });
    filled->Clicked.Subscribe([&](CellHolder*) { events.push_back("filled"); });
    cell->PointerDown.Subscribe([&](Cell*) { events.push_back("cell.down"); });
    cell->PointerUp.Subscribe([&](Cell*) { events.push_back("cell.up"); });
    for (CellHolder* target : {empty, filled}) {
        const auto p = platform::Canvas::CenterPixelOf(target->GetGameObject());
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
    }
    // "filled" has a handler but is absent from the list: the cell on top takes the press and it
    // does not go through to the holder beneath.
    EXPECT_EQ(events, (std::vector<std::string>{"empty", "cell.down", "cell.up"}));
}

// Setting an item clears the holder of the cell it replaces. With "1" in a, setting "2" leaves "1"
// with no holder and points "2" at a; setting null releases "2" in the same way.
TEST_F(CellHolderTest, ItemKeepsTheCellsHolderInStep) {
    CellHolder* a = grid->At(0, 0);
    CellHolder* b = grid->At(1, 0);
    MemberCell* first = NewCell("1");
    MemberCell* second = NewCell("2");

    a->SetItem(first);
    EXPECT_EQ(first->Holder(), a);
    a->SetItem(second);
    EXPECT_EQ(first->Holder(), nullptr);
    EXPECT_EQ(second->Holder(), a);
    // Writing another holder's item does not empty the first one: callers do.
    b->SetItem(second);
    EXPECT_EQ(second->Holder(), b);
    EXPECT_EQ(a->Item(), second);
    a->SetItem(nullptr);
    EXPECT_EQ(a->Item(), nullptr);
    EXPECT_EQ(second->Holder(), nullptr);
}

TEST_F(CellHolderTest, HighlightShowsTheEffectHighlightsTheItemAndDrawsOnTop) {
    CellHolder* holder = grid->At(0, 0);
    MemberCell* cell = NewCell("7");
    holder->SetItem(cell);
    holder->SetHighlight(true);
    EXPECT_TRUE(holder->Highlight());
    EXPECT_TRUE(cell->Highlight());
    EXPECT_TRUE(holder->HighlightEffect()->ActiveSelf());
    EXPECT_TRUE(cell->HighlightEffect()->ActiveSelf());
    // The holder's effect is made on its first highlight, under the cell it holds.
    EXPECT_EQ(holder->HighlightEffect()->Transform()->GetSiblingIndex(), 0);
    // A holder that was never highlighted has no effect object at all, so callers must expect null
    // here.
    EXPECT_EQ(grid->At(2, 1)->HighlightEffect(), nullptr);
    auto* parent = holder->Transform()->Parent();
    // Later siblings draw over earlier ones, so the last index puts the highlighted holder on top.
    EXPECT_EQ(holder->Transform()->GetSiblingIndex(), parent->ChildCount() - 1);

    // This moves another holder to the last place, so the check at the end can tell whether
    // switching the first one off disturbs the order.
    grid->At(2, 1)->SetHighlight(true);
    holder->SetHighlight(false);
    EXPECT_FALSE(cell->Highlight());
    EXPECT_FALSE(holder->HighlightEffect()->ActiveSelf());
    // Switching off does not move it back in the draw order.
    EXPECT_EQ(grid->At(2, 1)->Transform()->GetSiblingIndex(), parent->ChildCount() - 1);
}

TEST_F(CellHolderTest, BorderIsEnabledOnlyAboveTheAlphaThreshold) {
    struct Case {
        float alpha;
        bool enabled;
    };
    CellHolder* holder = grid->At(0, 0);
    MemberCell* cell = NewCell("3");
    // The limit lies between the two middle values: 0.0001 still counts as invisible, 0.0002
    // enables the border. The colour is kept as given in either case, so reading it back does not
    // depend on the border being enabled.
    for (const Case& c : {Case{0, false}, Case{0.0001f, false}, Case{0.0002f, true}, Case{1, true}}) {
        const Color color{0.2f, 0.4f, 0.6f, c.alpha};
        holder->SetOutlineColor(color);
        cell->SetOutlineColor(color);
        EXPECT_EQ(holder->OutlineColor(), color);
        EXPECT_EQ(cell->OutlineColor(), color);
        EXPECT_EQ(OutlineOf(holder)->Enabled(), c.enabled) << c.alpha;
        EXPECT_EQ(cell->OutlineEffect()->Enabled(), c.enabled) << c.alpha;
    }
}

TEST_F(CellHolderTest, ActiveSelectsTheDefaultOrDeactiveLookFromPresets) {
    colors->Set("BOX_HOLDER_BG_DEFAULT", {0.1f, 0.2f, 0.3f, 1});
    colors->Set("BOX_HOLDER_BORDER_DEFAULT", {0, 0, 1, 1});
    colors->Set("BOX_HOLDER_BG_DEACTIVE", {0, 0, 0, 0});
    colors->Set("BOX_HOLDER_BORDER_DEACTIVE", {0, 0, 0, 0});
    CellHolder* holder = grid->At(0, 0);
    holder->SetActive(true);
    EXPECT_EQ(holder->GetColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(holder->OutlineColor(), (Color{0, 0, 1, 1}));
    // The key tells which preset the look is tied to, which the colour alone would not prove.
    EXPECT_EQ(holder->CurrentAestheticsInfo().bgColor->Key(), "BOX_HOLDER_BG_DEFAULT");
    holder->SetActive(false);
    EXPECT_FALSE(holder->Active());
    EXPECT_EQ(holder->GetColor(), (Color{0, 0, 0, 0}));
    // The border's alpha of 0 is below the threshold, so the outline component is switched off
    // too.
    EXPECT_FALSE(OutlineOf(holder)->Enabled());
    EXPECT_EQ(holder->CurrentAestheticsInfo().borderColor->Key(), "BOX_HOLDER_BORDER_DEACTIVE");
    EXPECT_EQ(holder->AestheticName(), "DEACTIVE");
}

// Names match regardless of case, since both spellings give the same keys. Equality compares the
// handles and not the keys, so two looks asked for separately differ, while a look equals itself.
TEST_F(CellHolderTest, LooksWithoutPresetsUseTheDefaultsAndAreNewHandlesEveryTime) {
    auto first = CellHolder::GetAestheticsInfoFor("default");
    auto second = CellHolder::GetAestheticsInfoFor("DEFAULT");
    EXPECT_EQ(first.bgColor->Key(), "BOX_HOLDER_BG_DEFAULT");
    EXPECT_EQ(first.borderColor->Key(), "BOX_HOLDER_BORDER_DEFAULT");
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == first);
    // The tables are empty, so this is the built-in default; the fractions are 235/255 and 4/255.
    EXPECT_EQ(first.bgColor->Value(), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(first.borderColor->Value(), (Color{0, 0, 0, 1}));
}

TEST_F(CellHolderTest, LookFollowsPresetChangesUntilReplacedOrDestroyed) {
    // Comes before SetActive makes the look's handles, so that they read the tables afresh. The
    // fixture's destructor turns the caching on again.
    Tovak::Presets::PresetServer::SetCacheByDefault(false);
    CellHolder* holder = grid->At(0, 0);
    holder->SetActive(true);
    // The copy keeps the old handles reachable after the holder has moved on, so their
    // subscriptions can still be counted.
    auto defaultLook = holder->CurrentAestheticsInfo();
    colors->Set("BOX_HOLDER_BG_DEFAULT", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(holder->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    colors->Set("BOX_HOLDER_BORDER_DEFAULT", {1, 0, 0, 1});
    EXPECT_EQ(holder->OutlineColor(), (Color{1, 0, 0, 1}));

    holder->SetActive(false);
    // Changing the look must unsubscribe from the old one; otherwise the later change to the
    // default colour would paint a deactivated holder.
    EXPECT_EQ(defaultLook.bgColor->GetBinder().Count(), 0u);
    colors->Set("BOX_HOLDER_BG_DEFAULT", {0.9f, 0.9f, 0.9f, 1});
    EXPECT_NE(holder->GetColor(), (Color{0.9f, 0.9f, 0.9f, 1}));

    auto deactive = holder->CurrentAestheticsInfo();
    EXPECT_EQ(deactive.bgColor->GetBinder().Count(), 1u);
    platform::Destroy(holder->GetGameObject());
    // The destruction is given one frame to take effect before the subscriptions are counted.
    Frames(1);
    EXPECT_EQ(deactive.bgColor->GetBinder().Count(), 0u);
    EXPECT_EQ(deactive.borderColor->GetBinder().Count(), 0u);
}

} // namespace
