/*
 * Decides whether a trigger and another convex shape overlap. findAlgorithm picks the overlap
 * algorithm for such pairs when contact points are asked for and leaves other requests to Bullet.
 * The algorithm tries the cheap box test with either object as the box, then falls back to a GJK
 * distance query. Its answer lives in one manifold, created at the first overlap, emptied when the
 * shapes part and released with the algorithm.
 */
#include "engine/physics/trigger_dispatcher.hpp"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>
#include <optional>

namespace engine {
namespace {

bool isTrigger(const btCollisionObjectWrapper& w) {
    return (w.getCollisionObject()->getCollisionFlags() &
            btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The radius round a shape's own origin that holds all of it, for the shapes colliders make;
// nothing for others.
std::optional<btScalar> reachOf(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The half height covers only the straight part, so the cap's radius is added: radius
            // 0.5 and half height 1 reach 1.5.
            return capsule.getRadius() + capsule.getHalfHeight();
        }
        case BOX_SHAPE_PROXYTYPE:
            // The distance to a corner: half extents (1, 2, 2) reach 3.
            return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
        default:
            return std::nullopt;
    }
}

// Most pairs are settled without a search: a shape whose origin lies in a box's core overlaps
// it, one whose reach stays clear of the whole box does not. Nothing when neither holds.
std::optional<bool> quickAnswer(const btCollisionObjectWrapper& boxSide,
                                const btCollisionObjectWrapper& other) {
    if (boxSide.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    // Also guards the core test below, which needs a shape that contains its own origin; spheres,
    // capsules and boxes do.
    const std::optional<btScalar> reach = reachOf(*other.getCollisionShape());
    if (!reach) return std::nullopt;
    const auto& box = static_cast<const btBoxShape&>(*boxSide.getCollisionShape());
    // In the box's own frame its faces are axis-aligned, so a rotated box needs no special care.
    const btVector3 at =
        boxSide.getWorldTransform().invXform(other.getWorldTransform().getOrigin());
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    if (btFabs(at.x()) <= core.x() && btFabs(at.y()) <= core.y() && btFabs(at.z()) <= core.z())
        return true;
    const btVector3 full = box.getHalfExtentsWithMargin();
    // The offset from the nearest point of the box, zero on each axis where the origin lies
    // between the two faces.
    btVector3 outside(btMax(btFabs(at.x()) - full.x(), btScalar(0)),
                      btMax(btFabs(at.y()) - full.y(), btScalar(0)),
                      btMax(btFabs(at.z()) - full.z(), btScalar(0)));
    // With half extents of 1 and the origin at (3, 0, 0), the squared gap is 4: a reach of 1.5
    // (2.25) is clear, while 2.5 (6.25) stays undecided, since the reach is only a bounding
    // sphere.
    if (outside.length2() > *reach * *reach) return false;
    return std::nullopt;
}

// Overlap of two convex shapes by GJK alone: the distance between their cores against the sum of
// their margins, and inside when the cores meet.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info) {}
    ~TriggerOverlapAlgorithm() override {
        // The manifold belongs to the dispatcher's pool and has to go back there.
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        std::optional<bool> quick = quickAnswer(*body0, *body1);
        // For two boxes the second try can still settle what the first left open.
        if (!quick) quick = quickAnswer(*body1, *body0);
        if (quick) {
            // The quick test measures no normal, point or depth, so an overlap is marked with
            // nominal ones.
            if (*quick)
                markOverlap(*body0, *body1, *result, btVector3(0, 1, 0),
                            body1->getWorldTransform().getOrigin(), -SIMD_EPSILON);
            else
                clear();
            return;
        }
        // These casts rely on findAlgorithm having checked that both shapes are convex.
        const auto* shape0 = static_cast<const btConvexShape*>(body0->getCollisionShape());
        const auto* shape1 = static_cast<const btConvexShape*>(body1->getCollisionShape());
        const btTransform& pose0 = body0->getWorldTransform();
        const btTransform& pose1 = body1->getWorldTransform();
        btGjkEpaSolver2::sResults gjk;
        // Distance measures between the cores, leaving margins out. Two spheres of radius 0.5 are
        // points with margins of 0.5 each: with centres 0.8 apart they overlap, at a depth of 0.8
        // - 1.0 = -0.2.
        const btScalar margins = shape0->getMarginNonVirtual() + shape1->getMarginNonVirtual();
        const bool apart = btGjkEpaSolver2::Distance(shape0, pose0, shape1, pose1,
                                                     pose1.getOrigin() - pose0.getOrigin(), gjk);
        // A failed search means the cores touch: inside once they have margins.
        const bool inside =
            apart ? gjk.distance < margins
                  : gjk.status == btGjkEpaSolver2::sResults::Penetrating || margins > 0;
        // The comparison is strict, so cores exactly as far apart as their margins count as clear.
        if (!inside) {
            clear();
            return;
        }
        // Bullet's normal on the second shape points towards the first, as GJK's does.
        const bool measured = apart && gjk.distance > SIMD_EPSILON;
        // When the cores meet there is no usable direction between them, so an up normal and the
        // second object's origin stand in.
        markOverlap(*body0, *body1, *result, measured ? gjk.normal : btVector3(0, 1, 0),
                    measured ? gjk.witnesses[1] : pose1.getOrigin(),
                    measured ? gjk.distance - margins : -margins);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // One means the whole step passes without a hit, so this algorithm does not shorten a
        // motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        // Once created, the manifold is handed out even while it holds no points; readers must
        // check its contact count.
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    // One point that only says the two overlap; its depth is kept negative.
    void markOverlap(const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1,
                     btManifoldResult& result, const btVector3& normal, const btVector3& onSecond,
                     btScalar depth) {
        // Kept through later separations, so a pair that meets again reuses it.
        if (!manifold_)
            manifold_ = m_dispatcher->getNewManifold(body0.getCollisionObject(),
                                                     body1.getCollisionObject());
        // Without this, points from earlier steps would linger beside the new one.
        manifold_->clearManifold();
        // The result adds points to the manifold it was given, so this must come before
        // addContactPoint.
        result.setPersistentManifold(manifold_);
        // Cores that meet with no margins give depth 0, which the cap turns into -SIMD_EPSILON.
        result.addContactPoint(normal, onSecond, btMin(depth, btScalar(-SIMD_EPSILON)));
    }
    void clear() {
        if (manifold_) manifold_->clearManifold();
    }

    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    // Closest-point queries need true distances, so they stay with Bullet. A compound is not
    // convex, but Bullet asks again for its children, and those can match here.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && (isTrigger(*body0) || isTrigger(*body1)) &&
        body0->getCollisionShape()->isConvex() && body1->getCollisionShape()->isConvex()) {
        // The algorithm takes its dispatcher from this info and later gets and releases its
        // manifold through it.
        btCollisionAlgorithmConstructionInfo info(this, 0);
        // Bullet runs an algorithm's destructor and returns its memory to the dispatcher, so it
        // must be built in the dispatcher's storage, not with plain new.
        return new (allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm)))
            TriggerOverlapAlgorithm(info);
    }
    return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
}

}  // namespace engine
