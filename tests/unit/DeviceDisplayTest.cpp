// The screen density the host reports: its default, what it takes and what
// it refuses.
#include <gtest/gtest.h>

#include "engine/director/HostEntries.h"
#include "engine/platform/DeviceDisplay.h"

using engine::DeviceDisplay;

// Checks that the density starts at 160, follows what the host reports and keeps its last value
// when a new one is refused; 1 and kMaxDPI are the ends of the accepted range.
TEST(DeviceDisplay, TheHostsDensityHoldsAndDensitiesOfNoScreenAreRefused) {
    DeviceDisplay::reset();
    EXPECT_EQ(DeviceDisplay::getDPI(), 160) << "until a host reports, a medium-density phone";

    engine::hostSetDPI(320);
    EXPECT_EQ(DeviceDisplay::getDPI(), 320);
    for (int bad : {0, -1, DeviceDisplay::kMaxDPI + 1}) {
        EXPECT_FALSE(DeviceDisplay::setDPI(bad)) << bad;
        EXPECT_EQ(DeviceDisplay::getDPI(), 320) << bad;
    }
    EXPECT_TRUE(DeviceDisplay::setDPI(DeviceDisplay::kMaxDPI));
    EXPECT_TRUE(DeviceDisplay::setDPI(1));
    EXPECT_EQ(DeviceDisplay::getDPI(), 1);
    // The density is static state, so it is put back for later tests.
    DeviceDisplay::reset();
}
