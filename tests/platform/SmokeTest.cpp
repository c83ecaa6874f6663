/*
 * Steps an empty engine one frame and expects no objects.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, EngineStarts) { Engine e; e.Step(1.0f / 60); EXPECT_EQ(e.ObjectCount(), 0u); }
