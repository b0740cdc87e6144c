#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

// Bullet's dispatcher, except that a trigger against a convex shape only asks whether the two
// overlap. Bullet's own convex pair works out the penetration depth, and a runner's capsule stays
// wholly inside a section's trigger box for seconds: that depth search was most of a race's
// physics. An overlap leaves one point of negative distance in the pair's manifold, as Bullet's
// would, so the pair reads the same to whoever walks the manifolds.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

}  // namespace engine
