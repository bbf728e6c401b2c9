#include "fw/testing.h"
#include "fw/timer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <vector>

// The timer as Qt runs it, in real time: every other test fires timers by hand.
// Only what cannot come early is bound tightly; a loaded machine delays a
// timer, it never fires one twice.
TEST(RealTimeTimerTest, SingleShotActsOnceAPeriodAfterItsLastStart)
{
    constexpr int period = 60;
    fw::testing::setTimersManual(false);
    fw::Timer timer;
    timer.setPeriod(period);
    QElapsedTimer clock;
    std::vector<qint64> actedAfter;
    timer.setAction([&] { actedAfter.push_back(clock.elapsed()); });

    timer.setMode(1);
    timer.setMode(0);
    QTest::qWait(3 * period);
    EXPECT_TRUE(actedAfter.empty()) << "Mode 0 stops a pending one";

    timer.setMode(1);
    // No event runs while this sleeps, so the first start cannot act meanwhile.
    QThread::msleep(period / 2);
    clock.start();
    timer.setMode(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !actedAfter.empty(); }, 10000));
    QTest::qWait(3 * period);
    ASSERT_EQ(actedAfter.size(), 1u);
    EXPECT_GE(actedAfter[0], period) << "a second start begins the period again";
    EXPECT_EQ(timer.Mode(), 0);
    EXPECT_FALSE(timer.isRunning());
}
