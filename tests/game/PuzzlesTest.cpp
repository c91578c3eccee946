// The puzzle pieces rooms share: typed codes with their restart rules, orders
// followed step by step, and frame dials.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "museum/Puzzles.h"
#include "runtime/display/Clip.h"

using museum::CodeEntry;
using museum::Sequence;

namespace {

// One typing case: the keys go one by one into a fresh CodeEntry built from code, max and restart.
// opens is the answer to the last digit typed, and shown is the text left in the entry at the end.
struct Typing {
    const char* name;
    const char* code;
    std::size_t max;
    // Digits that begin a new entry in mid-typing. With 2 in the set and the code 2575, the keys
    // 52575 drop the leading 5 at the 2 and open; without it 5257 would fill the entry and the
    // last 5 would stand alone.
    std::set<char> restart;
    std::string keys;  // 'x' deletes the last digit
    bool opens;
    const char* shown;
};
void PrintTo(const Typing& t, std::ostream* os) { *os << t.name; }

class CodeEntryTest : public ::testing::TestWithParam<Typing> {};

TEST_P(CodeEntryTest, OpensOnlyOnTheKeyThatCompletesTheCode) {
    const Typing& t = GetParam();
    CodeEntry entry(t.code, t.max, t.restart);
    bool opened = false;
    for (char k : t.keys) {
        // A delete leaves opened as the last digit set it, so the rows with deletes end on a
        // digit.
        if (k == 'x')
            entry.removeLast();
        else
            opened = entry.add(k);
    }
    EXPECT_EQ(opened, t.opens);
    EXPECT_EQ(entry.text(), t.shown);
}

// An entry holds max digits and the next digit starts a new one: 11114256 is 1111 then 4256 and
// opens, while 14256 is 1425 then 6 and fails although the code lies inside it. A full wrong entry
// can still be mended: in 4257x6 the delete leaves 425 and the 6 completes the code.
INSTANTIATE_TEST_SUITE_P(
    Keys, CodeEntryTest,
    ::testing::Values(Typing{"Code", "4256", 4, {}, "4256", true, "4256"},
                      Typing{"AFifthDigitStartsAfresh", "4256", 4, {}, "11114256", true, "4256"},
                      Typing{"CodeInsideALongerRunFails", "4256", 4, {}, "14256", false, "6"},
                      Typing{"DeleteThenGoOn", "4256", 4, {}, "4257x6", true, "4256"},
                      Typing{"DeleteOnEmpty", "4256", 4, {}, "xx4", false, "4"},
                      Typing{"SeventhDigitStartsAfresh", "832579", 6, {}, "111832579", false, "579"},
                      Typing{"SixWrongThenTheCode", "832579", 6, {}, "111111832579", true, "832579"},
                      Typing{"RestartDigitAlwaysBegins", "2575", 4, {'2'}, "252575", true, "2575"},
                      Typing{"RestartAfterAWrongEntry", "2575", 4, {'2'}, "25762575", true, "2575"},
                      Typing{"RestartFromAnyDigits", "2575", 4, {'2'}, "52575", true, "2575"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SequenceTest, AWrongStepDropsTheProgressAndTheFirstStepBeginsAgain) {
    Sequence<int> order({2, 3, 1});
    using Step = Sequence<int>::Step;
    EXPECT_EQ(order.push(2), Step::Right);
    // 3 is due here; 1 is neither that nor the first step, so the progress falls to 0.
    EXPECT_EQ(order.push(1), Step::Wrong);
    EXPECT_EQ(order.progress(), 0u);
    EXPECT_EQ(order.push(2), Step::Right);
    EXPECT_EQ(order.push(2), Step::Wrong);  // a wrong step that is the first begins a new try
    EXPECT_EQ(order.progress(), 1u);
    EXPECT_EQ(order.push(3), Step::Right);
    EXPECT_EQ(order.push(1), Step::Done);
    EXPECT_EQ(order.push(2), Step::Done);  // done stays done
    order.reset();
    EXPECT_EQ(order.progress(), 0u);
}

TEST(FrameDialsTest, StepsWrapAndSolveOnlyWhenEveryDialShowsItsTarget) {
    auto a = std::make_shared<rt::Clip>(), b = std::make_shared<rt::Clip>();
    // A dial's values are its clip's frames, counted from 1, so each clip gets four to match
    // FrameDials(4).
    for (auto* c : {a.get(), b.get()})
        for (int i = 0; i < 4; ++i) c->addFrame(std::make_shared<rt::Container>());
    museum::FrameDials dials(4);
    // The numbers are the frame a dial starts on and its target: a runs 3, 4, 1 and b runs 1, 2.
    dials.add(*a, 3, 1);
    dials.add(*b, 1, 2);
    EXPECT_FALSE(dials.step(*a));  // 4
    EXPECT_FALSE(dials.step(*a));  // wraps to 1, b still at 1
    EXPECT_EQ(a->currentFrame(), 1);
    // With a on 1 and b reaching 2, this step solves the puzzle; the next one takes b to 3 and the
    // answer is false again.
    EXPECT_TRUE(dials.step(*b));
    EXPECT_FALSE(dials.step(*b));  // past the target
}

}  // namespace
