// The --camera value as the command line reads it: what is accepted, and
// what each malformed value is told.

#include "app/camera_place.h"

#include <gtest/gtest.h>

namespace {

// Spaces around a value and exponents are accepted, a missing pitch reads as 0, and both pitch
// limits, 90 and -90, are allowed. Yaw has no such limit: 720 comes back as 720, not wrapped to 0.
TEST(CameraPlace, ReadsAPointAYawAndAnOptionalPitch) {
    struct Case {
        const char* text;
        CameraPlace want;
    } cases[] = {
        {"1,2,3,90", {1, 2, 3, 90, 0}},
        {"-5.5,0.25,-12,-45,-30", {-5.5f, 0.25f, -12, -45, -30}},
        {" 0, 1.6 ,122.5, 0 , 18", {0, 1.6f, 122.5f, 0, 18}},
        {"1e2,0,0,720,90", {100, 0, 0, 720, 90}},
        {"0,0,0,0,-90", {0, 0, 0, 0, -90}},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<CameraPlace> p = ParseCameraPlace(c.text, error);
        // Must be an ASSERT, since the lines below read through p.
        ASSERT_TRUE(p) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(p->x, c.want.x) << c.text;
        EXPECT_FLOAT_EQ(p->y, c.want.y) << c.text;
        EXPECT_FLOAT_EQ(p->z, c.want.z) << c.text;
        EXPECT_FLOAT_EQ(p->yaw, c.want.yaw) << c.text;
        EXPECT_FLOAT_EQ(p->pitch, c.want.pitch) << c.text;
    }
}

// Values are counted by commas, so an empty text is one value, "1;2;3;4" is one too, and a
// trailing comma adds an empty pitch. 1e40 is a valid number but too large for a float, and is
// refused as nan and inf are.
TEST(CameraPlace, RefusesMalformedValuesSayingWhy) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "expected x,y,z,yaw[,pitch], got '' (1 value)"},
        {"1,2,3", "expected x,y,z,yaw[,pitch], got '1,2,3' (3 values)"},
        {"1,2,3,4,5,6", "got '1,2,3,4,5,6' (6 values)"},
        {"1,2,x,4", "but z is 'x'"},
        {"1,,3,4", "but y is ''"},
        {"1,2,3,90deg", "but yaw is '90deg'"},
        {"1,2,3,4,", "but pitch is ''"},
        {"nan,2,3,4", "but x is 'nan'"},
        {"1,inf,3,4", "but y is 'inf'"},
        {"1,2,1e40,4", "but z is '1e40'"},
        {"1;2;3;4", "got '1;2;3;4' (1 value)"},
        {"1,2,3,4,91", "pitch 91 is past straight up or down: give -90 to 90"},
        {"1,2,3,4,-90.5", "pitch -90.5 is past straight up or down"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCameraPlace(c.text, error)) << c.text;
        // Matches a part of the message, so a row may give only the piece that matters.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
