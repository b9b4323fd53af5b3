/*
 * Draws levels from one maker until a draw passes the run's extra tests: operators first, then
 * difficulty, then a layout not yet taken. The random source is seeded once per call and the
 * attempts share its sequence, so seed, index and round fix where the draws start. Rejected draws
 * are counted by reason to word the final failure.
 */
#include "generator/leveltool/Acceptance.h"

#include <algorithm>

#include "generator/LevelDifficulty.h"
#include "generator/PuzzleConversion.h"
#include "platform/Random.h"
#include "puzzle/CatalogueWriter.h"

namespace Game::leveltool {

namespace {

// Adding 1 to the index matters for seed 0, index 0: the mixing steps turn 0 into 0.
std::uint64_t LevelSeed(std::uint64_t seed, int index) {
    // SplitMix64 of the pair, so neighbouring levels draw unrelated sequences.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t LayoutHash(const PuzzleInfo& info) {
    // FNV-1a: the same digest in every worker and every run.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : Algorithm::LayoutKey(info)) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

Outcome MakeOne(LevelMaker& maker, std::uint64_t seed, int index, const Acceptance& accept, int round) {
    // Round 0 leaves the seed as given; a later round moves to another sequence for the same
    // index.
    platform::Random::Seed(LevelSeed(seed + 0x2545F4914F6CDD1Dull * static_cast<std::uint64_t>(round), index));
    Outcome outcome;
    int outside = 0, reused = 0, missing = 0;
    for (int attempt = 0; attempt < ACCEPTANCE_TRIES; ++attempt) {
        auto info = maker.Make();
        // A maker that gives up ends the call at once, without using the remaining tries.
        if (!info) {
            outcome.failure = "--" + maker.FailureArgument() + ": " + maker.FailureReason();
            return outcome;
        }
        if (accept.minDifficulty || accept.maxDifficulty || !accept.uses.empty()) {
            LevelDifficulty measured = MeasureDifficulty(*info);
            if (std::any_of(accept.uses.begin(), accept.uses.end(), [&](int op) { return measured.operators[op] == 0; })) {
                ++missing;
                continue;
            }
            double score = measured.score;
            // Both bounds are inclusive: with 4:7.5, a score of 7.5 passes.
            if ((accept.minDifficulty && score < *accept.minDifficulty) ||
                (accept.maxDifficulty && score > *accept.maxDifficulty)) {
                ++outside;
                continue;
            }
        }
        const std::uint64_t layout = LayoutHash(*info);
        if (accept.taken && accept.taken->count(layout)) {
            ++reused;
            continue;
        }
        outcome.ok = true;
        outcome.layout = layout;
        // The entry takes the puzzle by move, so the layout has to be hashed before this.
        outcome.entry = CatalogueWriter::EntryText(Level{std::move(*info), index + 1});
        return outcome;
    }
    std::string tries = " of " + std::to_string(ACCEPTANCE_TRIES) + " tries)";
    // Each rejected draw is counted once, under the first test it failed. With 1500 missing, 400
    // outside and 100 reused, --use is blamed.
    if (missing >= outside && missing >= reused)
        outcome.failure = "--use: the operators asked for did not all come out (" + std::to_string(missing) + tries;
    else if (outside >= reused)
        outcome.failure = "--difficulty: no level within the range came out (" + std::to_string(outside) +
                          " outside it" + tries;
    else
        outcome.failure = "--avoid: every layout tried was taken already (" + std::to_string(reused) + tries;
    return outcome;
}

} // namespace Game::leveltool
