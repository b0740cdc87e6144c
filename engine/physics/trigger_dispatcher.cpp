#include "engine/physics/trigger_dispatcher.hpp"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

namespace engine {
namespace {

bool isTrigger(const btCollisionObjectWrapper& w) {
    return (w.getCollisionObject()->getCollisionFlags() &
            btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Overlap of two convex shapes by GJK alone: the distance between their cores against the sum of
// their margins, and inside when the cores meet.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info) {}
    ~TriggerOverlapAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        const auto* shape0 = static_cast<const btConvexShape*>(body0->getCollisionShape());
        const auto* shape1 = static_cast<const btConvexShape*>(body1->getCollisionShape());
        const btTransform& pose0 = body0->getWorldTransform();
        const btTransform& pose1 = body1->getWorldTransform();
        btGjkEpaSolver2::sResults gjk;
        const btScalar margins = shape0->getMarginNonVirtual() + shape1->getMarginNonVirtual();
        const bool apart = btGjkEpaSolver2::Distance(shape0, pose0, shape1, pose1,
                                                     pose1.getOrigin() - pose0.getOrigin(), gjk);
        // A failed search means the cores touch: inside once they have margins.
        const bool inside =
            apart ? gjk.distance < margins
                  : gjk.status == btGjkEpaSolver2::sResults::Penetrating || margins > 0;
        if (!inside) {
            if (manifold_) manifold_->clearManifold();
            return;
        }
        if (!manifold_)
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(),
                                                     body1->getCollisionObject());
        manifold_->clearManifold();
        result->setPersistentManifold(manifold_);
        // The point only says the two overlap; its depth keeps it negative. Bullet's normal on
        // the second shape points towards the first, as GJK's does.
        const btVector3 normal =
            apart && gjk.distance > SIMD_EPSILON ? gjk.normal : btVector3(0, 1, 0);
        const btScalar depth = apart ? gjk.distance - margins : -margins;
        result->addContactPoint(normal, apart ? gjk.witnesses[1] : pose1.getOrigin(),
                                depth < 0 ? depth : btScalar(-SIMD_EPSILON));
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && (isTrigger(*body0) || isTrigger(*body1)) &&
        body0->getCollisionShape()->isConvex() && body1->getCollisionShape()->isConvex()) {
        btCollisionAlgorithmConstructionInfo info(this, 0);
        return new (allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm)))
            TriggerOverlapAlgorithm(info);
    }
    return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
}

}  // namespace engine
