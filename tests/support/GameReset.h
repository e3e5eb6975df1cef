// The game's singletons outlive a test: the record's tables and managers, the drop, projectile,
// obstacle and effect lists, the camera, the craft's gun and wingman. Fixtures put them back
// with these.
#pragma once

namespace TARN {
class Camera;
}

namespace testsupport {

// Makes the tables and managers in Init_Game's order, the UI forms too (empty without their
// files), as the screens take them for granted.
void makeManagers();
// Frees every one that is set; the scene manager goes first, as it frees the objects through
// the object manager.
void freeManagers();

// Empties the drop, projectile, obstacle and effect lists; obstacles go back to no kind.
void clearSharedLists();

// The camera still, at the world's start; returned for the fixture to keep.
TARN::Camera* resetCamera();

// The gun and the wingman are made on a test's craft.
void destroyGunAndWingman();

}  // namespace testsupport
