/*
 * Checks that QuitSignal reports a raised SIGINT or SIGTERM and, once destroyed, leaves the
 * earlier handlers in place.
 */
#include "app/QuitSignal.h"

#include <gtest/gtest.h>

namespace {

void KeepSignal(int) {}

struct sigaction Current(int signal)
{
    struct sigaction action {};
    // With a null new action, sigaction only reads the current handler.
    sigaction(signal, nullptr, &action);
    return action;
}

TEST(QuitSignalTest, RecordsEitherSignalAndRestoresThePreviousHandlers)
{
    struct sigaction keep {};
    keep.sa_handler = KeepSignal;
    struct sigaction previousInterrupt {}, previousTerminate {};
    sigaction(SIGINT, &keep, &previousInterrupt);
    sigaction(SIGTERM, &keep, &previousTerminate);

    for (const int signal : {SIGINT, SIGTERM}) {
        const QuitSignal quit;
        EXPECT_EQ(quit.Received(), 0);
        // raise() returns only after the handler has run, so Received() can be checked at once.
        raise(signal);
        EXPECT_EQ(quit.Received(), signal);
    }
    EXPECT_EQ(Current(SIGINT).sa_handler, KeepSignal);
    EXPECT_EQ(Current(SIGTERM).sa_handler, KeepSignal);

    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

}  // namespace
