/*
 * Pins down the camera's edge arithmetic on a 960 by 540 view: how a position becomes four edges,
 * how the speed moves the sides frame by frame, and how the top and bottom shift on their own.
 */
#include <gtest/gtest.h>

#include "Camera.h"

using TARN::Camera;

TEST(Camera, SetPositionIgnoresXAndCentresY)
{
    Camera cam;
    // The y given is the view's centre, so the top is 300 - 270 = 30 and the bottom 300 + 270 =
    // 570.
    cam.setPosition(5000, 300);
    EXPECT_FLOAT_EQ(cam.getCameraLeft(), 0);
    EXPECT_FLOAT_EQ(cam.getCameraRight(), 960);
    EXPECT_FLOAT_EQ(cam.getCameraTop(), 30);
    EXPECT_FLOAT_EQ(cam.getCameraBottom(), 570);
    EXPECT_FLOAT_EQ(cam.getCameraW_w(), 480);
    EXPECT_FLOAT_EQ(cam.getCameraH_h(), 270);
}

TEST(Camera, UpdateScrollsOnlyTheSidesBySpeed)
{
    struct Case {
        float speed;
        int frames;
        // Expected left after all frames, speed times frames: -1.5 * 10 = -15, so the left may go
        // below 0.
        float left;
    } cases[] = {{2, 100, 200}, {0, 50, 0}, {-1.5f, 10, -15}};
    for (const Case& c : cases) {
        Camera cam;
        cam.setPosition(480, 270);
        cam.setSpeedX(c.speed);
        cam.setMapSpeedX(7);
        for (int i = 0; i < c.frames; ++i) cam.update();
        EXPECT_FLOAT_EQ(cam.getCameraLeft(), c.left) << c.speed;
        EXPECT_FLOAT_EQ(cam.getCameraRight(), c.left + 960) << c.speed;
        EXPECT_FLOAT_EQ(cam.getCameraTop(), 0);
        EXPECT_FLOAT_EQ(cam.getCameraBottom(), 540);
        // The background speed is for the map alone.
        EXPECT_FLOAT_EQ(cam.getMapSpeedX(), 7);
    }
}

TEST(Camera, EdgeShiftsAreExact)
{
    Camera cam;
    cam.setPosition(480, 270);
    cam.addCameraTop(5);
    cam.addCameraBottom(-3);
    EXPECT_FLOAT_EQ(cam.getCameraTop(), 5);
    EXPECT_FLOAT_EQ(cam.getCameraBottom(), 537);
    cam.addCameraTop(-5);
    cam.addCameraBottom(3);
    EXPECT_FLOAT_EQ(cam.getCameraTop(), 0);
    EXPECT_FLOAT_EQ(cam.getCameraBottom(), 540);
}
