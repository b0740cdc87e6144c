#pragma once
// A Bullet world whose per-step passes over objects (bounding boxes, kinematic states, island
// tags) visit only what can move this step: the bodies, and the statics the engine woke. The
// sleeping statics (most of a level: its triggers and its track) stay as the last pass left
// them, so the step costs the same on a level of any length. Each pass keeps Bullet's own order
// over the objects it visits, so a step gives exactly what Bullet's full passes give.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class MovingWorld : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* config);
    ~MovingWorld() override;

    // Statics that may be awake in the next step: set before it, cleared after.
    std::vector<btCollisionObject*> wokenStatics;
    bool everyObject = false;  // Bullet's own passes over every object, for comparison

    void updateAabbs() override;

    // The objects that can move, in the order of the world's object array.
    const std::vector<btCollisionObject*>& moving();

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    class Islands;
    std::unique_ptr<Islands> islands_;
    std::vector<btCollisionObject*> moving_;
};

}  // namespace engine
