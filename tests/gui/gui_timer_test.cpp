#include "fw/testing.h"
#include "fw/timer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

// The timer as Qt runs it, in real time: every other test fires timers by hand.
// Only what cannot come early is bound tightly; a loaded machine delays a
// timer, it never fires one twice.

namespace {

constexpr int kPeriodMs = 60;
constexpr int kPatienceMs = 10000; // only a timer that never fires waits this long

class RealTimeTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::testing::setTimersManual(false);
        timer.setPeriod(kPeriodMs);
        timer.setAction([this] {
            ++fired;
            firedAfter = clock.elapsed();
        });
    }

    // Waits for the first Action, then three periods more for a second one.
    void waitForActions()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return fired > 0; }, kPatienceMs));
        QTest::qWait(3 * kPeriodMs);
    }

    fw::Timer timer;
    QElapsedTimer clock;
    int fired = 0;
    qint64 firedAfter = -1;
};

} // namespace

TEST_F(RealTimeTimerTest, SingleShotActsOnceNotBeforeItsPeriodAndStops)
{
    clock.start();
    timer.setMode(1);
    waitForActions();
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAfter, kPeriodMs);
    EXPECT_EQ(timer.Mode(), 0);
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(RealTimeTimerTest, ModeZeroStopsAPendingOne)
{
    timer.setMode(1);
    timer.setMode(0);
    QTest::qWait(3 * kPeriodMs);
    EXPECT_EQ(fired, 0);
}

TEST_F(RealTimeTimerTest, SecondStartBeginsThePeriodAgain)
{
    timer.setMode(1);
    // No event runs while this sleeps, so the first start cannot act meanwhile.
    QThread::msleep(kPeriodMs / 2);
    clock.start();
    timer.setMode(1);
    waitForActions();
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAfter, kPeriodMs);
}
