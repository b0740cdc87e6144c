/*
 * When everyObject is set, each pass is Bullet's own; otherwise it loops over a short list, either
 * the non-static bodies alone or those plus wokenStatics as merged by moving(). Islands does the
 * same for Bullet's island manager and reads the list through its reference to the world, so the
 * constructor swaps it in for the manager the base class made. The list is rebuilt on each call,
 * so wokenStatics has to be filled before the step.
 */
#include "engine/physics/moving_world.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace engine {

// Island tags for the bodies only. Statics keep the tag (-1) and hit fraction (1) they were made
// with; Bullet's full passes would only write those same values again.
class MovingWorld::Islands : public btSimulationIslandManager {
public:
    explicit Islands(MovingWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        if (world_.everyObject) {
            btSimulationIslandManager::updateActivationState(colWorld, dispatcher);
            return;
        }
        // Tags count the simulated bodies only: dynamic, kinematic, dynamic gives 0, none, 1.
        // storeIslandActivationState has to count in the same order, as these tags are the
        // union-find's element numbers.
        int index = 0;
        for (btCollisionObject* o : world_.moving()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }

    void storeIslandActivationState(btCollisionWorld* colWorld) override {
        if (world_.everyObject) {
            btSimulationIslandManager::storeIslandActivationState(colWorld);
            return;
        }
        int index = 0;
        for (btCollisionObject* o : world_.moving()) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Bullet reads this field back as an index into the world's full object array when
                // it builds the islands, so the place in the short list would pick the wrong body.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

private:
    MovingWorld& world_;
};

MovingWorld::MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      islands_(std::make_unique<Islands>(*this)) {
    // The base class built its manager in aligned memory, so it is destroyed and freed by hand.
    // Clearing the flag afterwards keeps the base destructor away from the one islands_ owns.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = islands_.get();
    m_ownsIslandManager = false;
}

MovingWorld::~MovingWorld() = default;

const std::vector<btCollisionObject*>& MovingWorld::moving() {
    moving_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        moving_.push_back(m_nonStaticRigidBodies[i]);
    // An object outside the world has index -1 and is left out.
    for (btCollisionObject* o : wokenStatics)
        if (o->getWorldArrayIndex() >= 0) moving_.push_back(o);
    std::sort(moving_.begin(), moving_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    return moving_;
}

void MovingWorld::updateAabbs() {
    if (everyObject || m_forceUpdateAllAabbs) {
        btCollisionWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : moving())
        if (o->isActive()) updateSingleAabb(o);
}

void MovingWorld::saveKinematicState(btScalar timeStep) {
    if (everyObject) {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace engine
