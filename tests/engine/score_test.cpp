#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/battle_view.h"
#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine/score.h"
#include "engine/unit_types.h"

namespace {

// Exact rational arithmetic for the points: 0.1 as the game holds it in six
// bytes is 0xCCCCCCCCCD / 2^43, a 40-bit significand.
constexpr std::int64_t kTenthNumerator = 0xCCCCCCCCCDLL;
// The stored value lies slightly above a tenth, enough to lift a product off an exact half: one
// hundredth of 250 comes out just over 2.5 and rounds to 3.
constexpr int kTenthShift = 43;

// Nearest integer to num / den (den > 0), halves to even.
std::int64_t RoundRational(__int128 num, __int128 den) {
    // Needs num >= 0, because division truncates toward zero and the correction only goes up;
    // callers negate the result instead. 7/2 gives q = 3, which is odd, so it becomes 4, while 5/2
    // stays at 2.
    __int128 q = num / den, r = num % den;
    if (2 * r > den || (2 * r == den && (q & 1))) ++q;
    return static_cast<std::int64_t>(q);
}
// Round(M * f * P) with f = fn / fd.
std::int64_t RoundTenthTimes(std::int64_t fn, std::int64_t fd, std::int64_t price) {
    // Rounds once, at the very end: price 3800 with f = 14/100 is just over 53.2 and gives 53. The
    // denominator is widened before the shift so that the shift happens in 128 bits.
    return RoundRational(static_cast<__int128>(kTenthNumerator) * fn * price, static_cast<__int128>(fd) << kTenthShift);
}

// Puts the scoring globals into a known state before each test and clears the running totals again
// afterwards.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fills the unit table; the price lookups in the tests depend on it.
        InitUnitTypes();
        PlayerPP = 0;
        MissionScore = 0;
        Objectives[1] = TObjective{};
        // With kind 1 a destroyed computer unit adds to the score; with kind 5 it would not.
        Objectives[1].Kind = 1;
        Outcome = 0;
        TurnNumber = 0;
        Difficulty = 2;
    }
    void TearDown() override {
        PlayerPP = 0;
        MissionScore = 0;
        Objectives[1] = TObjective{};
        Outcome = 0;
        TurnNumber = 0;
    }
    ScopedRecordingBattleView screen;
};

TEST_F(ScoreTest, TheConstantIsTheSixByteTenth) {
    // The numerator has 40 bits and the divisor is a power of two, so the division in double is
    // exact.
    EXPECT_DOUBLE_EQ(static_cast<double>(kTenthNumerator) / static_cast<double>(1LL << kTenthShift),
                     0.10000000000002274);
}

TEST_F(ScoreTest, EveryPriceAgainstExactArithmetic) {
    std::set<int> prices;
    // Units without a price are skipped, and the set keeps one entry per price. The search below
    // therefore always ends, at the first code with that price.
    for (int code = 0; code <= 150; ++code)
        if (UnitTypes[code].Price) prices.insert(UnitTypes[code].Price);
    for (int price : prices) {
        int code = 0;
        while (UnitTypes[code].Price != price) ++code;
        SCOPED_TRACE("price " + std::to_string(price));

        PlayerPP = 0;
        MissionScore = 0;
        AddEventPoints(EventComputerUnitDestroyed, static_cast<std::uint8_t>(code));
        // The gain is an exact 14% of the price; the score (1%) and the loss (1.4%) go through the
        // stored tenth.
        EXPECT_EQ(PlayerPP, RoundRational(static_cast<__int128>(14) * price, 100));
        EXPECT_EQ(MissionScore, RoundTenthTimes(1, 10, price));

        PlayerPP = 0;
        AddEventPoints(EventPlayerUnitDestroyed, static_cast<std::uint8_t>(code));
        EXPECT_EQ(PlayerPP, -RoundTenthTimes(14, 100, price));
    }
}

TEST_F(ScoreTest, PricesWhoseHalvesRoundUp) {
    // With an exact 0.1 these would round to the even neighbour below.
    const struct {
        // At 750 the score of 7.5 becomes 8 under either rule, but the loss of 10.5 tells them
        // apart: 11 rather than 10. Prices 3800, 200 and 1000 produce no halves and act as a
        // control.
        int code, price, score, loss;
    } cases[] = {{22, 250, 3, 4},  {3, 450, 5, 6},   {16, 650, 7, 9},  {50, 750, 8, 11},
                 {63, 1050, 11, 15}, {66, 1250, 13, 18}, {76, 1650, 17, 23}, {8, 3800, 38, 53},
                 {20, 200, 2, 3},  {37, 1000, 10, 14}};
    for (const auto& c : cases) {
        ASSERT_EQ(UnitTypes[c.code].Price, c.price);
        MissionScore = 0;
        PlayerPP = 0;
        AddEventPoints(EventComputerUnitDestroyed, static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(MissionScore, c.score) << c.price;
        PlayerPP = 0;
        AddEventPoints(EventPlayerUnitDestroyed, static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(PlayerPP, -c.loss) << c.price;
    }
}

TEST_F(ScoreTest, FixedEventsAndLabels) {
    // Totals run on between calls: 300, then 150 more, then 200 more.
    AddEventPoints(EventMajorStationLiberated, 0);
    EXPECT_EQ(PlayerPP, 300);
    AddEventPoints(EventStationLiberated, 0);
    EXPECT_EQ(PlayerPP, 450);
    EXPECT_EQ(MissionScore, 8);
    AddEventPoints(EventEscortDelivered, 0);
    EXPECT_EQ(PlayerPP, 650);
    // An unknown event number leaves the points unchanged.
    AddEventPoints(77, 0);
    EXPECT_EQ(PlayerPP, 650);
    EXPECT_EQ(screen.view.productionPointsLabel, "PP:650");
    EXPECT_EQ(screen.view.scoreLabel, "BOD:8");
    EXPECT_EQ(screen.view.calls.size(), 8u);

    // Points are signed and may go below zero: 10 - 53 = -43.
    PlayerPP = 10;
    AddEventPoints(EventPlayerUnitDestroyed, 8);  // 3800: -53
    EXPECT_EQ(PlayerPP, -43);
    EXPECT_EQ(screen.view.productionPointsLabel, "PP:-43");
}

TEST_F(ScoreTest, DestroyAllPaysPointsButNoScore) {
    Objectives[1].Kind = 5;
    // Unit 37 costs 1000, so it pays 140 points; under kind 1 it would also score 10.
    AddEventPoints(EventComputerUnitDestroyed, 37);
    EXPECT_EQ(PlayerPP, 140);
    EXPECT_EQ(MissionScore, 0);
}

TEST_F(ScoreTest, EndBonus) {
    const struct {
        const char* what;
        int kind, major, victory, minor, turnLimit;
        int turn, outcome, difficulty, before, after;
    } cases[] = {
        {"major victory, captain", 1, 10, 15, 20, 0, 8, 3, 2, 0, 550},
        {"major victory, cadet", 1, 10, 15, 20, 0, 8, 3, 1, 30, 530},
        {"defeat at cadet keeps a low score", 1, 10, 15, 20, 0, 8, 0, 1, 40, 40},
        {"defeat at cadet", 1, 10, 15, 20, 0, 8, 0, 1, 60, 10},
        {"defend to the last turn, admiral", 2, 10, 15, 20, 30, 30, 2, 3, 0, 350},
        {"escort, minor victory", 4, 10, 15, 20, 30, 25, 1, 2, 0, 225},
        {"high thresholds count single turns", 5, 50, 60, 70, 0, 45, 3, 2, 0, 505},
        {"minor victory uses the minor limit", 3, 10, 15, 20, 0, 12, 1, 2, 0, 300},
        {"victory uses the victory limit", 1, 10, 15, 20, 0, 12, 2, 2, 0, 375},
        {"aborted", 1, 10, 15, 20, 0, 5, 100, 3, 0, 50},
        {"no objective", 0, 10, 15, 20, 30, 5, 3, 2, 0, 500},
        {"transporter hunt", 6, 10, 15, 20, 30, 5, 3, 2, 0, 500},
        // Past the limit there are no turns left (not 255 of them).
        {"won after the limit", 1, 10, 15, 20, 0, 12, 3, 2, 0, 500},
        {"won after the turn limit", 2, 10, 15, 20, 30, 31, 2, 2, 0, 300},
        {"turn number past one byte", 2, 10, 15, 20, 30, 257, 2, 2, 0, 300},
        // A lost or aborted mission has no turns left, whatever the limit.
        {"defeat in a defence", 2, 10, 15, 20, 30, 10, 0, 2, 0, 0},
        {"aborted escort", 4, 10, 15, 20, 30, 10, 100, 2, 0, 0},
        // The single-turn count starts at a major limit of 47.
        {"major limit 46 counts 25 a turn", 1, 46, 50, 60, 0, 40, 3, 2, 0, 650},
        {"major limit 47 counts single turns", 1, 47, 50, 60, 0, 40, 3, 2, 0, 507},
        {"cadet at exactly 50", 1, 10, 15, 20, 0, 8, 0, 1, 50, 0},
    };
    for (const auto& c : cases) {
        Objectives[1] = TObjective{};
        Objectives[1].Kind = static_cast<std::uint8_t>(c.kind);
        Objectives[1].MajorLimit = static_cast<std::uint8_t>(c.major);
        Objectives[1].VictoryLimit = static_cast<std::uint8_t>(c.victory);
        Objectives[1].MinorLimit = static_cast<std::uint8_t>(c.minor);
        Objectives[1].TurnLimit = static_cast<std::uint8_t>(c.turnLimit);
        TurnNumber = static_cast<std::uint16_t>(c.turn);
        Outcome = static_cast<std::uint8_t>(c.outcome);
        Difficulty = static_cast<std::uint8_t>(c.difficulty);
        MissionScore = static_cast<std::uint16_t>(c.before);
        PlayerPP = 5;
        AddEventPoints(EventMissionEnd, 0);
        EXPECT_EQ(MissionScore, c.after) << c.what;
        EXPECT_EQ(PlayerPP, 5) << c.what;
    }
}

}  // namespace
