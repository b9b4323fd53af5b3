/*
 * Checks the sequence helpers against short literal lists: random picks, lazy views, and helpers
 * that return a value or change a container at once. The random tests share a fixture that seeds
 * the global generator, so their counts are repeatable and a reseed inside one test ends with that
 * test. The view tests pass a predicate that records its calls and collect the view with ToVector,
 * which shows when elements are read. Expected failures go through KindOf, which reports a raised
 * error as an ErrorKind and can hand back its message.
 */
#include "puzzle/LinqExtensions.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorKind.h"

namespace {

using namespace LinqExtensions;
using Strings = std::vector<std::string>;

// The generator is global state, so every test starts from one fixed seed and the sampled counts
// below do not vary by luck. TearDown reseeds from entropy so that later tests do not inherit the
// fixed sequence.
class RandomPickers : public testing::Test {
protected:
    void SetUp() override { platform::Random::Seed(20240611); }
    void TearDown() override { platform::Random::SeedFromEntropy(); }

    // How often each element comes up in `draws` picks made by `pick`.
    template <class Pick>
    static std::map<std::string, int> Tally(int draws, Pick pick) {
        // operator[] starts a missing name at 0, so a name that was never drawn simply reads as 0
        // when the caller looks it up.
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[pick()];
        return counts;
    }
};

TEST_F(RandomPickers, SingleElementInputAlwaysGivesItAtIndexZero) {
    const Strings input{"only"};
    for (int i = 0; i < 20; ++i) {
        // -1 is no valid position, so the check on index fails if the pick forgets to write it.
        int index = -1;
        EXPECT_EQ(GetRandom(input, &index), "only");
        EXPECT_EQ(index, 0);
    }
}

TEST_F(RandomPickers, IndexIsThePositionOfTheDrawnElement) {
    const Strings input{"a", "b", "c", "d"};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int index = -1;
        auto picked = GetRandom(input, &index);
        // These two must stop the test on failure, because index is used as a subscript right
        // after them.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        EXPECT_EQ(picked, input[static_cast<std::size_t>(index)]);
        seen.insert(index);
    }
    // 200 draws miss a given one of four positions with chance 0.75 to the power 200, so a gap
    // here means a wrong range and not bad luck.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RandomPickers, EachPickIsExactlyOneIntegerDraw) {
    const Strings input{"a", "b", "c", "d", "e"};
    platform::Random::Seed(5);
    int first = -1;
    int second = -1;
    GetRandom(input, &first);
    GetRandom(input, &second);
    // Replays seed 5 by hand. Range leaves out its upper end, so Range(0, 5) covers positions 0 to
    // 4. A pick that took an extra number from the generator would put the second comparison out
    // of step.
    platform::Random::Seed(5);
    EXPECT_EQ(first, platform::Random::Range(0, 5));
    EXPECT_EQ(second, platform::Random::Range(0, 5));
}

TEST_F(RandomPickers, EmptyInputFailsOutOfRange) {
    const Strings empty;
    std::string message;
    EXPECT_EQ(KindOf([&] { GetRandom(empty); }, &message), ErrorKind::OutOfRange);
    EXPECT_EQ(message, "The list is empty, so there is nothing at position 0");
    EXPECT_EQ(KindOf([&] { GetRandomWithReduceFactor(empty, 0.5f); }), ErrorKind::OutOfRange);
}

TEST_F(RandomPickers, OrDefaultGivesDefaultWithoutDrawing) {
    platform::Random::Seed(9);
    EXPECT_EQ(GetRandomOrDefault(Strings{}), "");
    EXPECT_EQ(GetRandomOrDefault(std::vector<int>{}), 0);
    EXPECT_EQ(GetRandomOrDefault(std::vector<std::shared_ptr<int>>{}), nullptr);
    // The first number after seed 9 must be the same with and without the three empty picks before
    // it, which shows that they took nothing from the generator.
    int afterDefaults = platform::Random::Range(0, 1000000);
    platform::Random::Seed(9);
    EXPECT_EQ(afterDefaults, platform::Random::Range(0, 1000000));
    EXPECT_EQ(GetRandomOrDefault(Strings{"x"}), "x");
}

TEST_F(RandomPickers, CountPicksEveryElementOnceWhenCountIsTheLength) {
    const Strings input{"a", "b", "c"};
    for (int round = 0; round < 50; ++round) {
        auto picked = ToVector(GetRandom(input, 3));
        ASSERT_EQ(picked.size(), 3u);
        EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()), (std::set<std::string>{"a", "b", "c"}));
    }
}

// Positions 0 and 1 both hold "a", and drawing three of three must give both of them. Removing
// equal values from the draw would leave too few elements.
TEST_F(RandomPickers, CountPicksDistinctPositionsNotDistinctValues) {
    const Strings input{"a", "a", "b"};
    auto picked = ToVector(GetRandom(input, 3));
    // The draw order is random, so the picks are sorted before they are compared.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (Strings{"a", "a", "b"}));
}

TEST_F(RandomPickers, CountChecksLengthWhenWalkStartsNotAtCall) {
    Strings input{"a", "b"};
    // Asking for 3 of 2 elements raises nothing yet. The view refers to input and compares the
    // count with its length in begin().
    auto tooMany = GetRandom(input, 3);
    EXPECT_EQ(KindOf([&] { tooMany.begin(); }), ErrorKind::InvalidOperation);
    // The snapshot is taken at the start of each walk, so a grown input passes.
    input.push_back("c");
    EXPECT_EQ(ToVector(tooMany).size(), 3u);
    EXPECT_TRUE(ToVector(GetRandom(Strings{}, 0)).empty());
}

// The second pick comes from the three elements left over, so a name has chance 3/4 x 1/3 = 1/4
// there, the same as in the first pick: 2000 of 8000. The margin of 200 is about five standard
// deviations.
TEST_F(RandomPickers, CountPickIsUniformAtEachStep) {
    const Strings input{"a", "b", "c", "d"};
    auto firsts = Tally(8000, [&] { return *GetRandom(input, 2).begin(); });
    auto seconds = Tally(8000, [&] { return ToVector(GetRandom(input, 2))[1]; });
    for (const auto& name : input) {
        EXPECT_NEAR(firsts[name], 2000, 200) << name;
        EXPECT_NEAR(seconds[name], 2000, 200) << name;
    }
}

// Each element weighs the factor times the one before it. With 0.5 the weights are 1, 0.5 and
// 0.25, in total 1.75, so 14000 draws split into about 8000, 4000 and 2000. Factor 1 makes all
// weights equal, and factor 0 leaves weight on the first element alone.
TEST_F(RandomPickers, ReduceFactorWeightsFallGeometrically) {
    const Strings input{"a", "b", "c"};
    auto zero = Tally(500, [&] { return GetRandomWithReduceFactor(input, 0.0f); });
    EXPECT_EQ(zero["a"], 500);
    auto even = Tally(9000, [&] { return GetRandomWithReduceFactor(input, 1.0f); });
    for (const auto& name : input) EXPECT_NEAR(even[name], 3000, 250) << name;
    auto half = Tally(14000, [&] { return GetRandomWithReduceFactor(input, 0.5f); });
    EXPECT_NEAR(half["a"], 8000, 300);
    EXPECT_NEAR(half["b"], 4000, 300);
    EXPECT_NEAR(half["c"], 2000, 300);
}

// Besides the item itself, repeats of the remaining elements go too: c, b, c, a without b gives c,
// a and not c, c, a.
TEST(ExceptOne, RemovesItemAndDuplicatesKeepingFirstSeenOrder) {
    EXPECT_EQ(ExceptOne(Strings{"a", "b", "a", "c"}, "a"), (Strings{"b", "c"}));
    EXPECT_EQ(ExceptOne(Strings{"b", "b"}, "a"), (Strings{"b"}));
    EXPECT_EQ(ExceptOne(Strings{"c", "b", "c", "a"}, "b"), (Strings{"c", "a"}));
    EXPECT_TRUE(ExceptOne(Strings{}, "a").empty());
}

// Shared pointers compare by address. The twin holds an equal number but is another object, so it
// stays, while both entries of first go.
TEST(ExceptOne, ComparesObjectsByIdentity) {
    auto first = std::make_shared<int>(1);
    auto twin = std::make_shared<int>(1);
    auto result = ExceptOne(std::vector<std::shared_ptr<int>>{first, twin, first}, first);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], twin);
}

struct SkipCase {
    const char* what;
    // Gets the element and its position from 0; true means the element is left out.
    std::function<bool(const std::string&, int)> predicate;
    Strings expected;
};

std::ostream& operator<<(std::ostream& out, const SkipCase& c) { return out << c.what; }

class SkipAllWhileTest : public testing::TestWithParam<SkipCase> {};

TEST_P(SkipAllWhileTest, KeepsElementsWherePredicateIsFalse) {
    const Strings input{"9", "+", "8", "=", "9"};
    EXPECT_EQ(ToVector(SkipAllWhile(input, GetParam().predicate)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Predicates, SkipAllWhileTest,
    testing::Values(SkipCase{"odd positions", [](const std::string&, int p) { return p % 2 == 1; }, {"9", "8", "9"}},
                    SkipCase{"even positions", [](const std::string&, int p) { return p % 2 == 0; }, {"+", "="}},
                    // Not a skip-while: equal elements after the first are kept.
                    SkipCase{"position 0 only", [](const std::string&, int p) { return p == 0; }, {"+", "8", "=", "9"}},
                    SkipCase{"by value", [](const std::string& e, int) { return e == "9"; }, {"+", "8", "="}},
                    SkipCase{"nothing", [](const std::string&, int) { return false; }, {"9", "+", "8", "=", "9"}},
                    SkipCase{"everything", [](const std::string&, int) { return true; }, {}}));

TEST(LazyViews, ReadNothingUntilWalkedAndRestartOnEachWalk) {
    Strings input{"a", "b", "c"};
    std::vector<int> positions;
    auto view = SkipAllWhile(input, [&](const std::string&, int p) {
        positions.push_back(p);
        return false;
    });
    // Building the view has not called the predicate. It reads input itself and no copy, so the
    // "d" added next shows up in the walk.
    EXPECT_TRUE(positions.empty());
    input.push_back("d");
    EXPECT_EQ(ToVector(view), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(ToVector(view).size(), 4u);
    // Two walks over four elements give two full runs of positions, so nothing is cached between
    // walks.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST(LazyViews, ReadsInputStepByStep) {
    const Strings input{"a", "b", "c"};
    std::vector<int> positions;
    auto view = SkipAllWhile(input, [&](const std::string&, int p) {
        positions.push_back(p);
        return false;
    });
    // begin() goes only as far as the first kept element, and each increment reads on to the next
    // one.
    auto it = view.begin();
    EXPECT_EQ(*it, "a");
    EXPECT_EQ(positions, (std::vector<int>{0}));
    ++it;
    EXPECT_EQ(*it, "b");
    EXPECT_EQ(positions, (std::vector<int>{0, 1}));
}

// The list is a temporary that is gone after this statement, so the view has to own it. Indexes
// counts positions in the filtered sequence a, b, c, which makes 0 and 2 mean a and c. The second
// walk shows that the first one used nothing up.
TEST(LazyViews, OwnTemporaryInputsAndCompose) {
    auto view = Indexes(SkipAllWhile(Strings{"x", "a", "x", "b", "c"}, [](const std::string& e, int) { return e == "x"; }),
                        {0, 2});
    EXPECT_EQ(ToVector(view), (Strings{"a", "c"}));
    EXPECT_EQ(ToVector(view), (Strings{"a", "c"}));
}

// The position list acts as a set: 4, 0, 0 gives a and then e. Positions outside the input,
// negative ones included, match nothing and raise no error.
TEST(Indexes, FollowsInputOrderOncePerPosition) {
    const Strings input{"a", "b", "c", "d", "e"};
    EXPECT_EQ(ToVector(Indexes(input, {4, 0, 0})), (Strings{"a", "e"}));
    EXPECT_EQ(ToVector(Indexes(input, {2})), (Strings{"c"}));
    EXPECT_TRUE(ToVector(Indexes(Strings{"a", "b", "c"}, {5})).empty());
    EXPECT_TRUE(ToVector(Indexes(input, {-1})).empty());
    EXPECT_TRUE(ToVector(Indexes(input, {})).empty());
}

TEST(FindAllIndexes, GivesEveryPositionOfTarget) {
    EXPECT_EQ(ToVector(FindAllIndexes(Strings{"a", "b", "a", "a"}, "a")), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(ToVector(FindAllIndexes(Strings{"a", "b"}, "z")).empty());
    std::shared_ptr<int> some = std::make_shared<int>(3);
    EXPECT_EQ(ToVector(FindAllIndexes(std::vector<std::shared_ptr<int>>{nullptr, some, nullptr}, nullptr)),
              (std::vector<int>{0, 2}));
}

TEST(FirstOrValue, FirstMatchFirstElementOrFallback) {
    const std::vector<int> input{3, 8, 5, 10};
    EXPECT_EQ(FirstOrValue(input, [](int v) { return v > 4; }, -1), 8);
    EXPECT_EQ(FirstOrValue(input, [](int v) { return v > 40; }, -1), -1);
    EXPECT_EQ(FirstOrValue(input, -1), 3);
    EXPECT_EQ(FirstOrValue(std::vector<int>{}, -1), -1);
    // An empty std::function counts as no condition, so the first element is taken. Calling it
    // would throw.
    std::function<bool(const int&)> absent;
    EXPECT_EQ(FirstOrValue(input, absent, -1), 3);
}

TEST(MapHelpers, GetOrDefaultFallsBackOnMissingKeys) {
    const std::map<std::string, int> dict{{"a", 1}};
    EXPECT_EQ(GetOrDefault(dict, "a"), 1);
    EXPECT_EQ(GetOrDefault(dict, "z"), 0);
    EXPECT_EQ(GetOrDefault(dict, "z", 7), 7);
    EXPECT_EQ(GetOrDefault(dict, "a", 7), 1);
}

TEST(MapHelpers, GetAddIfNeededCreatesOnlyForNewKeys) {
    std::unordered_map<int, std::string> dict{{1, "one"}};
    int calls = 0;
    auto create = [&](int key) {
        ++calls;
        return "made " + std::to_string(key);
    };
    EXPECT_EQ(GetAddIfNeeded(dict, 2, create), "made 2");
    EXPECT_EQ(GetAddIfNeeded(dict, 2, create), "made 2");
    EXPECT_EQ(GetAddIfNeeded(dict, 1, create), "one");
    EXPECT_EQ(calls, 1);
    // The result is a reference into the map, so assigning to it changes the stored entry.
    GetAddIfNeeded(dict, 1, create) = "uno";
    EXPECT_EQ(dict.at(1), "uno");
}

TEST(MapHelpers, AddOrUpdateReplacesOrAdds) {
    std::map<std::string, int> dict{{"a", 1}};
    AddOrUpdate(dict, "a", 5);
    AddOrUpdate(dict, "b", 2);
    EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 5}, {"b", 2}}));
}

// Both ends are checked: -1, and 3, which is one past the last position of a list of three.
TEST(GetAndRemove, ByPositionOutOfRangeLeavesListUnchanged) {
    Strings list{"a", "b", "c"};
    EXPECT_EQ(GetAndRemove(list, -1), "");
    EXPECT_EQ(GetAndRemove(list, 3), "");
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(GetAndRemove(list, 1), "b");
    EXPECT_EQ(list, (Strings{"a", "c"}));
}

TEST(GetAndRemove, ByItemRemovesFirstEqualElement) {
    Strings list{"a", "b", "a"};
    EXPECT_EQ(GetAndRemove(list, std::string("a")), "a");
    EXPECT_EQ(list, (Strings{"b", "a"}));
    EXPECT_EQ(GetAndRemove(list, std::string("z")), "");
    EXPECT_EQ(list, (Strings{"b", "a"}));
    std::vector<int> numbers{10, 20};
    // In a list of int the argument 1 could be an item or a position. It is taken as a position,
    // so 20 comes out.
    EXPECT_EQ(GetAndRemove(numbers, 1), 20);
}

TEST(ForEach, CallsActionInOrderWithPositionsFromZero) {
    const Strings input{"a", "b", "c"};
    std::vector<std::pair<std::string, int>> seen;
    ForEach(input, [&](const std::string& e, int p) { seen.emplace_back(e, p); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 1}, {"c", 2}}));
    Strings plain;
    ForEach(input, [&](const std::string& e) { plain.push_back(e); });
    EXPECT_EQ(plain, input);
}

TEST(ForEach, AbsentActionStillWalksInput) {
    int read = 0;
    auto view = SkipAllWhile(Strings{"a", "b"}, [&](const std::string&, int) {
        ++read;
        return false;
    });
    // A null action and an empty std::function both still run through the view. The predicate
    // therefore runs twice per walk, four times in all.
    ForEach(view, nullptr);
    std::function<void(const std::string&)> absent;
    ForEach(view, absent);
    EXPECT_EQ(read, 4);
}

} // namespace
