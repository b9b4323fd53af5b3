/*
 * Tests the cells that show a number or sign, and the named looks that colour them. A look is a
 * name that leads to three preset keys, for background, text and border; a cell takes it at once
 * or blends towards it over frames, and stays subscribed so that a preset change recolours it.
 * Most tests write their own colours into the installed table, apply a look and step frames. The
 * last fixture clears the installed tables instead and checks the shipped ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CellHolder.h"
#include "board/MemberCell.h"
#include "platform/ui/Text.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::Color;

namespace {

class MemberCellTest : public board_test::BoardTest {
protected:
    void SetUp() override { MakeBoard(); }
    MemberCell* NewCell(const std::string& value = "5") {
        auto* cell = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject())->GetComponent<MemberCell>();
        cell->Init(CellInfo{value});
        return cell;
    }
    // The name completes the keys: "RIGHT_FREE" sets BOX_RIGHT_FREE, BOX_TEXT_RIGHT_FREE and
    // BOX_BORDER_RIGHT_FREE.
    void SetLook(const std::string& name, Color bg, Color text, Color border) {
        colors->Set("BOX_" + name, bg);
        colors->Set("BOX_TEXT_" + name, text);
        colors->Set("BOX_BORDER_" + name, border);
    }
    // Blended colours pick up rounding errors frame by frame, so channels are compared with a
    // small tolerance where a transition has run.
    static void ExpectColor(Color actual, Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5);
        EXPECT_NEAR(actual.g, expected.g, 1e-5);
        EXPECT_NEAR(actual.b, expected.b, 1e-5);
        EXPECT_NEAR(actual.a, expected.a, 1e-5);
    }
};

TEST_F(MemberCellTest, ValueIsShownByTheLabel) {
    MemberCell* cell = NewCell("17");
    EXPECT_EQ(cell->Value(), "17");
    EXPECT_EQ(cell->TextElement()->GetText(), "17");
    cell->SetValue("=");
    EXPECT_EQ(cell->TextElement()->GetText(), "=");
    EXPECT_TRUE(CellInfo{}.IsEmpty());
    // Emptiness is about the text and not the number: "0" is a value like any other.
    EXPECT_FALSE(CellInfo{"0"}.IsEmpty());
}

// The signs show as in print while the cell keeps the stored character, the
// one the equations, the dump and the saved boards read.
TEST_F(MemberCellTest, SignsShowAsInPrintAndTheStoredValueStays) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"-", "\u2212"}, {"x", "\u00D7"}, {"/", "\u00F7"}, {"+", "+"}, {"=", "="}, {"12", "12"}, {"-3", "-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MemberCell* cell = NewCell(c.stored);
        EXPECT_EQ(cell->Value(), c.stored);
        EXPECT_EQ(cell->TextElement()->GetText(), c.shown);
    }
}

TEST_F(MemberCellTest, EveryLookReadsItsThreeKeysAndIsCachedPerRun) {
    for (const char* name : {MemberCell::AestheticsInfo::DEFAULT_FIXED, MemberCell::AestheticsInfo::SATISFY_FIXED,
                             MemberCell::AestheticsInfo::DEFAULT_FREE, MemberCell::AestheticsInfo::RIGHT_FREE,
                             MemberCell::AestheticsInfo::WRONG_FREE}) {
        const std::string look = name;
        auto info = MemberCell::GetAestheticsInfoFor(look);
        EXPECT_EQ(info.bgColor->Key(), "BOX_" + look);
        EXPECT_EQ(info.textColor->Key(), "BOX_TEXT_" + look);
        EXPECT_EQ(info.borderColor->Key(), "BOX_BORDER_" + look);
        // Two lookups of one look must compare equal and, as hashed containers require of equal
        // keys, give the same hash.
        EXPECT_TRUE(info == MemberCell::GetAestheticsInfoFor(look));
        EXPECT_EQ(std::hash<MemberCell::AestheticsInfo>{}(info),
                  std::hash<MemberCell::AestheticsInfo>{}(MemberCell::GetAestheticsInfoFor(look)));
    }
    // The name is put in upper case before the key is built, so callers may pass either case.
    EXPECT_EQ(MemberCell::GetAestheticsInfoFor("right_free").bgColor->Key(), "BOX_RIGHT_FREE");
    EXPECT_EQ(MemberCell::GetAestheticsInfoFor("DEFAULT_FREE").bgColor->Value(), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(MemberCell::GetAestheticsInfoFor("DEFAULT_FREE").textColor->Value(), Color::Black());
}

TEST_F(MemberCellTest, LookAppliesAtOnceOrAnimatesAtSixUnitsASecond) {
    SetLook("RIGHT_FREE", {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0.5f, 0, 1});
    SetLook("WRONG_FREE", {1, 0, 0, 1}, {0, 0, 0, 1}, {0.5f, 0, 0, 1});
    MemberCell* cell = NewCell();
    cell->SetAesthetics("RIGHT_FREE", false);
    EXPECT_EQ(cell->BgColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(cell->TextColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(cell->OutlineColor(), (Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(cell->AestheticName(), "RIGHT_FREE");

    cell->SetAesthetics("WRONG_FREE", true);
    // The name changes at once, while the colours are still those of the old look.
    EXPECT_EQ(cell->AestheticName(), "WRONG_FREE");
    Frames(1); // a sixtieth of a second moves a tenth of the way
    // Six units a second over 60 frames is 0.1 a frame: red rises from 0 to 0.1 and green falls
    // from 1 to 0.9.
    ExpectColor(cell->BgColor(), {0.1f, 0.9f, 0, 1});
    ExpectColor(cell->TextColor(), {0.9f, 0.9f, 0.9f, 1});
    // Eleven frames in all is one more than the ten a full change takes, so this also shows that
    // the colours stop at the target.
    Frames(10);
    ExpectColor(cell->BgColor(), {1, 0, 0, 1});
    ExpectColor(cell->TextColor(), {0, 0, 0, 1});
    ExpectColor(cell->OutlineColor(), {0.5f, 0, 0, 1});
}

TEST_F(MemberCellTest, NewTransitionReplacesTheRunningOne) {
    SetLook("RIGHT_FREE", {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    SetLook("WRONG_FREE", {1, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    MemberCell* cell = NewCell();
    cell->SetAesthetics("RIGHT_FREE", false);
    cell->SetAesthetics("WRONG_FREE", true);
    Frames(2);
    // The transition is two tenths of the way when the new look is set without animation. If it
    // went on running, the ten frames below would turn the cell red.
    cell->SetAesthetics("RIGHT_FREE", false);
    EXPECT_EQ(cell->BgColor(), (Color{0, 1, 0, 1}));
    Frames(10);
    EXPECT_EQ(cell->BgColor(), (Color{0, 1, 0, 1})); // the earlier transition does not come back
}

TEST_F(MemberCellTest, PresetChangeRecoloursTheCellShowingTheLook) {
    Tovak::Presets::PresetServer::SetCacheByDefault(false);
    struct Case {
        bool animate;
        // Whether the new colour shows straight after the preset is set, before another frame. A
        // cell that took its look with animation blends to the changed preset too, so it needs
        // frames first.
        bool doneAfterChange;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SetLook("SATISFY_FIXED", {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
        MemberCell* cell = NewCell();
        MemberCell* other = NewCell();
        cell->SetAesthetics("SATISFY_FIXED", c.animate);
        other->SetAesthetics("DEFAULT_FIXED", false);
        // Twelve frames outlast the ten of a full transition, so the cell has settled on blue
        // before the preset changes.
        Frames(12);
        const Color otherBefore = other->BgColor();
        colors->Set("BOX_SATISFY_FIXED", {1, 1, 0, 1});
        EXPECT_EQ(cell->BgColor() == (Color{1, 1, 0, 1}), c.doneAfterChange) << "animate " << c.animate;
        Frames(12);
        EXPECT_EQ(cell->BgColor(), (Color{1, 1, 0, 1}));
        // The second cell shows another look and must not react to a key it does not use.
        EXPECT_EQ(other->BgColor(), otherBefore);
        platform::Destroy(cell->GetGameObject());
        platform::Destroy(other->GetGameObject());
        // Gives the destroyed cells a frame to go away, so that neither is left over in the next
        // case or in the subscriber count below.
        Frames(1);
    }
    EXPECT_EQ(MemberCell::GetAestheticsInfoFor("SATISFY_FIXED").bgColor->GetBinder().Count(), 0u);
}

TEST_F(MemberCellTest, InfoWithoutHandlesOnlyUnsubscribes) {
    Tovak::Presets::PresetServer::SetCacheByDefault(false);
    MemberCell* cell = NewCell();
    cell->SetAesthetics("DEFAULT_FREE", false);
    const Color before = cell->BgColor();
    // An info without handles has no colours to move to, so the cell keeps what it shows even
    // though animation is asked for. What does change is that it stops listening to its former
    // look.
    cell->SetAesthetics(MemberCell::AestheticsInfo{}, true);
    EXPECT_EQ(cell->BgColor(), before);
    EXPECT_EQ(MemberCell::GetAestheticsInfoFor("DEFAULT_FREE").bgColor->GetBinder().Count(), 0u);
    // With the subscription still in place, this change would turn the cell black.
    colors->Set("BOX_DEFAULT_FREE", {0, 0, 0, 1});
    EXPECT_EQ(cell->BgColor(), before);
}

TEST_F(MemberCellTest, SizeSetsASquareAndHighlightShowsTheEffect) {
    MemberCell* cell = NewCell();
    cell->SetSize(44);
    EXPECT_FLOAT_EQ(cell->Size(), 44);
    EXPECT_EQ(cell->Transform()->Size(), (platform::Vector2{44, 44}));
    EXPECT_FALSE(cell->HighlightEffect()->ActiveSelf());
    cell->SetHighlight(true);
    EXPECT_TRUE(cell->Highlight());
    EXPECT_TRUE(cell->HighlightEffect()->ActiveSelf());
}

} // namespace

namespace {

class ShippedLooksTest : public testing_support::EngineTest {
protected:
    // Cleared before the test so that lookups do not find tables another test installed, and again
    // afterwards so that nothing loaded here carries over.
    ShippedLooksTest() { Tovak::Presets::PresetServer::ResetAll(); }
    ~ShippedLooksTest() override { Tovak::Presets::PresetServer::ResetAll(); }
};

// The shipped tables give every board look a colour of its own, so a given
// cell, a right cell and a wrong cell never look alike.
TEST_F(ShippedLooksTest, EveryLookHasItsOwnShippedColours) {
    std::vector<Color> backgrounds;
    for (const char* name : {"DEFAULT_FIXED", "SATISFY_FIXED", "DEFAULT_FREE", "RIGHT_FREE", "WRONG_FREE"}) {
        auto info = MemberCell::GetAestheticsInfoFor(name);
        // The keys themselves are looked up, not just the colours. A handle without a table fails
        // the check before the table is used.
        for (auto* handle : {info.bgColor.get(), info.textColor.get(), info.borderColor.get()})
            EXPECT_TRUE(handle->GetPresets() && handle->GetPresets()->HasKey(handle->Key())) << handle->Key();
        backgrounds.push_back(info.bgColor->Value());
    }
    // Compares each pair once, ten pairs for the five looks. Only backgrounds have to differ; text
    // and border colours may repeat.
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        for (std::size_t j = i + 1; j < backgrounds.size(); ++j) EXPECT_NE(backgrounds[i], backgrounds[j]);
    // Holders have looks of their own, and just their background and border keys are checked here.
    for (const char* look : {"DEFAULT", "DEACTIVE"}) {
        auto info = CellHolder::GetAestheticsInfoFor(look);
        EXPECT_TRUE(info.bgColor->GetPresets()->HasKey(info.bgColor->Key()));
        EXPECT_TRUE(info.borderColor->GetPresets()->HasKey(info.borderColor->Key()));
    }
    // These two are pinned to exact numbers, so changing them in the shipped tables means changing
    // this test as well.
    Tovak::Presets::PresetValue<platform::Vector2> padding("GRID_PADDING");
    Tovak::Presets::PresetValue<float> spacing("CELL_POOL_SPACING");
    EXPECT_EQ(padding.Value(), (platform::Vector2{30, 30}));
    EXPECT_EQ(spacing.Value(), 10);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

} // namespace
