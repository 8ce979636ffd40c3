/*
 * Checks that a ScopedPublication passes an object's address to its setter when built, and that
 * the published pointer is null again once the scope ends.
 */
#include "app/ScopedPublication.h"

#include <gtest/gtest.h>

namespace {

struct Service {
    int value = 0;
};

// Stands for a process-wide object's setter.
Service* published = nullptr;

TEST(ScopedPublicationTest, PublishesForTheScopeAndTakesTheAddressBack)
{
    published = nullptr;
    {
        Service local{7};
        const ScopedPublication<Service> publication(&local, [](Service* service) { published = service; });
        ASSERT_EQ(published, &local);
        EXPECT_EQ(published->value, 7);
    }
    EXPECT_EQ(published, nullptr);
}

}  // namespace
